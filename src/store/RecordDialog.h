#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// The common look of the small record dialogs: fixed border, system menu only, the background
// colour of the settings, centred on the main window when shown.
void prepareRecordDialog(QDialog* dialog, const char* name, const QString& caption, int backgroundColor);
void centreOn(QDialog* dialog, QWidget* owner);
QPushButton* dialogButton(QWidget* parent, const char* name, const QString& caption);
