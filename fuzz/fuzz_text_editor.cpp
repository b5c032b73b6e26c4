// The record text editor driven by the edits that the input spells — typing with and without
// blanks, sentence ends and line breaks, runs near both limits, deleting ranges, the delete and
// word keys with Ctrl and Shift, paste, cut, an input method's commits, undo, redo, the cursor
// put at line starts, ends and seams — beside a plain editor that holds every line in one piece
// and takes the same edits. After every step the two texts are the same, no piece is over its
// limits, undo and redo bring back what the other took, and at the end undo back to the start
// gives the first text.
#include "mainwindow/RecordTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SeamMark = QTextFormat::UserProperty + 1;

bool continues(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().boolProperty(SeamMark);
}

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    int next(int range) { return at < size ? data[at++] % range : 0; }
};

// Text of length characters of one kind: words with sentence ends, a run without a blank, or
// short lines.
QString filler(int kind, int length)
{
    QString text;
    const char* words[] = {"žluťoučký", "kůň", "úpěl.", "ódy", "v", "Brně!"};
    for (int i = 0; text.size() < length; ++i) {
        if (kind == 0)
            text += QString::fromUtf8(words[i % 6]) + u' ';
        else if (kind == 1)
            text += u'x';
        else
            text += (i % 7 == 6) ? QStringLiteral("\n") : QStringLiteral("ab ");
    }
    return text.left(length);
}

// The position in the editor of text position at; after the seam when before is false.
int editorPosition(const QTextDocument& document, int at, bool before)
{
    int seams = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        seams += continues(block);
        const int start = block.position() - seams; // in the text
        const int end = start + block.length() - 1;
        const bool seamAfter = continues(block.next());
        if (at <= end && (at < end || !seamAfter || before))
            return block.position() + (at - start);
    }
    return document.characterCount() - 1;
}

