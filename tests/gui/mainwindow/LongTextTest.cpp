// Texts with lines longer than the editor holds in one piece, edited through the real window with
// key events and read back from what the save wrote: at a seam every key works as inside a line.
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/TForm1.h"
#include "print/PageLayout.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A line of Czech sentences of about length characters.
QString sentences(qsizetype length)
{
    const char* words[] = {"Příliš", "žluťoučký", "kůň", "úpěl", "ďábelské", "ódy", "v", "Brně"};
    QString line;
    for (int i = 0; line.size() < length; ++i)
        line += QString::fromUtf8(words[i % 8]) +
                (i % 8 == 7 ? QStringLiteral(". ") : QStringLiteral(" "));
    return line;
}

// One key as the test presses it: a key with modifiers, or text typed (one event a character).
struct Key {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* typed = nullptr;
};
Key typed(const char* text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

void press(QWidget* target, const QVector<Key>& keys)
{
    for (const Key& k : keys) {
        if (k.typed) {
            for (QChar ch : QString::fromUtf8(k.typed))
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), {});
        } else {
            QTest::keyClick(target, k.key, k.modifiers);
        }
        QApplication::processEvents();
    }
}

class LongTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    TForm1& w() { return folder.window(); }
    RecordTextEdit* memo() { return w().findChild<RecordTextEdit*>("Memo1"); }

    // Opens the record r with text, as it lies in its archive.
    void open(const QString& text)
    {
        folder.addRecord(QStringLiteral("r"), {}, text);
        reopen();
    }
    // Opens the record r again as the archive lies; the edits of the last opening not saved.
    void reopen()
    {
        dropEdits(w());
        w().rereadRecordList();
        w().findChild<RecordList*>("List")->selectRow(0);
        w().ListDblClick();
        ASSERT_TRUE(w().state().RecordLoaded);
    }
    static QString textOf(const Members& archive)
    {
        for (const auto& [name, bytes] : archive) {
            if (name == QStringLiteral("r.txt"))
                return QString(QStringDecoder("windows-1250").decode(bytes)).replace("\r\n", "\n");
        }
        ADD_FAILURE() << "no text member";
        return {};
    }
    QString savedText()
    {
        QTest::keyClick(memo(), Qt::Key_S, Qt::ControlModifier);
        return textOf(readZipWithPython(folder.files() + "r.vmz"));
    }
    // Every block of the editor within its limits, and no piece of a line empty.
    void expectPiecesWithinLimits()
    {
        // The mark of a block that continues the line before it.
        const auto continues = [](const QTextBlock& block) {
            return block.isValid() &&
                   block.blockFormat().boolProperty(QTextFormat::UserProperty + 1);
        };
        for (QTextBlock block = memo()->document()->begin(); block.isValid();
             block = block.next()) {
            ASSERT_LE(block.length() - 1, RecordTextEdit::MaxBlockLength);
            if (continues(block) || continues(block.next())) {
                ASSERT_GT(block.length(), 1) << "an empty piece";
            }
        }
        ASSERT_FALSE(continues(memo()->document()->begin()));
    }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

