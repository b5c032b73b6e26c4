#pragma once

#include "widgets/Prompts.h"

#include <QStringList>
#include <memory>

// Answers the program's questions from a script and keeps every text it was shown.
class ScriptedPrompts : public Prompts {
public:
    void message(const QString& text) override { shown.append(text); }
    void error(const QString& text) override { errors.append(text); }
    bool question(const QString& text, bool withIcon) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& preset) override;
    int choice(const QString& text, const QStringList& buttons) override;

    QStringList shown;     // messages
    QStringList errors;    // error boxes
    QStringList questions; // questions asked
    QStringList inputs;    // "caption|prompt|preset" of each input box
    QList<bool> answers;   // Yes/No, in order; No when the script runs out
    QStringList typed;     // input box answers; the preset (Cancel) when the script runs out
    QStringList choices;   // the texts of the questions with buttons asked
    QList<int> chosen;     // the buttons pressed; the last (nothing done) when the script runs out
};

// Installs scripted prompts for the lifetime of the object.
class ScriptedPromptsScope {
public:
    ScriptedPromptsScope();
    ~ScriptedPromptsScope();
    ScriptedPrompts* operator->() { return m_prompts; }
    ScriptedPrompts& operator*() { return *m_prompts; }

private:
    ScriptedPrompts* m_prompts;
    std::unique_ptr<Prompts> m_previous;
};
