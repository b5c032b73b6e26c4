#include "mainwindow/RecordTextEdit.h"

#include "widgets/ViewColours.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Set on a block that continues the line of the block before it.
constexpr int SoftBreakBefore = QTextFormat::UserProperty + 1;

bool startsWithSoftBreak(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().boolProperty(SoftBreakBefore);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'…';
}

// Where the piece of a line that begins at start ends; text.size() when the rest is one piece.
// A piece is cut after the last sentence end in its second half, or else after its last blank
// there, or at its full length; a run without a blank is cut at MaxRunLength.
qsizetype pieceEnd(QStringView text, qsizetype start)
{
    qsizetype sentence = -1;
    qsizetype blank = -1;
    qsizetype runStart = start;
    const qsizetype half = start + RecordTextEdit::MaxBlockLength / 2;
    for (qsizetype i = start; i < text.size(); ++i) {
        qsizetype cut = -1;
        if (i - start == RecordTextEdit::MaxBlockLength)
            cut = sentence > half ? sentence : blank > half ? blank : i;
        else if (i - runStart == RecordTextEdit::MaxRunLength && !isBlank(text[i]))
            cut = i;  // the run would grow past its limit
        if (cut >= 0) // never between the two halves of a character
            return text[cut - 1].isHighSurrogate() ? cut - 1 : cut;
        if (isBlank(text[i])) {
            blank = i + 1;
            if (i > start && endsSentence(text[i - 1]))
                sentence = i + 1;
            runStart = i + 1;
        }
    }
    return text.size();
}

bool overLimit(const QTextBlock& block)
{
    if (block.length() - 1 > RecordTextEdit::MaxBlockLength)
        return true;
    if (block.length() - 1 <= RecordTextEdit::MaxRunLength)
        return false;
    const QString text = block.text();
    return pieceEnd(text, 0) < text.size();
}

// Cuts an over-long block into pieces at the seams pieceEnd chooses; returns how many seams
// it made.
qsizetype cutIntoPieces(QTextCursor& cursor, const QTextBlock& block)
{
    const QString text = block.text();
    QList<qsizetype> seams;
    for (qsizetype end = pieceEnd(text, 0); end < text.size(); end = pieceEnd(text, end))
        seams.append(end);
    QTextBlockFormat soft = block.blockFormat();
    soft.setProperty(SoftBreakBefore, true);
    const QTextCharFormat chars = block.charFormat();
    // From the last, so that the positions before stay.
    for (auto seam = seams.crbegin(); seam != seams.crend(); ++seam) {
        cursor.setPosition(block.position() + int(*seam));
        cursor.insertBlock(soft, chars);
    }
    return seams.size();
}

// Whether a piece and the piece before it fit in one block: then the seam between them is
// not needed. An empty piece always fits, so no seam shows as an empty line. The rule is the
// cut's: what pieceEnd would leave whole.
bool fitsWithPieceBefore(const QTextBlock& block)
{
    const QTextBlock before = block.previous();
    if (!before.isValid() || before.length() + block.length() - 2 > RecordTextEdit::MaxBlockLength)
        return false;
    const QString joined = before.text() + block.text();
    return pieceEnd(joined, 0) == joined.size();
}