// Each case starts at the first seam, on either side of it; what the save wrote must equal what a
// plain editor holding the line in one piece makes of the same keys at the same place.
TEST_F(LongTextTest, AtASeamEveryKeyWorksAsInsideTheLine)
{
    using K = Key;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct {
        const char* what;
        QVector<Key> keys;
    } cases[] = {
        {"nothing", {}},
        {"typed", {typed("Xž")}},
        {"Backspace", {K{Qt::Key_Backspace}, typed("b")}},
        {"Delete", {K{Qt::Key_Delete}, typed("d")}},
        {"Left, Right", {K{Qt::Key_Left}, typed("l"), K{Qt::Key_Right}, typed("r")}},
        {"Ctrl+Left", {K{Qt::Key_Left, ctrl}, typed("Y")}},
        {"Ctrl+Right", {K{Qt::Key_Right, ctrl}, typed("Y")}},
        {"Ctrl+Backspace", {K{Qt::Key_Backspace, ctrl}, typed("Y")}},
        {"Ctrl+Delete", {K{Qt::Key_Delete, ctrl}, typed("Y")}},
        {"Shift+Ctrl+Right replaced", {K{Qt::Key_Right, ctrl | shift}, typed("Z")}},
        {"Shift+Ctrl+Left deleted", {K{Qt::Key_Left, ctrl | shift}, K{Qt::Key_Delete}}},
        {"selected over, copied, pasted",
         {K{Qt::Key_Left}, K{Qt::Key_Left}, K{Qt::Key_Right, shift}, K{Qt::Key_Right, shift},
          K{Qt::Key_Right, shift}, K{Qt::Key_Right, shift}, K{Qt::Key_C, ctrl}, K{Qt::Key_Right},
          K{Qt::Key_V, ctrl}}},
        {"pasted lines", {K{Qt::Key_V, ctrl}}},
        {"Enter", {K{Qt::Key_Return}, typed("e")}},
        {"Enter undone", {K{Qt::Key_Return}, K{Qt::Key_Z, ctrl}, typed("u")}},
        {"typed, undone, redone", {typed("abc"), K{Qt::Key_Z, ctrl}, K{Qt::Key_Z, ctrl | shift}}},
    };
    const struct {
        const char* what;
        QString line;
    } lines[] = {
        {"sentences", sentences(RecordTextEdit::MaxBlockLength * 2 + 100)},
        {"a run without a blank", QStringLiteral("úvod ") + QString(40000, u'x')},
    };
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap); // the line is laid out whole
    const QString archive = folder.files() + "r.vmz";
    struct Result {
        std::string what;
        QString path;
        QString expected;
    };
    QVector<Result> results;
    for (const auto& line : lines) {
        const QString text = line.line + QStringLiteral("\ndruhý řádek");
        folder.addRecord(QStringLiteral("r"), {}, text);
        const QString original = folder.path() + "/original.vmz";
        QFile::remove(original);
        ASSERT_TRUE(QFile::copy(archive, original));
        for (const bool fromPieceBefore : {false, true}) {
            for (const auto& c : cases) {
                const std::string what = std::string(line.what) + ", " + c.what +
                                         (fromPieceBefore ? ", from the end of the piece before"
                                                          : ", from the start of the piece after");
                SCOPED_TRACE(what);
                QFile::remove(archive);
                ASSERT_TRUE(QFile::copy(original, archive));
                QApplication::clipboard()->setText(QStringLiteral("vložený\nřádek"));
                reopen();
                QTextCursor cursor(memo()->document()->findBlockByNumber(1));
                ASSERT_TRUE(cursor.block().isValid());
                const int seam = cursor.position() - 1; // in the text, the seam is no character
                ASSERT_LT(seam, line.line.size());
                if (fromPieceBefore)
                    cursor.movePosition(QTextCursor::PreviousCharacter);
                memo()->setFocus();
                memo()->setTextCursor(cursor);
                press(memo(), c.keys);
                expectPiecesWithinLimits();
                QTest::keyClick(memo(), Qt::Key_S, Qt::ControlModifier);
                const QString saved =
                    folder.path() + QStringLiteral("/saved-%1.vmz").arg(results.size());
                ASSERT_TRUE(QFile::copy(archive, saved));

                QApplication::clipboard()->setText(QStringLiteral("vložený\nřádek"));
                plain.setPlainText(text);
                QTextCursor at(plain.document());
                at.setPosition(seam);
                plain.setTextCursor(at);
                plain.setFocus();
                press(&plain, c.keys);
                results.append({what, saved, plain.toPlainText()});
            }
        }
    }
    QStringList paths;
    for (const Result& result : results)
        paths.append(result.path);
    const QVector<Members> archives = readZipsWithPython(paths);
    ASSERT_EQ(archives.size(), results.size());
    for (int i = 0; i < results.size(); ++i)
        EXPECT_EQ(textOf(archives[i]), results[i].expected) << results[i].what;
}

