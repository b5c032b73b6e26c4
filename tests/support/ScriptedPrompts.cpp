/*
 * Answers prompts without waiting for a user: each call logs its text, then takes the next answer
 * from the front of its list, so scripts are filled in asking order.
 */
#include "support/ScriptedPrompts.h"

bool ScriptedPrompts::question(const QString& text, bool)
{
    questions.append(text);
    return answers.isEmpty() ? false : answers.takeFirst();
}

QString ScriptedPrompts::inputBox(const QString& caption, const QString& prompt,
                                  const QString& preset)
{
    inputs.append(caption + u'|' + prompt + u'|' + preset);
    return typed.isEmpty() ? preset : typed.takeFirst();
}

int ScriptedPrompts::choice(const QString& text, const QStringList& buttons)
{
    choices.append(text);
    // With three buttons and no script left this gives 2, the last index.
    return chosen.isEmpty() ? int(buttons.size()) - 1 : chosen.takeFirst();
}

ScriptedPromptsScope::ScriptedPromptsScope()
{
    auto prompts = std::make_unique<ScriptedPrompts>();
    // Kept before the move, which leaves prompts empty.
    m_prompts = prompts.get();
    m_previous = setPrompts(std::move(prompts));
}

ScriptedPromptsScope::~ScriptedPromptsScope()
{
    setPrompts(std::move(m_previous));
}