// Keeps the pieces of a changed stretch within their limits, with a seam only where a line
// needs one. startMark is the mark the block that began at from had before the change, when the
// change removed from there on: a removal from a block's start leaves the remaining block the
// format of the last block it reached into, seam mark and all. Returns whether it changed the
// document.
bool keepPieces(QTextDocument& document, int from, int added, std::optional<bool> startMark)
{
    QTextCursor cursor(&document);
    bool editing = false;
    const auto edit = [&] {
        if (!editing)
            cursor.joinPreviousEditBlock(); // one step to undo with the change that needed it
        editing = true;
    };
    const auto mark = [&](const QTextBlock& block, bool soft) {
        if (startsWithSoftBreak(block) == soft)
            return;
        edit();
        QTextBlockFormat format = block.blockFormat();
        if (soft)
            format.setProperty(SoftBreakBefore, true);
        else
            format.clearProperty(SoftBreakBefore);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    };
    if (const QTextBlock start = document.findBlock(from); startMark && start.position() == from)
        mark(start, *startMark);
    // The text begins a line, never continues one.
    mark(document.begin(), false);
    // The stretch and the block after it, which may begin a piece the change left short. (A
    // cursor placed outside an edit block would lay out its block, however long.)
    const QTextBlock after = document.findBlock(from + added).next();
    int end = after.isValid() ? after.position() : document.characterCount();
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= end;) {
        if (startsWithSoftBreak(block) && fitsWithPieceBefore(block)) {
            edit();
            const int seam = block.position() - 1;
            // Joined to an empty block, the piece would keep its own mark there.
            const bool continuesBefore = startsWithSoftBreak(block.previous());
            cursor.setPosition(seam);
            cursor.deleteChar();
            --end;
            block = document.findBlock(seam); // the joined block, checked again
            mark(block, continuesBefore);
            continue;
        }
        if (overLimit(block)) {
            edit();
            const int start = block.position();
            const int length = block.length();
            const qsizetype seams = cutIntoPieces(cursor, block);
            end += int(seams);
            block = document.findBlock(start + length + int(seams)); // past the new pieces
            continue;
        }
        block = block.next();
    }
    if (editing)
        cursor.endEditBlock();
    return editing;
}

// Whether every piece of the text is within its limits with a seam only where a line needs one:
// what keepPieces leaves.
bool piecesKept(const QTextDocument& document)
{
    if (startsWithSoftBreak(document.begin()))
        return false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if ((startsWithSoftBreak(block) && fitsWithPieceBefore(block)) || overLimit(block))
            return false;
    }
    return true;
}

} // namespace

// The editor's layout, which keeps the pieces before it lays out a change: an over-long block
// is never laid out.
class PieceLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // Where the editor's selection (or cursor) begins at the start of a block, that block's seam
    // mark: what a removal from there must leave the remaining block.
    void setSelectionStart(int position, bool soft)
    {
        m_selectionStart = position;
        m_selectionStartSoft = soft;
    }

    // Undo and redo: a key that cut or joined pieces is two steps on the document's stack, its
    // own and the pieces'. While held, the changes are neither kept nor laid out, so that undo
    // and redo can take both steps; release() lays out all that changed, once.
    void hold()
    {
        m_held = true;
        m_heldFrom = -1;
        m_heldEnd = -1;
    }
    void release()
    {
        m_held = false;
        if (m_heldFrom >= 0)
            documentChanged(m_heldFrom, 0, m_heldEnd - m_heldFrom);
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        if (m_held) {
            // No block keeps lines of the text it had: a cursor placed meanwhile lays out its
            // block afresh.
            const QTextBlock last = document()->findBlock(from + added);
            for (QTextBlock block = document()->findBlock(from); block.isValid();
                 block = block.next()) {
                block.clearLayout();
                if (block == last)
                    break;
            }
            // The changed stretch so far, in the positions of the text as it is now.
            if (m_heldFrom < 0) {
                m_heldFrom = from;
                m_heldEnd = from + added;
            } else {
                if (m_heldEnd >= from + removed)
                    m_heldEnd += added - removed;
                else if (m_heldEnd > from)
                    m_heldEnd = from + added;
                m_heldFrom = std::min(m_heldFrom, from);
                m_heldEnd = std::max(m_heldEnd, from + added);
            }
            return;
        }
        if (!m_keeping) {
            m_keeping = true;
            std::optional<bool> startMark;
            if (removed > 0 && from == m_selectionStart)
                startMark = m_selectionStartSoft;
            const bool edited = keepPieces(*document(), from, added, startMark);
            m_keeping = false;
            // The edit's end told the layout about the whole change, its own and this one.
            if (edited)
                return;
        }
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }

private:
    bool m_keeping = false;
    bool m_held = false;
    int m_heldFrom = -1;
    int m_heldEnd = -1;
    int m_selectionStart = -1;
    bool m_selectionStartSoft = false;
};

RecordTextEdit::RecordTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    auto* document = new QTextDocument(this);
    m_layout = new PieceLayout(document);
    document->setDocumentLayout(m_layout);
    setDocument(document);
    // Whatever removes the selection (keys, cut, an input method, the pop-up menu, a drop) then
    // leaves the line as it began.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &RecordTextEdit::noteSelectionStart);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RecordTextEdit::noteSelectionStart);
    // A run longer than a line wraps inside itself alone.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &RecordTextEdit::markInView);
}

