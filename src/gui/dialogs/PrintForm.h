#pragma once

#include "print/PageLayout.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QToolButton;
class ProgramPrinter;
class RecordIndex;

// The print dialog: created at start and kept until the end, shown modelessly. It prints the open
// record as page images it previews, or the list of record names as text. The records are those
// of the index; its jobs keep their files in the working folder tempDir.
class TPrintForm : public QDialog {
    Q_OBJECT
public:
    TPrintForm(ProgramPrinter& printer, const RecordIndex& records, const QString& tempDir,
               QWidget* owner);

    // What is printed: the open record, as openRecord gives it when it is rendered, or the
    // list. The title follows; the rest is set up when the dialog is shown.
    void setPrintMode(PrintMode mode, const QString& recordName = QString());
    std::function<PrintedRecord()> openRecord;
    // Enables and ticks the picture option, or disables and clears it.
    void setPictureOption(bool available);

    void FormShow();
    void AllCheckChange();
    void PrintPreview(int page);
    void PrevPrevBtnClick();
    void NextPrevBtnClick();
    void SpeedButton1Click(); // print
    void AbortBtnClick();
    // Each returns the printer system's job number, 0 when nothing was handed to it.
    int PrintFile();
    int PrintFileList();

    int pageCount() const { return m_pageCount; }

    // Called between the pages of a job so the window answers and an abort can take effect;
    // replaceable so tests can act in the middle of a job.
    std::function<void()> betweenPages;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Names the printer a print goes to in the printer list's description.
    void describePrinter();
    void listPrinters();
    bool listMode() const;
    QString chosenPrinter() const;
    // True when the job is to be dropped.
    bool pageDone();
    // The close icon is removed while a job is sent.
    void showCloseIcon(bool shown);
    // A job the printer system has taken: cancelled there after a late abort; a stopped queue
    // that holds it is told.
    void afterSubmit(int job);

    ProgramPrinter& m_printer;
    const RecordIndex& m_records;
    const QString m_tempDir;
    PrintMode m_mode = PrintMode::Soubor;
    QString m_recordName;
    QLabel* m_label1;
    QListWidget* m_listBox1;
    QCheckBox* m_picPrintCheck;
    QCheckBox* m_grayPrintCheck;
    QCheckBox* m_nrPrintCheck;
    QLabel* m_printPrew;
    QToolButton* m_prevPrevBtn;
    QToolButton* m_nextPrevBtn;
    QLabel* m_pageCntLabel;
    QFrame* m_printPanel;
    QStringList m_printers; // as listed in ListBox1
    PageStrip m_pageStrip;
    int m_pageCount = 0;
    int m_previewPage = 1;
    bool m_printersListed = false;
    // The printer object's printer when the highlight was last set.
    std::optional<QString> m_highlightedFor;
    bool m_printing = false;
    bool m_abortRequested = false;
    QString m_jobPrinter; // the printer of the job being sent
    QString m_pdfTarget;  // the file the PDF printer writes; empty for the system's printers
};
