#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Message boxes, questions and input boxes, all titled with the application title. Tests put a
// scripted implementation in place of the real dialogs.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void message(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString& text, bool withIcon = true) = 0;
    // An input box; Cancel gives the preset answer back.
    virtual QString inputBox(const QString& caption, const QString& prompt,
                             const QString& preset) = 0;
    // A question with the given buttons; the index of the button pressed. The last button is
    // the one that does nothing: Esc and closing the box press it.
    virtual int choice(const QString& text, const QStringList& buttons) = 0;
};

Prompts& prompts();
// Replaces the prompts; returns the previous ones.
std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> replacement);

inline const QString ApplicationTitle = QStringLiteral("Dravenot Velmora");

// The real dialogs.
class DialogPrompts : public Prompts {
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text, bool withIcon) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& preset) override;
    int choice(const QString& text, const QStringList& buttons) override;
};
