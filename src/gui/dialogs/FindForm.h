#pragma once

#include <QDialog>

class LinkLabel;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class SearchHost;

// The search dialog "Najít soubor": a query view (query and mode) and a result view (the found
// records with a progress bar). Created at start; keeps its results and mode for the run.
class TFindForm : public QDialog {
    Q_OBJECT
public:
    TFindForm(SearchHost& host, QWidget* owner);

    // Finds the records whose name, or whose text or table, holds query; fills the result list.
    void SearchRecords(const QString& query);
    void SpeedButton2Click(); // search with the query of Edit1
    void lBoxDblClick();      // open the selected result

    QString queryText() const;
    void setQueryText(const QString& text);
    QListWidget* results() const { return m_lBox; }
    bool searchesNames() const;
    LinkLabel* helpLink() const { return m_label4; }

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
    void keepWindowPainted();

    SearchHost& m_host;
    QLabel* m_label7;
    QLineEdit* m_edit1;
    QRadioButton* m_inNam;
    QRadioButton* m_inFil;
    QWidget* m_panel2;
    QListWidget* m_lBox;
    QProgressBar* m_progress;
    LinkLabel* m_label4;
    qint64 m_lastPaint = 0;
};
