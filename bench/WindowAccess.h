#pragma once

#include "mainwindow/RecordSession.h"
#include "mainwindow/TForm1.h"
#include "settings/Settings.h"

// The settings and the open record's state as a benchmark sets them up between its runs.
inline void setAutoSave(TForm1& window, bool on)
{
    ChosenSettings chosen = window.chosenSettings();
    chosen.config.autoSave = on;
    window.applySettings(chosen);
}

// The next opening neither saves nor asks.
inline void dropEdits(TForm1& window)
{
    window.findChild<RecordSession*>()->workspace().setModified(false);
}
