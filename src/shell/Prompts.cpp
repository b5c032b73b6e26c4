/*
 * Shows messages, errors, questions and input boxes through one replaceable object. Callers reach
 * it through prompts(); setPrompts swaps in another implementation, and DialogPrompts is the one
 * in place at first.
 */
#include "shell/Prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

std::unique_ptr<Prompts>& current()
{
    static std::unique_ptr<Prompts> instance = std::make_unique<DialogPrompts>();
    return instance;
}

QWidget* owner()
{
    // Looked up at each call, so a box belongs to the window active at that moment, or has no
    // parent when there is none.
    return QApplication::activeWindow();
}

} // namespace

Prompts& prompts()
{
    return *current();
}

// Hands back the previous object so that the caller can restore it later. The replacement must not
// be null, because prompts() dereferences it unchecked.
std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> replacement)
{
    std::swap(current(), replacement);
    return replacement;
}

void DialogPrompts::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok, owner());
    box.exec();
}

void DialogPrompts::error(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, owner());
    box.exec();
}

bool DialogPrompts::question(const QString& text, bool withIcon)
{
    QMessageBox box(withIcon ? QMessageBox::Question : QMessageBox::NoIcon, ApplicationTitle, text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    return box.exec() == QMessageBox::Yes;
}

QString DialogPrompts::inputBox(const QString& caption, const QString& prompt,
                                const QString& preset)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(owner(), caption, prompt, QLineEdit::Normal, preset, &ok);
    // Cancel gives the preset back, so the caller cannot tell it from accepting the preset
    // unchanged.
    return ok ? answer : preset;
}
