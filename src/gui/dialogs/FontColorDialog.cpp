#include "dialogs/FontColorDialog.h"

#include "dialogs/ColorBox.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace {

// The embedded font part as a screen reader meets it: its lists and boxes named by their labels
// (Qt names only the boxes the labels are set on), a box that shows its list's choice and hands
// the focus to it left out of the focus (two objects reported it), and the size box reached by
// Tab as the lists are.
void nameFontParts(QFontDialog* fonts)
{
    const QList<QLineEdit*> boxes = fonts->findChildren<QLineEdit*>();
    QString sizeName;
    for (QLabel* label : fonts->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy)
            continue;
        const QString name = label->text().remove(u'&').remove(u':').trimmed();
        const QString boxName = QStringLiteral("%1 (pole)").arg(name);
        if (qobject_cast<QLineEdit*>(buddy)) {
            sizeName = name;
            buddy->setAccessibleName(boxName);
            buddy->setFocusPolicy(Qt::StrongFocus);
            continue;
        }
        buddy->setAccessibleName(name);
        for (QLineEdit* box : boxes) {
            if (box->focusProxy() != buddy)
                continue;
            box->setFocusProxy(nullptr);
            box->setFocusPolicy(Qt::NoFocus);
            box->setAccessibleName(boxName);
        }
    }
    for (QListView* list : fonts->findChildren<QListView*>())
        if (list->accessibleName().isEmpty())
            list->setAccessibleName(sizeName); // the list under the size box
}

} // namespace

FontColorDialog::FontColorDialog(const QFont& font, int32_t color, QWidget* parent)
    : QDialog(parent), m_family(font.family())
{
    setWindowTitle(QStringLiteral("Písmo"));
    auto* column = new QVBoxLayout(this);
    m_fonts = new QFontDialog(font, this);
    m_fonts->setObjectName(QStringLiteral("Fonts"));
    m_fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    m_fonts->setWindowFlags(Qt::Widget); // a part of this dialog, not a window of its own
    nameFontParts(m_fonts);
    m_shownFamily = m_fonts->currentFont().family();
    // As a dialog of its own, the font part would take Esc and Enter for itself and hide.
    m_fonts->installEventFilter(this);
    column->addWidget(m_fonts);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Barva:"), this);
    m_color = new ColorBox(this);
    m_color->setObjectName(QStringLiteral("FontColor"));
    m_color->select(color);
    label->setBuddy(m_color);
    row->addWidget(label);
    row->addWidget(m_color, 1);
    row->addStretch(1);
    column->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

bool FontColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fonts && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QFont FontColorDialog::selectedFont() const
{
    QFont font = m_fonts->currentFont();
    // The list shows a face that stands in for the user's; left as it was, the user's stays.
    if (font.family() == m_shownFamily)
        font.setFamily(m_family);
    return font;
}

int32_t FontColorDialog::selectedColor() const
{
    return m_color->selected();
}
