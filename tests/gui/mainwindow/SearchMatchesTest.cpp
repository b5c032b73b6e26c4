// A record opened from the results of a search inside the records shows where the query was
// found: marks in the table's cells and in the text, which are no part of the record.
#include "VelmoraForms.h"
#include "dialogs/FindForm.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "print/PageLayout.h"
#include "record/RecordWorkspace.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "widgets/ViewColours.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

using CellMatches = ValueListEditor::CellMatches;

// A line of words ending in end: a text just under the 2 MiB a record opens, in one line.
QString longLineEndingIn(const QString& end)
{
    QString text;
    const QString words = QStringLiteral("Dlouhá věta bez konce, která se opakuje. ");
    while (text.size() + words.size() + end.size() < 2 * 1024 * 1024)
        text += words;
    return text + end;
}

class SearchMatchesTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.addRecord("Anna", {"Jméno=Anna", "Město=Brno"}, "Poznámka");
        folder.addRecord("Pes", {"Plemeno=Jezevčík", "Barva=Černý"}, "Malý pes, černý jako uhel.");
        QStringList rows;
        for (int i = 1; i <= 40; ++i)
            rows << QStringLiteral("Řádek %1=hodnota %1").arg(i);
        rows[34] = QStringLiteral("Srst=ČERNÝ jako noc");
        folder.addRecord("Kocour", rows, "Bez shody.");
        folder.addRecord("Rovnítko", {"a=1", "b=2"}, "");
        folder.addRecord("Dlouhý", {"x=y"}, longLineEndingIn(QStringLiteral("Konec: černý.")));
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    TForm1& w() { return folder.window(); }
    QPlainTextEdit* memo() { return w().findChild<QPlainTextEdit*>("Memo1"); }
    ValueListEditor* table() { return w().findChild<ValueListEditor*>("ListB"); }

    // Searches for query through the dialog, as the user types it and presses Enter, and opens
    // the result name with Enter in the result list.
    void openFound(const QString& query, const QString& name, bool inNames = false)
    {
        QStringList shownResults;
        ASSERT_TRUE(openFromSearch(folder.forms(), query, name, inNames, &shownResults))
            << name.toStdString() << " among " << shownResults.join(u',').toStdString()
            << (prompts->errors + prompts->shown).join(u'|').toStdString();
        ASSERT_EQ(w().state().CurrentRecordName, name);
        // As the window manager does when the dialog is gone.
        w().activateWindow();
        QApplication::processEvents();
    }

    // The marks of the text as (position in the document, text marked).
    QList<std::pair<int, QString>> textMarks()
    {
        QList<std::pair<int, QString>> marks;
        for (const QTextEdit::ExtraSelection& mark : memo()->extraSelections())
            marks.append({mark.cursor.selectionStart(), mark.cursor.selectedText()});
        return marks;
    }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