// No seam in a paragraph a person types, however it got into the editor; a seam in a longer one
// falls after a sentence, and the printed page breaks its lines where the editor does.
TEST_F(LongTextTest, ParagraphsUnderTheLimitShowNoLineEndThatIsNotInTheText)
{
    const QString text = sentences(5000) + u'\n' + sentences(RecordTextEdit::MaxBlockLength - 10) +
                         QStringLiteral("\n\nkonec");
    open(text);
    EXPECT_EQ(memo()->blockCount(), text.count(u'\n') + 1) << "opened";

    // Joined with the next line by Delete and split again by Enter; pasted whole.
    QTextCursor cursor(memo()->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    memo()->setFocus();
    memo()->setTextCursor(cursor);
    press(memo(), {Key{Qt::Key_Delete}, Key{Qt::Key_Return}});
    EXPECT_EQ(memo()->blockCount(), text.count(u'\n') + 1) << "joined and split";
    QApplication::clipboard()->setText(text);
    press(memo(), {Key{Qt::Key_A, Qt::ControlModifier}, Key{Qt::Key_V, Qt::ControlModifier}});
    EXPECT_EQ(memo()->blockCount(), text.count(u'\n') + 1) << "pasted";
    EXPECT_EQ(savedText(), text);
    // Undone and done again: the pieces come back with the text.
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    press(memo(), {Key{Qt::Key_Z, ctrl}, Key{Qt::Key_Z, ctrl | Qt::ShiftModifier}});
    EXPECT_EQ(memo()->blockCount(), text.count(u'\n') + 1) << "undone and redone";

    // A line far over the limit pasted after the text is cut as it lands, undone and redone.
    const QString pasted = sentences(3 * RecordTextEdit::MaxBlockLength) + QString(40000, u'x');
    QApplication::clipboard()->setText(pasted);
    press(memo(), {Key{Qt::Key_V, ctrl}});
    expectPiecesWithinLimits();
    EXPECT_GE(memo()->blockCount(), text.count(u'\n') + 1 + 5);
    press(memo(), {Key{Qt::Key_Z, ctrl}});
    EXPECT_EQ(memo()->blockCount(), text.count(u'\n') + 1) << "the paste undone";
    press(memo(), {Key{Qt::Key_Z, ctrl | Qt::ShiftModifier}});
    expectPiecesWithinLimits();
    EXPECT_EQ(savedText(), text + pasted);

    // Over the limit: the seam follows a sentence end, and the printout starts a line there.
    const QString longer = sentences(RecordTextEdit::MaxBlockLength + 5000);
    open(longer);
    ASSERT_EQ(memo()->blockCount(), 2);
    const QString firstPiece = memo()->document()->firstBlock().text();
    EXPECT_TRUE(firstPiece.endsWith(QStringLiteral(". "))) << firstPiece.right(20).toStdString();
    const QStringList printed = w().printedRecord().text.split(u'\n');
    EXPECT_EQ(printed, (QStringList{firstPiece, longer.mid(firstPiece.size())}));
}

// Edits that begin at the start of a line or a piece and reach into the next piece, and the
// other ways text comes in or goes out there; what the save wrote must equal what a plain
// editor holding each line in one piece makes of the same edit. Every key returns.
TEST_F(LongTextTest, EditsFromALineStartThroughASeamKeepEveryLineBreak)
{
    using K = Key;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const QString shortLine = QStringLiteral("první řádek");
    const QString longLine = sentences(RecordTextEdit::MaxBlockLength * 2 + 100);
    const QString longRun = QString(RecordTextEdit::MaxRunLength * 2 + 100, u'x');
    enum Where { LineStartIntoNextPiece, InsideSecondPiece, SecondPieceStart, FirstPieceEnd };
    const struct {
        const char* what;
        bool afterShortLine; // the long line follows a short one, else it is the whole text
        Where where;
        QVector<Key> keys;
        QString committed; // an input method's commit, sent after the keys
        bool run = false;  // the long line is a run without a blank
    } cases[] = {
        {"Delete, then the word keys at the very start",
         false,
         LineStartIntoNextPiece,
         {K{Qt::Key_Delete}, K{Qt::Key_Left, ctrl}, K{Qt::Key_Left, ctrl | shift},
          K{Qt::Key_Backspace, ctrl}, typed("z")},
         {}},
        {"Ctrl+A and a letter, then Ctrl+Left",
         false,
         LineStartIntoNextPiece,
         {K{Qt::Key_A, ctrl}, typed("a"), K{Qt::Key_Left, ctrl}, K{Qt::Key_Backspace, ctrl}},
         {}},
        {"Delete", true, LineStartIntoNextPiece, {K{Qt::Key_Delete}}, {}},
        {"Backspace", true, LineStartIntoNextPiece, {K{Qt::Key_Backspace}}, {}},
        {"Ctrl+X", true, LineStartIntoNextPiece, {K{Qt::Key_X, ctrl}}, {}},
        {"typed over", true, LineStartIntoNextPiece, {typed("o")}, {}},
        {"pasted over", true, LineStartIntoNextPiece, {K{Qt::Key_V, ctrl}}, {}},
        {"an input method's line break", false, InsideSecondPiece, {}, QStringLiteral("A\nB")},
        {"an input method's line break after a short line",
         true,
         InsideSecondPiece,
         {},
         QStringLiteral("A\nB")},
        {"Shift+Backspace", false, SecondPieceStart, {K{Qt::Key_Backspace, shift}}, {}},
        {"Shift+Delete", false, FirstPieceEnd, {K{Qt::Key_Delete, shift}}, {}},
        {"Ctrl+Backspace back over a run to its line start",
         true,
         InsideSecondPiece,
         {K{Qt::Key_Backspace, ctrl}},
         {},
         true},
    };
    const QString clipboard = QStringLiteral("vložený\nřádek");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = (c.afterShortLine ? shortLine + u'\n' : QString()) +
                             (c.run ? longRun : longLine) + QStringLiteral("\nposlední řádek");
        folder.addRecord(QStringLiteral("r"), {}, text);
        reopen();
        const int line = c.afterShortLine ? 1 : 0; // the long line's first piece
        const QTextBlock secondPiece = memo()->document()->findBlockByNumber(line + 1);
        ASSERT_LT(secondPiece.position() - 1, text.size());
        // The same places in the editor and in the text, which has no seam before them.
        int anchor = 0;
        int position = 0;
        int textAnchor = 0;
        int textPosition = 0;
        const int lineStart = memo()->document()->findBlockByNumber(line).position();
        switch (c.where) {
        case LineStartIntoNextPiece:
            anchor = textAnchor = lineStart;
            position = secondPiece.position() + 5;
            textPosition = position - 1;
            break;
        case InsideSecondPiece:
            anchor = position = secondPiece.position() + 5;
            textAnchor = textPosition = position - 1;
            break;
        case SecondPieceStart:
            anchor = position = secondPiece.position();
            textAnchor = textPosition = position - 1;
            break;
        case FirstPieceEnd:
            anchor = position = secondPiece.position() - 1;
            textAnchor = textPosition = position;
            break;
        }
        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setPlainText(text);
        const auto edit = [&](QPlainTextEdit* editor, int from, int to) {
            QTextCursor cursor(editor->document());
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            editor->setFocus();
            editor->setTextCursor(cursor);
            QApplication::clipboard()->setText(clipboard);
            press(editor, c.keys);
            if (!c.committed.isEmpty()) {
                QInputMethodEvent commit;
                commit.setCommitString(c.committed);
                QApplication::sendEvent(editor, &commit);
            }
            return QApplication::clipboard()->text();
        };
        const QString plainClipboard = edit(&plain, textAnchor, textPosition);
        const QString memoClipboard = edit(memo(), anchor, position);
        expectPiecesWithinLimits();
        EXPECT_EQ(memoClipboard, plainClipboard);
        const QString saved = savedText();
        EXPECT_TRUE(saved == plain.toPlainText())
            << "saved " << saved.left(40).toStdString() << "… against "
            << plain.toPlainText().left(40).toStdString() << "…";
    }
}

