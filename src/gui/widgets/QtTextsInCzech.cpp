/*
 * Looks a source text up in a small fixed table, for print contexts alone, and leaves every other
 * text to the translators installed before it.
 */
#include "widgets/QtTextsInCzech.h"

#include <QByteArrayView>
#include <QString>

#include <iterator>

QString QtTextsInCzech::translate(const char* context, const char* sourceText,
                                  const char* disambiguation, int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    static const struct {
        const char* english;
        const char* czech;
    } texts[] = {
        {"Double Sided Printing", "Oboustranný tisk"},
        {"Off", "Vypnuto"},
        {"Long side binding", "Vazba na delší straně"},
        {"Short side binding", "Vazba na kratší straně"},
        {"Advanced", "Pokročilé"},
        {"Duplex Settings Conflicts", "Rozpor v nastavení oboustranného tisku"},
        {"There are conflicts in duplex settings. Do you want to fix them?",
         "Nastavení oboustranného tisku si odporuje. Chcete ho opravit?"},
    };
    // Only the printer set-up's own texts: another "Off" may mean something else.
    if (!context || !sourceText || !QByteArrayView(context).contains("Print"))
        return {};
    for (const auto& text : texts) {
        // Compares the characters up to the terminating null, not the pointers: "Off" matches,
        // "Offset" does not.
        if (QByteArrayView(sourceText) == QByteArrayView(text.english))
            return QString::fromUtf8(text.czech);
    }
    // A null string tells Qt that nothing was found, so it asks the next translator; an empty but
    // non-null one would count as the translation.
    return {};
}
