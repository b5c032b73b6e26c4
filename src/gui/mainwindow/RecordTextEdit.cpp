#include "mainwindow/RecordTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <functional>

namespace {

// Set on a block that continues the line of the block before it.
constexpr int SoftBreakBefore = QTextFormat::UserProperty + 1;

bool startsWithSoftBreak(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(SoftBreakBefore);
}

bool hasLongUnbrokenRun(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > 2000)
            return true;
    }
    return false;
}

// Where a piece of a long line that begins at start ends: after the last blank of its second
// half, so that the break falls between words, or else at its full length.
qsizetype pieceEnd(const QString& text, qsizetype start)
{
    const qsizetype limit = start + RecordTextEdit::MaxBlockLength;
    for (qsizetype i = limit - 1; i > start + RecordTextEdit::MaxBlockLength / 2; --i) {
        if (text[i] == u' ' || text[i] == u'\t')
            return i + 1;
    }
    // Never between the two halves of a character beyond the Basic Multilingual Plane.
    return text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

RecordTextEdit::RecordTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void RecordTextEdit::setRecordText(const QString& text)
{
    // Wrapping a very long run without a blank at word boundaries takes the layout minutes;
    // such a text is wrapped anywhere instead.
    setWordWrapMode(hasLongUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The editor's text has LF line ends only, so each character is one document position.
    QString shown;
    QList<qsizetype> softBreaks; // positions of the breaks in shown
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        qsizetype start = lineStart;
        while (lineEnd - start > MaxBlockLength) {
            const qsizetype end = pieceEnd(text, start);
            shown += QStringView(text).sliced(start, end - start);
            softBreaks.append(shown.size());
            shown += u'\n';
            start = end;
        }
        shown += QStringView(text).sliced(start, lineEnd - start);
        if (lineEnd < text.size())
            shown += u'\n';
        lineStart = lineEnd + 1;
    }
    if (softBreaks.isEmpty()) {
        setPlainText(text);
        return;
    }
    setPlainText(shown);
    QTextDocument* doc = document();
    // Marking the pieces is no edit the user could undo.
    doc->setUndoRedoEnabled(false);
    QTextBlockFormat soft;
    soft.setProperty(SoftBreakBefore, true);
    for (const qsizetype position : std::as_const(softBreaks))
        QTextCursor(doc->findBlock(int(position) + 1)).mergeBlockFormat(soft);
    doc->setUndoRedoEnabled(true);
}

QString RecordTextEdit::recordText() const
{
    // The raw text keeps non-breaking spaces and line separators; blocks end in U+2029.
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

void RecordTextEdit::editMakingBlocks(const std::function<void()>& edit)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock(); // one step to undo, together with the marks
    const int first = document()->findBlock(cursor.selectionStart()).blockNumber();
    edit();
    const int last = textCursor().blockNumber();
    // A new block takes the format of the block it was split from.
    for (int number = first + 1; number <= last; ++number) {
        const QTextBlock block = document()->findBlockByNumber(number);
        if (startsWithSoftBreak(block)) {
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(SoftBreakBefore);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

void RecordTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (stepOverSoftBreak(event))
        return;
    // Shift+Enter would insert a line separator, which the record's lines do not know: it
    // breaks the line as Enter does.
    const bool lineBreak = event->matches(QKeySequence::InsertLineSeparator);
    if ((lineBreak || event->matches(QKeySequence::InsertParagraphSeparator)) && !isReadOnly()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        editMakingBlocks([&] { QPlainTextEdit::keyPressEvent(lineBreak ? &enter : event); });
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

bool RecordTextEdit::stepOverSoftBreak(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const bool atSoftEnd = cursor.atBlockEnd() && startsWithSoftBreak(block.next());
    const bool atSoftStart = cursor.atBlockStart() && startsWithSoftBreak(block);
    const auto mode =
        modifiers == Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    switch (event->key()) {
    case Qt::Key_Right:
        if (!atSoftEnd)
            return false;
        cursor.movePosition(QTextCursor::NextCharacter, mode, 2);
        break;
    case Qt::Key_Left:
        if (!atSoftStart)
            return false;
        cursor.movePosition(QTextCursor::PreviousCharacter, mode, 2);
        break;
    case Qt::Key_Backspace:
        if (!atSoftStart || cursor.hasSelection() || isReadOnly())
            return false;
        cursor.beginEditBlock();
        cursor.deletePreviousChar(); // the soft break
        cursor.deletePreviousChar();
        cursor.endEditBlock();
        break;
    case Qt::Key_Delete:
        if (!atSoftEnd || cursor.hasSelection() || isReadOnly() || modifiers != Qt::NoModifier)
            return false;
        cursor.beginEditBlock();
        cursor.deleteChar(); // the soft break
        cursor.deleteChar();
        cursor.endEditBlock();
        break;
    default:
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QMimeData* RecordTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The soft breaks inside the selection, from the last: they are no part of the text.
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
    // A pasted line separator breaks the line, as a paragraph separator does.
    if (source && source->hasText() && source->text().contains(QChar::LineSeparator)) {
        QMimeData lines;
        lines.setText(source->text().replace(QChar::LineSeparator, u'\n'));
        editMakingBlocks([&] { QPlainTextEdit::insertFromMimeData(&lines); });
        return;
    }
    editMakingBlocks([&] { QPlainTextEdit::insertFromMimeData(source); });
}