void RecordTextEdit::setRecordText(const QString& text)
{
    // QPlainTextEdit::setPlainText selects the whole document before its edit ends, which lays
    // out the first line uncut: half a second for a 2 MiB line on a real display. Inserted in an
    // edit block of its own, the text is cut into pieces before any block is laid out.
    clearMatches();
    setPlainText(QString()); // the cursor, the view and the undo history start again
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    // The text goes in after a character that the editor's cursor stays before and that is then
    // taken away: a cursor carried to the end would lay out the last pieces and, moved back, the
    // pieces on its way.
    QTextCursor insertion(doc);
    insertion.insertText(QStringLiteral("x"));
    setTextCursor(QTextCursor(doc));
    insertion.beginEditBlock();
    insertion.insertText(text);
    insertion.setPosition(0);
    insertion.setPosition(1, QTextCursor::KeepAnchor); // deleteChar() would lay out the line
    insertion.removeSelectedText();
    insertion.endEditBlock();
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
}

void RecordTextEdit::showMatches(const QList<TextRange>& matches)
{
    const MatchColours colours = matchColours(palette());
    m_markFormat = QTextCharFormat();
    m_markFormat.setBackground(colours.fill);
    m_markFormat.setForeground(colours.text);
    // Positions of the record text stand in the document after the seams before them; a
    // match across a seam is marked on each side of it, the seam left out.
    m_marked.clear();
    QTextBlock block = document()->begin();
    qsizetype blockStart = 0; // where block begins in the record text
    const auto nextStart = [&] {
        const QTextBlock next = block.next();
        return blockStart + block.length() - (startsWithSoftBreak(next) ? 1 : 0);
    };
    for (const TextRange& match : matches) {
        qsizetype from = match.start;
        const qsizetype to = match.start + match.length;
        while (from < to) {
            while (block.next().isValid() && from >= nextStart()) {
                blockStart = nextStart();
                block = block.next();
            }
            const qsizetype blockEnd = blockStart + block.length() - 1;
            const qsizetype end = std::min(to, blockEnd);
            if (end > from)
                m_marked.append({block.position() + int(from - blockStart),
                                 block.position() + int(end - blockStart)});
            if (!block.next().isValid())
                break;
            from = std::max(end, nextStart());
        }
    }
    if (m_marked.isEmpty()) {
        clearMatches();
        return;
    }
    // The first match shown, in the middle of the view when it lies beyond the first page.
    QTextCursor first(document());
    first.setPosition(m_marked.first().first);
    const int top = verticalScrollBar()->value();
    setTextCursor(first);
    if (verticalScrollBar()->value() != top || !viewport()->rect().contains(cursorRect()))
        centerCursor();
    markInView();
}

void RecordTextEdit::markInView()
{
    if (m_marked.isEmpty())
        return;
    // A screenful of characters either side: what a scroll brings in is marked before it shows.
    const int start = cursorForPosition(QPoint(0, 0)).position();
    const int end = cursorForPosition(QPoint(viewport()->width(), viewport()->height())).position();
    const int slack = std::max(2000, end - start);
    const auto from = std::lower_bound(
        m_marked.cbegin(), m_marked.cend(), start - slack,
        [](const std::pair<int, int>& mark, int position) { return mark.second <= position; });
    QList<QTextEdit::ExtraSelection> marks;
    for (auto mark = from; mark != m_marked.cend() && mark->first < end + slack; ++mark) {
        QTextCursor cursor(document());
        cursor.setPosition(mark->first);
        cursor.setPosition(mark->second, QTextCursor::KeepAnchor);
        marks.append({cursor, m_markFormat});
    }
    setExtraSelections(marks);
}

void RecordTextEdit::clearMatches()
{
    m_marked.clear();
    if (!extraSelections().isEmpty())
        setExtraSelections({});
}

void RecordTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    markInView(); // the lines wrap anew
}

void RecordTextEdit::noteSelectionStart()
{
    const int start = textCursor().selectionStart();
    const QTextBlock block = document()->findBlock(start);
    if (block.position() == start)
        m_layout->setSelectionStart(start, startsWithSoftBreak(block));
    else
        m_layout->setSelectionStart(-1, false);
}