// At the limits of a piece and of a run without a blank: one key is one change, and undo and
// redo take it back and bring it again, however often.
TEST_F(LongTextTest, AtTheLimitsOneKeyIsOneStepToUndo)
{
    const int run = RecordTextEdit::MaxRunLength;
    const int block = RecordTextEdit::MaxBlockLength;
    const QString words = sentences(block + 200);
    const struct {
        const char* what;
        QString text;
        int overLimit; // the line's length less the limit; the key at its end crosses it from 0
    } lines[] = {
        {"a run of the limit less one", QString(run - 1, u'x'), -1},
        {"a run of the limit", QString(run, u'x'), 0},
        {"a run of the limit and one", QString(run + 1, u'x'), 1},
        {"a run of the limit, then a blank", QString(run, u'x') + QStringLiteral(" slovo"), -1},
        {"words of the limit less one", words.left(block - 1), -1},
        {"words of the limit", words.left(block), 0},
        {"words of the limit and one", words.left(block + 1), 1},
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    for (const auto& line : lines) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(testing::Message() << line.what << (deleting ? ", Backspace" : ", typed"));
            open(line.text);
            QTextCursor end(memo()->document());
            end.movePosition(QTextCursor::End);
            memo()->setFocus();
            memo()->setTextCursor(end);
            const int revision = memo()->document()->revision();
            if (deleting)
                press(memo(), {Key{Qt::Key_Backspace}});
            else
                press(memo(), {typed("y")});
            const QString edited = deleting ? line.text.chopped(1) : line.text + u'y';
            EXPECT_EQ(memo()->recordText(), edited);
            // One change, and one more for the pieces where the key crossed a limit.
            const bool crossed = line.overLimit == (deleting ? 1 : 0);
            EXPECT_EQ(memo()->document()->revision(), revision + 1 + int(crossed));
            for (int round = 0; round < 2; ++round) {
                press(memo(), {Key{Qt::Key_Z, ctrl}});
                EXPECT_TRUE(memo()->recordText() == line.text) << "undone, round " << round;
                expectPiecesWithinLimits();
                press(memo(), {Key{Qt::Key_Z, ctrl | Qt::ShiftModifier}});
                EXPECT_TRUE(memo()->recordText() == edited) << "redone, round " << round;
                expectPiecesWithinLimits();
            }
        }
    }
}

