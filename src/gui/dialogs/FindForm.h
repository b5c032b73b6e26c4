#pragma once

#include <QDialog>

class LinkLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class RecordIndex;

// The search dialog "Najít soubor": a query view (query and mode) and a result view (the found
// records with a progress bar). Created at start; keeps its results and mode for the run. It
// searches the records of the index; the record to open and the query used are signalled.
class TFindForm : public QDialog {
    Q_OBJECT
public:
    TFindForm(const RecordIndex& records, QWidget* owner);

    // Finds the records whose name, or whose text or table, holds query; fills the result list.
    void SearchRecords(const QString& query);
    void SpeedButton2Click(); // search with the query of Edit1
    void lBoxDblClick();      // open the selected result
    // Highlights the result after the highlighted one (the first when none is) and opens it;
    // false when there is none: no results, or the last is highlighted.
    bool openNextResult();

    QString queryText() const;
    void setQueryText(const QString& text);
    QListWidget* results() const { return m_lBox; }
    bool searchesNames() const;

    // The quick search text, which the dialog takes as its query when it is shown.
    void setQuickText(const QString& text) { m_quickText = text; }
    // The tool bar's search: a new quick text is searched for and the results shown; the same
    // text again opens its next result, and after the last one the dialog shows, the quick text
    // spent. Without a quick text the dialog just shows.
    void searchQuickText();
    // Shows the dialog; afterwards its query is the quick text.
    void execWithQuickText();

signals:
    // The user chose a result: the record of that name is to be selected and opened. found is
    // the query when the results were searched for inside the records, where it is to be shown;
    // empty for a search of the names.
    void recordChosen(const QString& name, const QString& found);
    // The search button searched for query.
    void queryUsed(const QString& query);
    // The quick text found its last result: the tool bar's quick search is to be cleared.
    void quickTextSpent();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void showResultView(bool results);
    void addResult(const QString& name);
    void keepWindowPainted(int examined);

    const RecordIndex& m_records;
    QString m_quickText;
    QLabel* m_label7;
    QLineEdit* m_edit1;
    QFrame* m_panel1;
    QRadioButton* m_inNam;
    QRadioButton* m_inFil;
    QWidget* m_panel2;
    QListWidget* m_lBox;
    QProgressBar* m_progress;
    LinkLabel* m_label4;
    qint64 m_lastPaint = 0;
    // What the results were found by inside the records; empty when they are names.
    QString m_resultQuery;
};
