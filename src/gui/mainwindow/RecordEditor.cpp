/*
 * Shows one record for editing: its "subject=value" lines in a table on top, its text and its
 * picture side by side below, held by two nested splitters. showRecord() and showPicture() fill
 * the controls, and editedRecord() reads the table and text back after committing a cell still
 * being edited. Changes to the table or the text are told by modified(), and edits also remove the
 * search marks that showMatches() put in both. Those marks are worked out from the lines and text
 * held at that moment, so the record must be shown first. The picture is fitted to its panel by
 * fitPicture(), with m_fitPending carrying a fit over the time the panel is hidden.
 */
#include "mainwindow/RecordEditor.h"

#include "mainwindow/PictureView.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/ValueListEditor.h"
#include "picture/Picture.h"
#include "widgets/Background.h"
#include "widgets/DialogSetup.h"
#include "widgets/ResizingPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTextDocument>
#include <QTimer>

RecordEditor::RecordEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel7"));
    setAutoFillBackground(true);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    m_splitter1 = new QSplitter(Qt::Vertical, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setHandleWidth(3);
    fill->addWidget(m_splitter1);
    // The table goes in before the text and picture, because the calls below address the
    // splitter's parts by index: 0 is the table, 1 the bottom area. Both must exist by then, and
    // m_splitter2, connected last, is made by createTextAndPicture().
    createTable();
    createTextAndPicture();
    m_splitter1->setCollapsible(0, false); // only the bottom area collapses
    // Extra height of the window goes to the table; the bottom area keeps its own.
    m_splitter1->setStretchFactor(0, 1);
    m_splitter1->setStretchFactor(1, 0);
    m_splitter1->setSizes({200, 240});
    for (QSplitter* splitter : {m_splitter1, m_splitter2})
        connect(splitter, &QSplitter::splitterMoved, this, &RecordEditor::fitPicture);
}

void RecordEditor::createTable()
{
    m_listB = new ValueListEditor(m_splitter1);
    m_listB->setObjectName(QStringLiteral("ListB"));
    m_listB->setAccessibleName(QStringLiteral("Tabulka záznamu"));
    m_splitter1->addWidget(m_listB);
    // Every change marks the record modified, scrolling the table included.
    ValueListModel* lines = m_listB->lineModel();
    // modified() is sent for both signals of the model, so its receivers must accept repeats for a
    // single change.
    connect(lines, &ValueListModel::stringsChanging, this, &RecordEditor::modified);
    connect(lines, &ValueListModel::stringsChanged, this, &RecordEditor::modified);
    // A scroll made while showMatches() marks the table is not a change by the user, so
    // m_showingMatch holds modified() back here.
    connect(m_listB, &ValueListEditor::topLeftChanged, this, [this] {
        if (!m_showingMatch)
            emit modified();
    });
    connect(m_listB, &ValueListEditor::cellEdited, this, &RecordEditor::modified);
    // An edit of the table, typed or by a command, takes the search's marks away.
    connect(lines, &ValueListModel::stringsChanged, this, &RecordEditor::clearMatches);
    connect(m_listB, &ValueListEditor::cellEdited, this, &RecordEditor::clearMatches);
    connect(m_listB, &ValueListEditor::keyTyped, this, &RecordEditor::ListBKeyPress);
}

