/*
 * Shows messages and questions as modal dialogs through one replaceable object. Callers go through
 * prompts(), which gives the object held by current(); setPrompts() exchanges it. The message
 * boxes all run through execBox(), which widens them to their title, while the input box widens
 * its text field instead.
 */
#include "widgets/Prompts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::unique_ptr<Prompts>& current()
{
    static std::unique_ptr<Prompts> instance = std::make_unique<DialogPrompts>();
    return instance;
}

QWidget* owner()
{
    // Null when no window of the program is active; the box then has no parent.
    return QApplication::activeWindow();
}

// Wide enough for the title bar to show the whole title beside its buttons.
int titleWidth(const QString& title)
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(title) + 140;
}

// A message box sizes itself to its text; a spacer keeps it as wide as its title needs.
int execBox(QMessageBox& box)
{
    // The spacer goes into a new row below the others, across all columns, and the layout owns it.
    // The title must be set before this.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

} // namespace

Prompts& prompts()
{
    return *current();
}

std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> replacement)
{
    // After the swap replacement holds the previous object, which the caller now owns. Null must
    // not be passed, as prompts() dereferences what is held.
    std::swap(current(), replacement);
    return replacement;
}

void DialogPrompts::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok, owner());
    execBox(box);
}

void DialogPrompts::error(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, owner());
    execBox(box);
}

bool DialogPrompts::question(const QString& text, bool withIcon)
{
    QMessageBox box(withIcon ? QMessageBox::Question : QMessageBox::NoIcon, ApplicationTitle, text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    // Esc or closing the box counts as No, the only button with a rejecting role.
    return execBox(box) == QMessageBox::Yes;
}

QString DialogPrompts::inputBox(const QString& caption, const QString& prompt,
                                const QString& preset)
{
    QInputDialog box(owner());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(preset);
    // The dialog's layout decides its width: the text field carries the title's.
    if (auto* field = box.findChild<QLineEdit*>())
        field->setMinimumWidth(titleWidth(caption));
    // A caller cannot tell Cancel from OK on an unchanged text.
    return box.exec() == QDialog::Accepted ? box.textValue() : preset;
}

int DialogPrompts::choice(const QString& text, const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, text, QMessageBox::NoButton, owner());
    // Kept in the order of the buttons given, whatever order the box shows them in, so a position
    // here is the answer. There must be at least one button.
    QList<QAbstractButton*> pressed;
    for (int i = 0; i < buttons.size(); ++i)
        pressed.append(box.addButton(buttons[i], i == buttons.size() - 1
                                                     ? QMessageBox::RejectRole
                                                     : QMessageBox::AcceptRole));
    // Enter presses the first; Esc the last, which does nothing.
    box.setDefaultButton(qobject_cast<QPushButton*>(pressed.constFirst()));
    box.setEscapeButton(pressed.constLast());
    execBox(box);
    const int index = int(pressed.indexOf(box.clickedButton()));
    // Without a known clicked button the last one is the answer: of three buttons, -1 becomes 2.
    return index < 0 ? int(buttons.size()) - 1 : index;
}