QString RecordTextEdit::shownText() const
{
    // The raw text keeps non-breaking spaces and line separators; blocks end in U+2029.
    return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QString RecordTextEdit::recordText() const
{
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size());
    qsizetype from = 0;
    for (QTextBlock block = document()->begin().next(); block.isValid(); block = block.next()) {
        if (!startsWithSoftBreak(block))
            continue;
        const qsizetype softBreak = block.position() - 1;
        text += QStringView(raw).sliced(from, softBreak - from);
        from = softBreak + 1;
    }
    text += QStringView(raw).sliced(from);
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void RecordTextEdit::editMakingBlocks(const std::function<QTextCursor()>& edit)
{
    QTextCursor group = textCursor();
    group.beginEditBlock(); // one step to undo, together with the marks and the pieces
    const int first = document()->findBlock(group.selectionStart()).blockNumber();
    const int last = edit().blockNumber();
    // A new block takes the format of the block it was split from.
    for (int number = first + 1; number <= last; ++number) {
        const QTextBlock block = document()->findBlockByNumber(number);
        if (startsWithSoftBreak(block)) {
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(SoftBreakBefore);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    group.endEditBlock();
}

void RecordTextEdit::undoOrRedo(bool redo)
{
    QTextDocument* doc = document();
    QTextCursor cursor = textCursor();
    m_layout->hold();
    // Until the pieces are as the editor keeps them: the steps of one key go together.
    do {
        if (redo)
            doc->redo(&cursor);
        else
            doc->undo(&cursor);
    } while (!piecesKept(*doc) && (redo ? doc->isRedoAvailable() : doc->isUndoAvailable()));
    m_layout->release();
    setTextCursor(cursor);
}

void RecordTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions()) {
        const bool redo = action->objectName() == QLatin1String("edit-redo");
        if (redo || action->objectName() == QLatin1String("edit-undo")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this, redo] { undoOrRedo(redo); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RecordTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        emit escapePressed();
    if (!isReadOnly() &&
        (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
        undoOrRedo(event->matches(QKeySequence::Redo));
        return;
    }
    if (moveByWordAcrossSeams(event))
        return;
    crossSeamFor(event);
    // Shift+Enter would insert a line separator, which the record's lines do not know: it
    // breaks the line as Enter does.
    const bool lineBreak = event->matches(QKeySequence::InsertLineSeparator);
    if ((lineBreak || event->matches(QKeySequence::InsertParagraphSeparator)) && !isReadOnly()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        editMakingBlocks([&] {
            QPlainTextEdit::keyPressEvent(lineBreak ? &enter : event);
            return textCursor();
        });
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

bool RecordTextEdit::moveByWordAcrossSeams(QKeyEvent* event)
{
    struct WordKey {
        QKeySequence::StandardKey key;
        bool forward;
        bool selects;
        bool deletes;
    };
    static constexpr WordKey WordKeys[] = {
        {QKeySequence::MoveToNextWord, true, false, false},
        {QKeySequence::SelectNextWord, true, true, false},
        {QKeySequence::DeleteEndOfWord, true, true, true},
        {QKeySequence::MoveToPreviousWord, false, false, false},
        {QKeySequence::SelectPreviousWord, false, true, false},
        {QKeySequence::DeleteStartOfWord, false, true, true},
    };
    const auto word = std::find_if(std::begin(WordKeys), std::end(WordKeys),
                                   [event](const WordKey& w) { return event->matches(w.key); });
    QTextCursor cursor = textCursor();
    if (word == std::end(WordKeys) || (word->deletes && (cursor.hasSelection() || isReadOnly())))
        return false;
    const QTextBlock block = cursor.block();
    if (!startsWithSoftBreak(block) && !startsWithSoftBreak(block.next()))
        return false; // a line in one piece
    const QTextDocument* doc = document();
    // A seam inside a run without a blank is inside a word: the move goes on past it.
    const auto cutsWord = [doc](int seam) {
        return !isBlank(doc->characterAt(seam - 1)) && !isBlank(doc->characterAt(seam + 1));
    };
    const auto atSoftEnd = [](const QTextCursor& c) {
        return c.atBlockEnd() && startsWithSoftBreak(c.block().next());
    };
    const auto atSoftStart = [](const QTextCursor& c) {
        return c.atBlockStart() && startsWithSoftBreak(c.block());
    };
    const auto mode = word->selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (word->forward) {
        if (atSoftEnd(cursor))
            cursor.movePosition(QTextCursor::NextCharacter, mode);
        cursor.movePosition(QTextCursor::NextWord, mode);
        while (atSoftEnd(cursor) && cutsWord(cursor.position())) {
            cursor.movePosition(QTextCursor::NextCharacter, mode);
            cursor.movePosition(QTextCursor::NextWord, mode);
        }
    } else {
        if (atSoftStart(cursor))
            cursor.movePosition(QTextCursor::PreviousCharacter, mode);
        cursor.movePosition(QTextCursor::PreviousWord, mode);
        while (atSoftStart(cursor) && cursor.position() > 0 && cutsWord(cursor.position() - 1)) {
            cursor.movePosition(QTextCursor::PreviousCharacter, mode);
            cursor.movePosition(QTextCursor::PreviousWord, mode);
        }
    }
    if (word->deletes) {
        setTextCursor(cursor); // so that the layout knows where the removal begins
        cursor.removeSelectedText();
    }
    setTextCursor(cursor);
    return true;
}

void RecordTextEdit::crossSeamFor(QKeyEvent* event)
{
    // The end of a piece and the start of the next are one place in the line. A key that goes
    // left or deletes backwards works from the end of the piece before; a key that goes right,
    // up or down, deletes forwards or types works from the start of the next piece, where a
    // wrapped line shows that place.
    QTextCursor cursor = textCursor();
    const int key = event->key();
    // Shift+Backspace deletes as Backspace does; Shift+Delete cuts a selection, none it makes.
    const bool selecting = (event->modifiers() & Qt::ShiftModifier) && key != Qt::Key_Backspace &&
                           key != Qt::Key_Delete;
    if (cursor.hasSelection() && !selecting)
        return; // the key acts on the selection
    const bool leftward = key == Qt::Key_Left || key == Qt::Key_Backspace;
    const bool rightward = key == Qt::Key_Right || key == Qt::Key_Delete || key == Qt::Key_Up ||
                           key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
                           key == Qt::Key_Return || key == Qt::Key_Enter ||
                           (!event->text().isEmpty() && event->text().at(0).isPrint());
    const auto mode = selecting ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (leftward && cursor.atBlockStart() && startsWithSoftBreak(cursor.block()))
        cursor.movePosition(QTextCursor::PreviousCharacter, mode);
    else if (rightward && cursor.atBlockEnd() && startsWithSoftBreak(cursor.block().next()))
        cursor.movePosition(QTextCursor::NextCharacter, mode);
    else
        return;
    setTextCursor(cursor);
}

void RecordTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A committed line break begins a line of the user's, as Enter does.
    const QString& commit = event->commitString();
    if (!isReadOnly() && (commit.contains(u'\n') || commit.contains(QChar::ParagraphSeparator) ||
                          commit.contains(QChar::LineSeparator))) {
        editMakingBlocks([&] {
            QPlainTextEdit::inputMethodEvent(event);
            return textCursor();
        });
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

QMimeData* RecordTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The seams inside the selection, from the last: they are no part of the text.
    QList<int> softBreaks;
    for (QTextBlock block = document()->findBlock(start).next();
         block.isValid() && block.position() <= end; block = block.next()) {
        if (startsWithSoftBreak(block))
            softBreaks.prepend(block.position() - 1 - start);
    }
    if (softBreaks.isEmpty())
        return QPlainTextEdit::createMimeDataFromSelection();
    QString text = cursor.selection().toRawText();
    for (const int softBreak : std::as_const(softBreaks))
        text.remove(softBreak, 1);
    // As the plain text of a selection has it.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void RecordTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    // A pasted line separator breaks the line, as a paragraph separator does.
    const QString text = source->text().replace(QChar::LineSeparator, u'\n');
    // Inserted here rather than by the base class, which shows the cursor before the edit ends:
    // that would lay out a pasted long line whole before it is cut into pieces.
    QTextCursor pasted = textCursor();
    editMakingBlocks([&] {
        pasted.insertText(text);
        return pasted;
    });
    setTextCursor(pasted);
}