// Every match of the query, table and text, by the search's rule: case-blind, accents kept; a
// match across the "=" of a line marks the end of the subject and the start of the value.
TEST_F(SearchMatchesTest, ARecordOpenedFromTheResultsMarksEveryMatch)
{
    struct Case {
        const char* query;
        const char* record;
        CellMatches cells;
        QList<std::pair<int, QString>> text;
    };
    const Case cases[] = {
        {"černý", "Pes", {{{1, 1}, {{0, 5}}}}, {{10, "černý"}}},
        {"ČERNÝ", "Kocour", {{{34, 1}, {{0, 5}}}}, {}},
        {"pes", "Pes", {}, {{5, "pes"}}},
        {"a=1", "Rovnítko", {{{0, 0}, {{0, 1}}}, {{0, 1}, {{0, 1}}}}, {}},
        {"e",
         "Pes",
         {{{0, 0}, {{2, 1}, {4, 1}}}, {{0, 1}, {{1, 1}, {3, 1}}}, {{1, 1}, {{1, 1}}}},
         {{6, "e"}, {11, "e"}, {23, "e"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        openFound(QString::fromUtf8(c.query), QString::fromUtf8(c.record));
        EXPECT_EQ(table()->matches(), c.cells);
        EXPECT_EQ(textMarks(), c.text);
        // A view, not content: nothing changed, nothing to undo, nothing selected.
        EXPECT_FALSE(w().state().RecordModified);
        EXPECT_FALSE(memo()->document()->isUndoAvailable());
        EXPECT_FALSE(memo()->textCursor().hasSelection());
    }
    // The row of the first match scrolled into view, which is no change of the record.
    openFound(QStringLiteral("černý"), QStringLiteral("Kocour"));
    const QRect row = table()->visualRect(table()->model()->index(34, 1));
    EXPECT_TRUE(table()->viewport()->rect().intersects(row));
    EXPECT_GT(table()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(w().state().RecordModified);
}

// A match near the end of a 2 MiB line is marked and shown, with the cursor before it and the
// long line's seams nowhere in what is marked.
TEST_F(SearchMatchesTest, AMatchAtTheEndOfALongLineIsShown)
{
    openFound(QStringLiteral("konec: ČERNÝ"), QStringLiteral("Dlouhý"));
    ASSERT_GT(memo()->document()->blockCount(), 1); // held as pieces
    QString marked;
    for (const auto& [at, text] : textMarks())
        marked += text;
    EXPECT_EQ(marked, QStringLiteral("Konec: černý"));
    const QTextCursor cursor = memo()->textCursor();
    EXPECT_EQ(cursor.position(), textMarks().value(0).first);
    EXPECT_TRUE(memo()->viewport()->rect().contains(memo()->cursorRect()))
        << memo()->cursorRect().y() << " in " << memo()->viewport()->height();
    EXPECT_FALSE(w().state().RecordModified);

    // A query that the cutting into pieces split: marked on each side of the seam, every
    // match of the repeated words marked, only those about the view made extra selections.
    const QString raw = memo()->document()->toRawText();
    const int seam = memo()->document()->begin().next().position() - 1;
    const QString across = raw.mid(seam - 4, 4) + raw.mid(seam + 1, 4);
    openFound(across, QStringLiteral("Dlouhý"));
    auto* text = w().findChild<RecordTextEdit*>("Memo1");
    const QList<std::pair<int, int>>& ranges = text->markedRanges();
    const int matches = int(text->recordText().count(across, Qt::CaseInsensitive));
    EXPECT_GT(matches, 1000);
    // The seams fall where the words repeat: each splits a match in two.
    const int seams = memo()->document()->blockCount() - 1;
    EXPECT_EQ(ranges.size(), matches + seams);
    EXPECT_TRUE(ranges.contains(std::pair{seam - 4, seam}));
    EXPECT_TRUE(ranges.contains(std::pair{seam + 1, seam + 5}));
    for (const auto& [start, end] : ranges)
        ASSERT_FALSE(raw.mid(start, end - start).contains(QChar::ParagraphSeparator)) << start;
    EXPECT_LT(textMarks().size(), 200);
    for (const auto& [at, text] : textMarks())
        EXPECT_TRUE(across.contains(text)) << at;
}

// The first key after opening adds to what is there; an edit, Esc in the text, and a record
// opened otherwise take the marks away; a search of the names marks nothing.
TEST_F(SearchMatchesTest, TheMarksGiveWayToTheUser)
{
    openFound(QStringLiteral("černý"), QStringLiteral("Pes"));
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_X);
    EXPECT_EQ(w().printedRecord().text, QStringLiteral("Malý pes, xčerný jako uhel."));
    EXPECT_TRUE(memo()->extraSelections().isEmpty());
    EXPECT_TRUE(table()->matches().isEmpty());
    actionOf(w(), "Save1")->trigger();

    // The focus given back to the table opens its cell for adding to, not for typing over.
    table()->setFocus();
    QApplication::processEvents();
    openFound(QStringLiteral("plemeno"), QStringLiteral("Pes"));
    EXPECT_FALSE(table()->matches().isEmpty());
    ASSERT_TRUE(
        QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }));
    QWidget* cell = QApplication::focusWidget();
    QTest::keyClick(cell, Qt::Key_X);
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(w().printedRecord().rows.value(0).subject, QStringLiteral("Plemenox"));
    EXPECT_TRUE(table()->matches().isEmpty());
    setAutoSave(w(), false);
    prompts->answers = {false};

    openFound(QStringLiteral("pes"), QStringLiteral("Pes"));
    ASSERT_FALSE(memo()->extraSelections().isEmpty());
    QTest::keyClick(memo(), Qt::Key_Escape);
    EXPECT_TRUE(memo()->extraSelections().isEmpty());

    openFound(QStringLiteral("černý"), QStringLiteral("Pes"));
    ASSERT_FALSE(table()->matches().isEmpty());
    actionOf(w(), "next1")->trigger();
    EXPECT_NE(w().state().CurrentRecordName, QStringLiteral("Pes"));
    EXPECT_TRUE(table()->matches().isEmpty());
    EXPECT_TRUE(memo()->extraSelections().isEmpty());

    openFound(QStringLiteral("Pes"), QStringLiteral("Pes"), true);
    EXPECT_TRUE(table()->matches().isEmpty());
    EXPECT_TRUE(memo()->extraSelections().isEmpty());
}

// The marks stand out from the text's background by 3:1 at least and their text reads on them,
// in a light and a dark scheme and where the highlight is the background's own colour.
TEST(MatchColoursTest, StandOutFromTheBackgroundAndKeepTheirTextReadable)
{
    struct Scheme {
        QColor base, highlight, text;
    };
    const Scheme schemes[] = {
        {Qt::white, QColor(0x30, 0x8c, 0xc6), Qt::black},
        {QColor(0x2a, 0x2a, 0x2a), QColor(0x2a, 0x82, 0xda), QColor(0xee, 0xee, 0xee)},
        {QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6), Qt::white},
        {Qt::white, QColor(0xff, 0xff, 0x80), QColor(0x80, 0x00, 0x00)},
    };
    for (const Scheme& s : schemes) {
        SCOPED_TRACE(s.base.name().toStdString() + " " + s.highlight.name().toStdString());
        QPalette palette;
        palette.setColor(QPalette::Base, s.base);
        palette.setColor(QPalette::Highlight, s.highlight);
        palette.setColor(QPalette::Text, s.text);
        const MatchColours colours = matchColours(palette);
        EXPECT_GE(contrastRatio(colours.fill, s.base), 3.0);
        EXPECT_GE(contrastRatio(colours.text, colours.fill), 4.5);
    }
}

} // namespace