// The editor keeps its pieces from inside its layout's documentChanged, by an edit joined to the
// change; the document then tells the layout once more of the change and that edit together,
// and only that is laid out. Pinned here, so that a Qt that stops doing so fails loudly.
TEST(PieceLayoutPin, AnEditMadeWhileTheLayoutHearsOfAChangeIsToldAgainWithIt)
{
    struct Call {
        int from, removed, added;
    };
    class Recording : public QPlainTextDocumentLayout {
    public:
        using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
        QVector<Call> calls;
        bool armed = false;

    protected:
        void documentChanged(int from, int removed, int added) override
        {
            calls.append({from, removed, added});
            if (armed) {
                armed = false;
                QTextCursor cursor(document());
                cursor.joinPreviousEditBlock();
                cursor.setPosition(from + added);
                cursor.insertText(QStringLiteral("XY"));
                cursor.endEditBlock();
                return;
            }
            QPlainTextDocumentLayout::documentChanged(from, removed, added);
        }
    };
    for (const bool inEditBlock : {false, true}) {
        SCOPED_TRACE(inEditBlock ? "an edit block" : "a plain insertion");
        QTextDocument document;
        auto* layout = new Recording(&document);
        document.setDocumentLayout(layout);
        layout->calls.clear();
        layout->armed = true;
        QTextCursor typing(&document);
        if (inEditBlock)
            typing.beginEditBlock();
        typing.insertText(QStringLiteral("abc"));
        if (inEditBlock)
            typing.endEditBlock();
        EXPECT_EQ(document.toPlainText(), QStringLiteral("abcXY"));
        ASSERT_EQ(layout->calls.size(), 2);
        EXPECT_LE(layout->calls[1].from, 0);
        EXPECT_GE(layout->calls[1].from + layout->calls[1].added, 5);
    }
}

} // namespace
