#pragma once

#include "settings/Settings.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPointer>
#include <cstdint>
#include <functional>

class ColorBox;
class QCheckBox;
class QLineEdit;
class ProgramPrinter;

// The settings dialog: created at start and kept until the end; its controls keep their states
// between showings, and only "Použít" (or Enter) applies them.
class TSetForm : public QDialog {
    Q_OBJECT
public:
    TSetForm(ProgramPrinter& programPrinter, QWidget* owner);

    // The settings as the window works by them, which the dialog shows each time it opens.
    std::function<ChosenSettings()> currentSettings;
    // "Použít": applies and writes the settings chosen. A called function, not a signal: a file
    // that cannot be written raises an error, which ends the command with the dialog open.
    std::function<void(const ChosenSettings&)> applyChosen;

    // The dialogs that take the background colour when the settings are applied.
    void setColouredDialogs(const QList<QWidget*>& dialogs);

    void FormShow();
    void ApplySettings();
    void SpeedButton1Click(); // the printer set-up
    void SpeedButton2Click(); // the font and its colour
    void CheckBox3MouseUp();

    // The font being chosen, until it is applied.
    QFont chosenFont() const { return m_fontDlg1; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramPrinter& m_printer;
    QList<QPointer<QWidget>> m_colouredDialogs;
    QCheckBox* m_checkBox1;
    QCheckBox* m_checkBox2;
    QCheckBox* m_checkBox3;
    QCheckBox* m_checkBox5;
    QCheckBox* m_keyboardShortcuts;
    ColorBox* m_colorBox1;
    QLineEdit* m_nadpisEdit1;
    QLineEdit* m_nadpisEdit2;
    QFont m_fontDlg1;
    int32_t m_fontDlg1Color = 0;
};
