#pragma once

#include "mainwindow/RecordSession.h"
#include "mainwindow/TForm1.h"
#include "settings/Settings.h"

#include <QAction>

// The settings and the open record's state as a benchmark sets them up between its runs.
inline void setAutoSave(TForm1& window, bool on)
{
    ChosenSettings chosen = window.chosenSettings();
    chosen.config.autoSave = on;
    window.applySettings(chosen);
}

// The next opening neither saves nor asks: "Vrátit změny" drops the edits, as the user would.
inline void dropEdits(TForm1& window)
{
    if (window.state().RecordModified)
        window.findChild<QAction*>(QStringLiteral("Undo1"))->trigger();
}