void RecordEditor::createTextAndPicture()
{
    auto* panel8 = new QWidget(m_splitter1);
    panel8->setObjectName(QStringLiteral("Panel8"));
    panel8->setMinimumHeight(10);
    m_splitter1->addWidget(panel8);
    auto* bottom = new QHBoxLayout(panel8);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_splitter2 = new QSplitter(Qt::Horizontal, panel8);
    m_splitter2->setObjectName(QStringLiteral("Splitter2"));
    m_splitter2->setHandleWidth(3);
    // Unlike the bottom area as a whole, neither the text nor the picture can be collapsed; their
    // minimum widths keep each at 10 pixels or more.
    m_splitter2->setChildrenCollapsible(false);
    bottom->addWidget(m_splitter2);

    m_memo1 = new RecordTextEdit(m_splitter2);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setAccessibleName(QStringLiteral("Text záznamu"));
    m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setMinimumWidth(10);
    m_memo1->setAcceptDrops(false); // dropped files go to the window, not into the text
    connect(m_memo1, &QPlainTextEdit::textChanged, this, &RecordEditor::modified); // Memo1Change
    connect(m_memo1, &QPlainTextEdit::textChanged, this, &RecordEditor::clearMatches);
    connect(m_memo1, &RecordTextEdit::escapePressed, this, &RecordEditor::clearMatches);

    auto* frame = new ResizingPanel(m_splitter2);
    m_panel10 = frame;
    m_panel10->setObjectName(QStringLiteral("Panel10"));
    m_panel10->setMinimumWidth(10);
    m_splitter2->addWidget(m_memo1);
    m_splitter2->addWidget(m_panel10);
    m_splitter2->setStretchFactor(0, 1);
    m_splitter2->setStretchFactor(1, 0);
    m_splitter2->setSizes({250, 320});
    // Made before the picture, so it lies beneath it and shows white wherever the picture leaves
    // the panel uncovered.
    m_shape1 = new QFrame(m_panel10);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setStyleSheet(QStringLiteral("background: white; border: none;"));
    m_image1 = new PictureView(m_panel10);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAccessibleName(QStringLiteral("Obrázek záznamu"));
    m_image1->setGeometry(0, 0, 320, 240);
    // Set only once m_shape1 and m_image1 exist, as the handler uses both. Without a waiting fit,
    // a resize changes the white ground alone; the picture keeps its geometry until fitPicture()
    // is called, for instance by a splitter move.
    frame->onResize = [this](int w, int h) {
        m_shape1->setGeometry(0, 0, w, h);
        // The sizes the frame passes through while it is laid out for a fit that waited.
        if (m_fitPending && m_panel10->isVisible())
            fitPicture();
    };
    connect(m_image1, &PictureView::clicked, this, &RecordEditor::pictureClicked);
}

void RecordEditor::showEditor(bool shown)
{
    setVisible(shown);
    for (QWidget* control : std::initializer_list<QWidget*>{m_listB, m_memo1, m_image1})
        control->setVisible(shown);
    // Fitted at once to the frame as it stands, and for the size the layout ends with.
    if (shown && m_fitPending) {
        fitPicture();
        QTimer::singleShot(0, this, [this] {
            // Hidden again before this ran: m_fitPending stays set, and the next showEditor(true)
            // starts the fit afresh.
            if (!m_panel10->isVisible())
                return;
            fitPicture();
            // Cleared here and not in fitPicture(), so that every resize between the first fit and
            // this one still refits the picture through the panel's onResize.
            m_fitPending = false;
        });
    }
}

void RecordEditor::showRecord(const QStringList& tableLines, const QString& text)
{
    m_listB->setLines(tableLines);
    m_listB->show();
    setText(text);
}

// The commit has to come first: what is typed in an open cell editor reaches the model's lines
// only through it.
EditedRecord RecordEditor::editedRecord()
{
    commitPendingEdit();
    return {m_listB->lineModel()->lines(), text()};
}

void RecordEditor::commitPendingEdit()
{
    m_listB->commitPendingEdit();
}

// Returns the loaded text itself when the user changed nothing, so that saving does not turn its
// paragraph separators (U+2029) into line breaks. A loaded "a", U+2029, "b" is shown as "a\nb" and
// comes back as loaded; once edited to "a\nbc", it comes back as shown, with the line break. The
// replacement works on a copy, leaving m_loadedText as it was.
QString RecordEditor::text() const
{
    const QString shown = m_memo1->recordText();
    // A paragraph separator of the loaded text shows as a line break; unchanged, it stays.
    QString loaded = m_loadedText;
    if (loaded.contains(QChar::ParagraphSeparator) &&
        loaded.replace(QChar::ParagraphSeparator, u'\n') == shown)
        return m_loadedText;
    return shown;
}

