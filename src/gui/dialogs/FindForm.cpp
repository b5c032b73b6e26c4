/*
 * Runs a search over the record index and lets the user open what it finds. The dialog switches
 * between a query view and a result view laid over each other; SearchRecords turns to the results
 * and FormClose turns back whenever the dialog is hidden. The result list, its highlight and the
 * query behind it outlive the closing, so openNextResult can step through them without showing the
 * dialog. The query field also serves as the memory of the last quick search, which
 * searchQuickText compares with the new text. Opening a record is left to the receiver of
 * recordChosen.
 */
#include "dialogs/FindForm.h"

#include "record/RecordFormat.h"
#include "record/RecordIndex.h"
#include "search/RecordSearch.h"
#include "widgets/CommandGuard.h"
#include "widgets/DialogSetup.h"
#include "widgets/LinkLabel.h"
#include "widgets/ListKeys.h"
#include "widgets/ViewColours.h"
#include "widgets/WebPages.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Used by the constructor and by FormClose, which puts it back after a search has written its
// progress or count into the same label.
const QString QueryHeading = QStringLiteral("Hledat:");

} // namespace

// The index is held by reference and must outlive the dialog.
TFindForm::TFindForm(const RecordIndex& records, QWidget* owner)
    : QDialog(owner), m_records(records)
{
    setUpDialog(this, "FindForm", QStringLiteral("Najít soubor"));
    setWindowFlags(FixedDialogFlags);
    setAutoFillBackground(true);
    setFixedSize(271, 224);

    m_label7 = new QLabel(QueryHeading, this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    QFont heading = m_label7->font();
    heading.setBold(true);
    heading.setPixelSize(16);
    m_label7->setFont(heading);
    // The label runs the full width, under the query field that starts at 72: when the field is
    // hidden, the longer result texts have the whole line.
    m_label7->setGeometry(8, 8, 257, 21);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(72, 8, 193, 21);
    m_edit1->setAccessibleName(QStringLiteral("Hledat"));

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel1->setGeometry(8, 40, 257, 137);
    m_inNam = new QRadioButton(QStringLiteral("Hledat v názvech"), m_panel1);
    m_inNam->setObjectName(QStringLiteral("InNam"));
    m_inNam->move(56, 16);
    m_inFil = new QRadioButton(QStringLiteral("Hledat uvnitř záznamů"), m_panel1);
    m_inFil->setObjectName(QStringLiteral("InFil"));
    m_inFil->move(56, 80);
    m_inFil->setChecked(true);

    // Lies over Panel1, one pixel lower and of the same size; showResultView shows one of the two
    // at a time. The list and the bar fill it: 120 + 17 = 137.
    m_panel2 = new QWidget(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setGeometry(8, 41, 257, 137);
    m_lBox = new QListWidget(m_panel2);
    showFocusFrameClearly(m_lBox);
    m_lBox->setObjectName(QStringLiteral("lBox"));
    m_lBox->setGeometry(0, 0, 257, 120);
    m_lBox->setUniformItemSizes(true);
    m_lBox->setAccessibleName(QStringLiteral("Nalezené záznamy"));
    m_progress = new QProgressBar(m_panel2);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setGeometry(0, 120, 257, 17);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Průběh hledání"));
    m_panel2->hide();

    auto* search = new QPushButton(QStringLiteral("Hledat"), this);
    search->setObjectName(QStringLiteral("SpeedButton2"));
    search->setGeometry(183, 188, 82, 30);
    auto* cancel = new QPushButton(QStringLiteral("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton3"));
    cancel->setGeometry(111, 188, 66, 30);
    for (QPushButton* button : {search, cancel}) {
        // Enter is handled by keyPressEvent and eventFilter, so neither button may claim it as a
        // default button.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    m_label4 = new LinkLabel(QStringLiteral("Nápověda"), this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->move(8, 196);
    connect(m_label4, &LinkLabel::clicked, this, [] { openWebPage()(WebPages::searchHelp()); });

    connect(search, &QPushButton::clicked, this, guarded(this, &TFindForm::SpeedButton2Click));
    connect(cancel, &QPushButton::clicked, this, &QDialog::close); // SpeedButton3Click
    connect(m_lBox, &QListWidget::itemDoubleClicked, this, guarded(this, &TFindForm::lBoxDblClick));
    // These controls would otherwise see Enter and Esc before the dialog does.
    for (QWidget* control : {static_cast<QWidget*>(m_edit1), static_cast<QWidget*>(m_inNam),
                             static_cast<QWidget*>(m_inFil), static_cast<QWidget*>(m_lBox)})
        control->installEventFilter(this);
}

QString TFindForm::queryText() const
{
    return m_edit1->text();
}

void TFindForm::setQueryText(const QString& text)
{
    m_edit1->setText(text);
}

bool TFindForm::searchesNames() const
{
    return m_inNam->isChecked();
}

void TFindForm::showResultView(bool results)
{
    // The query's controls under the results are hidden, so that Tab does not reach them.
    m_edit1->setVisible(!results);
    m_panel1->setVisible(!results);
    m_panel2->setVisible(results);
}

void TFindForm::addResult(const QString& name)
{
    m_lBox->addItem(name);
}

// A long search keeps the window painted; what the user types waits until it ends. The bar
// takes its position here rather than once per record: a change of its chunk paints it at once.
void TFindForm::keepWindowPainted(int examined)
{
    // At most one repaint in 40 ms, about 25 a second, however fast the records go by. User input
    // is left in the queue, so a second search cannot start inside this one.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastPaint < 40)
        return;
    m_lastPaint = now;
    m_progress->setValue(examined);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Also called by searchQuickText while the dialog is still hidden, so it has to set up the result
// view itself and cannot rely on showEvent.
void TFindForm::SearchRecords(const QString& query)
{
    // With no records the bar stays empty: a maximum of 0 would make it a busy animation.
    m_progress->setMaximum(qMax(1, int(m_records.count())));
    m_progress->setValue(0);
    m_lBox->clear();
    m_label7->setText(QStringLiteral("Probíhá vyhledávání..."));
    showResultView(true);
    // A last paint at time 0 lets the next call through the 40 ms limit, so the emptied list and
    // the new heading appear before the first record is examined.
    m_lastPaint = 0;
    keepWindowPainted(0);

    // The mode is read once and its outcome kept with the results. If the user changes the mode
    // afterwards, lBoxDblClick still reports what these results were found by.
    const bool inNames = m_inNam->isChecked();
    m_resultQuery = inNames ? QString() : query;
    RecordListSearch search(m_records, query,
                            inNames ? RecordListSearch::In::Names : RecordListSearch::In::Contents);
    int count = 0;
    // The limited repaints can leave the bar short of the end, say at 970 of 1000. The guard sets
    // the true position on leaving, also when examineNext throws; it is declared after search so
    // that it runs before search is destroyed.
    const auto showPosition = qScopeGuard([&] { m_progress->setValue(search.examined()); });
    while (!search.done()) {
        if (search.examineNext()) {
            addResult(search.lastName());
            ++count;
        }
        keepWindowPainted(search.examined());
    }
    m_label7->setText(QStringLiteral("Nalezeno %1 výsledků.").arg(count));
    m_lBox->setAccessibleDescription(m_label7->text()); // spoken with the list it heads
    // With nothing highlighted, openNextResult starts from the first result.
    m_lBox->setCurrentRow(-1);
    m_lBox->clearSelection();
    // The query's controls lie hidden under the results.
    focusAsAfterTab(m_lBox);
}

// queryUsed is sent after the search, so a search that ends in an exception does not report its
// query.
void TFindForm::SpeedButton2Click()
{
    const QString query = m_edit1->text();
    SearchRecords(query);
    emit queryUsed(query);
}

void TFindForm::lBoxDblClick()
{
    // The current item can be one the user has un-highlighted, so being current is not enough to
    // open it.
    QListWidgetItem* selected = m_lBox->currentItem();
    if (!selected || !selected->isSelected())
        return;
    emit recordChosen(selected->text(), m_resultQuery);
    close();
}

// The local copy keeps the searched text while exec() runs, during which setQuickText may change
// the member.
void TFindForm::searchQuickText()
{
    const QString quick = m_quickText;
    if (quick.isEmpty()) {
        exec();
        return;
    }
    // Edit1 holds the last quick text. A first search for "dub" differs from it, so it searches,
    // shows the results and stores "dub" after closing; the next call with "dub" finds them equal
    // and opens the next result. If the search throws, Edit1 is unchanged and the next call
    // searches again.
    if (quick != queryText()) {
        SearchRecords(quick); // an error ends the command before the dialog shows
        exec();
        setQueryText(quick);
        return;
    }
    if (!openNextResult()) {
        // Sent before exec(), because FormShow takes the quick text as the dialog opens.
        emit quickTextSpent();
        exec();
    }
}

void TFindForm::execWithQuickText()
{
    exec();
    setQueryText(m_quickText);
}

bool TFindForm::openNextResult()
{
    const QListWidgetItem* current = m_lBox->currentItem();
    // No highlight counts as -1, so the step below leads to row 0. With three results, row 1 leads
    // to row 2, and row 2 is the last and gives false.
    const int selected = current && current->isSelected() ? m_lBox->row(current) : -1;
    if (m_lBox->count() == 0 || selected == m_lBox->count() - 1)
        return false;
    // lBoxDblClick opens only an item that is both current and selected, so the row has to become
    // both.
    m_lBox->setCurrentRow(selected + 1, QItemSelectionModel::ClearAndSelect);
    lBoxDblClick();
    return true;
}

void TFindForm::FormShow()
{
    // A query from an earlier showing is dropped; a quick text of blanks alone is not taken over.
    m_edit1->clear();
    if (!m_quickText.trimmed().isEmpty())
        m_edit1->setText(m_quickText);
}

// The list and m_resultQuery stay as they are: the quick search goes on through them while the
// dialog is hidden.
void TFindForm::FormClose()
{
    m_label7->setText(QueryHeading);
    showResultView(false);
}

void TFindForm::showEvent(QShowEvent* event)
{
    centreOnOwner(this);
    FormShow();
    QDialog::showEvent(event);
    // Shown by the quick search after its search, the window manager may leave the window it
    // was typed in active: the results would not take the keys.
    activateWindow();
    // Edit1 is hidden when the dialog opens on finished results; the list then takes the keys.
    if (m_edit1->isVisible())
        m_edit1->setFocus();
    else
        m_lBox->setFocus();
}

void TFindForm::hideEvent(QHideEvent* event)
{
    FormClose();
    QDialog::hideEvent(event);
}

// FormKeyPress: Enter searches, Esc closes.
void TFindForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runCommand([this] { SpeedButton2Click(); });
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFindForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == m_lBox && chooseFramedItem(m_lBox, static_cast<QKeyEvent*>(event)))
        return true;
    // False hands the key on to the control, so typing and moving in the list work as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == m_lBox)
        runCommand([this] { lBoxDblClick(); }); // lBoxKeyPress
    else
        runCommand([this] { SpeedButton2Click(); });
    return true;
}