// The text position of the editor's position at.
int textPosition(const QTextDocument& document, int at)
{
    int seams = 0;
    for (QTextBlock block = document.begin(); block.isValid() && block.position() <= at;
         block = block.next())
        seams += continues(block);
    return at - seams;
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void fail(const char* what, const QString& ours, const QString& plain)
{
    std::fprintf(stderr, "%s\n ours  (%lld): %s\n plain (%lld): %s\n", what,
                 static_cast<long long>(ours.size()), qPrintable(ours.left(200)),
                 static_cast<long long>(plain.size()), qPrintable(plain.left(200)));
    std::abort();
}

void check(const RecordTextEdit& ours, const QPlainTextEdit& plain, const char* step)
{
    const QString text = ours.recordText();
    if (text != plain.toPlainText())
        fail(step, text, plain.toPlainText());
    const QTextDocument& document = *ours.document();
    if (continues(document.begin()))
        fail("the text begins with a seam", text, {});
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > RecordTextEdit::MaxBlockLength)
            fail("a piece over the limit", text, {});
        if ((continues(block) || continues(block.next())) && block.length() == 1)
            fail("an empty piece", text, {});
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the process ends without tearing the platform down.
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    const int limits[] = {RecordTextEdit::MaxRunLength, RecordTextEdit::MaxBlockLength};
    // A first text: a long line near a limit, between two short lines.
    const int kind = in.next(3);
    const int length = limits[in.next(2)] + in.next(5) - 2;
    const QString first =
        QStringLiteral("první řádek\n") + filler(kind, length) + QStringLiteral("\nposlední");

    RecordTextEdit ours;
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    ours.setRecordText(first);
    plain.setPlainText(first);
    ours.resize(400, 300);

    struct Key {
        int code;
        Qt::KeyboardModifiers modifiers;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Key keys[] = {
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Backspace, ctrl},
        {Qt::Key_Delete, ctrl},
        {Qt::Key_Backspace, shift},
        {Qt::Key_Delete, shift},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Left, ctrl},
        {Qt::Key_Right, ctrl},
        {Qt::Key_Left, ctrl | shift},
        {Qt::Key_Right, ctrl | shift},
        {Qt::Key_Left, shift},
        {Qt::Key_Right, shift},
        {Qt::Key_Return, {}},
        {Qt::Key_Z, ctrl},
        {Qt::Key_Z, ctrl | shift},
        {Qt::Key_X, ctrl},
        {Qt::Key_C, ctrl},
        {Qt::Key_V, ctrl},
    };
    for (int step = 0; step < 40 && !in.done(); ++step) {
        const int op = in.next(6);
        if (op == 0) { // typing
            const char* kinds[] = {"a", " ", ". ", "\n", "ž"};
            const int count = 1 + in.next(4);
            for (int i = 0; i < count; ++i) {
                const QString typed = QString::fromUtf8(kinds[in.next(5)]);
                for (QWidget* editor :
                     {static_cast<QWidget*>(&ours), static_cast<QWidget*>(&plain)})
                    for (QChar ch : typed)
                        key(editor, ch == u'\n' ? Qt::Key_Return : Qt::Key_unknown, {},
                            ch == u'\n' ? QStringLiteral("\r") : QString(ch));
            }
        } else if (op == 1) { // a key
            const Key& k = keys[in.next(int(std::size(keys)))];
            if (k.code != Qt::Key_Z) {
                key(&ours, k.code, k.modifiers);
                key(&plain, k.code, k.modifiers);
            } else {
                // Undo and redo: how Qt groups steps is its own (a plain editor merges typing
                // into a paste before it), so ours is checked against itself: what one takes
                // back the other brings again. The plain editor then goes on from that text.
                const QString before = ours.recordText();
                key(&ours, k.code, k.modifiers);
                const QString after = ours.recordText();
                if (after != before) {
                    key(&ours, Qt::Key_Z, k.modifiers ^ shift);
                    if (ours.recordText() != before)
                        fail("undo or redo taken back", ours.recordText(), before);
                    key(&ours, Qt::Key_Z, k.modifiers);
                    if (ours.recordText() != after)
                        fail("undo or redo done again", ours.recordText(), after);
                }
                plain.setPlainText(after);
                const QTextCursor at = ours.textCursor();
                QTextCursor same = plain.textCursor();
                same.setPosition(textPosition(*ours.document(), at.anchor()));
                same.setPosition(textPosition(*ours.document(), at.position()),
                                 QTextCursor::KeepAnchor);
                plain.setTextCursor(same);
            }
        } else if (op == 2) { // the cursor, or a selection, put somewhere
            const QString text = plain.toPlainText();
            const int where = in.next(4);
            int at = 0;
            if (where == 0) { // next to a seam
                QTextBlock block = ours.document()->begin();
                int seams = 0;
                for (int skip = in.next(8); block.isValid(); block = block.next()) {
                    seams += continues(block);
                    if (continues(block) && skip-- == 0)
                        break;
                }
                at = block.isValid() ? block.position() - seams + in.next(5) - 2 : 0;
            } else if (where == 1) { // a line start or end
                const int lines = int(text.count(u'\n')) + 1;
                int line = in.next(lines);
                at = 0;
                while (line-- > 0)
                    at = int(text.indexOf(u'\n', at)) + 1;
                if (in.next(2))
                    at = text.indexOf(u'\n', at) < 0 ? int(text.size())
                                                     : int(text.indexOf(u'\n', at));
            } else {
                at = int((quint64(in.next(256)) * 256 + in.next(256)) % quint64(text.size() + 1));
            }
            at = qBound(0, at, int(text.size()));
            const bool before = in.next(2);
            const bool selecting = in.next(2);
            QTextCursor plainCursor = plain.textCursor();
            QTextCursor ourCursor = ours.textCursor();
            const auto mode = selecting ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
            plainCursor.setPosition(at, mode);
            ourCursor.setPosition(editorPosition(*ours.document(), at, before), mode);
            plain.setTextCursor(plainCursor);
            ours.setTextCursor(ourCursor);
        } else if (op == 3) { // a paste of a run near a limit, or of lines
            const int run = limits[in.next(2)] + in.next(5) - 2;
            QApplication::clipboard()->setText(in.next(2) ? filler(in.next(3), run)
                                                          : QStringLiteral("vložený\nřádek"));
            key(&ours, Qt::Key_V, ctrl);
            key(&plain, Qt::Key_V, ctrl);
        } else if (op == 4) { // an input method's commit
            const char* commits[] = {"A\nB", "ž", "slovo ", "\n"};
            const QString commit = QString::fromUtf8(commits[in.next(4)]);
            for (QWidget* editor : {static_cast<QWidget*>(&ours), static_cast<QWidget*>(&plain)}) {
                QInputMethodEvent event;
                event.setCommitString(commit);
                QApplication::sendEvent(editor, &event);
            }
        } else { // select all, sometimes
            if (in.next(4) == 0) {
                key(&ours, Qt::Key_A, ctrl);
                key(&plain, Qt::Key_A, ctrl);
            }
        }
        check(ours, plain, "after a step");
    }
    // Undo back to the start.
    for (int i = 0; i < 200 && ours.document()->isUndoAvailable(); ++i)
        key(&ours, Qt::Key_Z, ctrl);
    if (ours.recordText() != first)
        fail("undone to the start", ours.recordText(), first);
    return 0;
}