void RecordEditor::setText(const QString& text)
{
    // Kept for text(), which compares the shown text with it; text set in m_memo1 without passing
    // here would be compared with the wrong original.
    m_loadedText = text;
    m_memo1->setRecordText(text);
}

bool RecordEditor::textIsEmpty() const
{
    // A text of a single line break already counts as not empty, since the document then has two
    // paragraphs.
    return m_memo1->document()->isEmpty();
}

void RecordEditor::describeRecord(const QString& description)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_listB, m_memo1, m_image1})
        control->setAccessibleDescription(description);
}

void RecordEditor::showMatches(const QString& query)
{
    const SearchText search(query);
    ValueListEditor::CellMatches cells;
    const QStringList& lines = m_listB->lineModel()->lines();
    for (int row = 0; row < lines.size(); ++row) {
        // Matched in the line "subject=value" as the search reads the table, and shown in the
        // cell each part of a match lies in; a line without "=" shows no cells.
        const QString& line = lines[row];
        // The first "=" divides the line; any later one belongs to the value.
        const qsizetype sign = line.indexOf(u'=');
        if (sign < 0)
            continue;
        // A match may span both cells and is then split. In "Name=Smith" the sign is at 4; a match
        // "e=S" starts at 3 and ends at 6, so the subject gets start 3, length 1, and the value
        // gets start 0, length 1. The sign itself is in neither cell, so a match of "=" alone
        // marks nothing.
        for (const TextRange& match : search.matchesIn(line)) {
            const qsizetype end = match.start + match.length;
            if (match.start < sign)
                cells[{row, 0}].append({match.start, std::min(end, sign) - match.start});
            if (end > sign + 1) {
                // Positions in the value cell count from the character after the sign, hence the
                // subtraction of sign + 1.
                const qsizetype from = std::max(match.start, sign + 1);
                cells[{row, 1}].append({from - (sign + 1), end - from});
            }
        }
    }
    // Shown in the views as they will be shown: an editor just shown is not yet sized.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    {
        // The block ends the rollback right after the table's marks are shown, so later scrolling
        // by the user counts as a change again.
        const QScopedValueRollback showing(m_showingMatch, true);
        m_listB->showMatches(cells);
    }
    m_memo1->showMatches(search.matchesIn(m_memo1->recordText()));
}

void RecordEditor::clearMatches()
{
    m_listB->clearMatches();
    m_memo1->clearMatches();
}

void RecordEditor::ListBKeyPress(const QString& key)
{
    clearMatches(); // the user types in the table
    emit modified();
    // Enter arrives as a carriage return and adds a line below the current one.
    if (key == QLatin1String("\r"))
        addLine();
}

void RecordEditor::addLine()
{
    m_listB->insertLineBelowCurrent();
}

void RecordEditor::deleteLine()
{
    m_listB->deleteCurrentLine();
}

void RecordEditor::showPicture(const QImage& picture)
{
    m_image1->setImage(picture);
}

void RecordEditor::showPlaceholder()
{
    m_image1->setImage(QImage(QStringLiteral(":/NSELECT.bmp")));
}

const QImage& RecordEditor::shownPicture() const
{
    return m_image1->image();
}

void RecordEditor::fitPicture()
{
    // A hidden frame has no size to fit to: the fit waits until the frame is shown and sized.
    if (!m_panel10->isVisible()) {
        m_fitPending = true;
        return;
    }
    // Only the panel's size goes into the fit; the picture's own size plays no part.
    m_image1->setGeometry(pictureFit(m_panel10->width(), m_panel10->height(), m_panel10->width(),
                                     m_panel10->height()));
}

QString RecordEditor::columnTitle(int column) const
{
    return m_listB->lineModel()->title(column);
}

void RecordEditor::setColumnTitles(const QString& titleLine)
{
    // Titles are separated by a semicolon: "Subject;Value" names both columns. A missing piece
    // gives an empty title, and pieces after the second are ignored.
    const QStringList pieces = titleLine.split(u';');
    m_listB->lineModel()->setTitles(pieces.value(0), pieces.value(1));
    m_listB->viewport()->update();
}

int RecordEditor::columnWidth(int column) const
{
    return m_listB->columnWidth(column);
}

void RecordEditor::setColumnWidth(int column, int width)
{
    m_listB->setColumnWidth(column, width);
}

void RecordEditor::setTabInTable(bool on)
{
    m_listB->setTabInTable(on);
}

void RecordEditor::setEditorFont(const QFont& font, const QColor& color)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_listB, m_memo1})
        showInFont(control, font, color);
}

// Call once: each call adds a connection, and a second menu would be opened along with the first.
// The connection ends when the menu is destroyed.
void RecordEditor::setTableMenu(QMenu* menu)
{
    m_listB->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table is a scroll area, whose menu requests give the position within the viewport, so
    // the viewport does the mapping.
    connect(m_listB, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(m_listB->viewport()->mapToGlobal(at)); });
}

void RecordEditor::setPictureMenu(QMenu* menu)
{
    m_image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_image1, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(m_image1->mapToGlobal(at)); });
}

// Returns true when the key was used here; on false the caller lets it take its normal way. The
// focus may be on a child of the table, such as an open cell editor, which counts as the table.
bool RecordEditor::routeKey(QWidget* focus, const QKeyEvent& key)
{
    const auto within = [focus](QWidget* control) {
        return focus == control || control->isAncestorOf(focus);
    };
    // The keypad flag says only where the key sits, so it must not spoil the exact comparisons
    // below.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
        (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)) {
        if (within(m_listB)) {
            // The menu opens at the middle of the current cell, or at the viewport's top left
            // corner when there is no visible current cell. Sending the signal takes the same path
            // as a right click.
            const QRect cell = m_listB->visualRect(m_listB->currentIndex());
            emit m_listB->customContextMenuRequested(cell.isValid() ? cell.center() : QPoint());
            return true;
        }
        if (focus == m_image1) {
            emit m_image1->customContextMenuRequested(m_image1->rect().center());
            return true;
        }
        // With the focus in the text, the menu key is left to the text control.
        return false;
    }
    const bool forward = key.key() == Qt::Key_Tab && modifiers == Qt::ControlModifier;
    // Qt reports Tab with Shift held as Key_Backtab, so Ctrl+Shift+Tab has to be looked for under
    // that key.
    const bool backward =
        key.key() == Qt::Key_Backtab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!forward && !backward)
        return false;
    // Both controls can keep Tab for themselves, so Ctrl+Tab leads out of them; from the picture
    // it is not handled here.
    for (QWidget* control : {static_cast<QWidget*>(m_listB), static_cast<QWidget*>(m_memo1)}) {
        if (within(control)) {
            moveFocusOutOf(control, forward);
            return true;
        }
    }
    return false;
}

void RecordEditor::setTabOrderAfter(QWidget* before)
{
    // The calls must run in this order, each hanging the next control behind the one just placed:
    // before, table, text, picture.
    QWidget::setTabOrder(before, m_listB);
    QWidget::setTabOrder(m_listB, m_memo1);
    QWidget::setTabOrder(m_memo1, m_image1);
}

// Reads the cells as the view's model displays them, not the raw lines, and does not commit an
// open cell edit as editedRecord() does.
QVector<TableLine> RecordEditor::shownRows() const
{
    QVector<TableLine> rows;
    const QAbstractItemModel* table = m_listB->model();
    const int lineCount = int(m_listB->lineModel()->lines().size());
    for (int row = 0; row < lineCount; ++row)
        rows.append(
            {table->index(row, 0).data().toString(), table->index(row, 1).data().toString()});
    return rows;
}

QString RecordEditor::shownText() const
{
    return m_memo1->shownText();
}
