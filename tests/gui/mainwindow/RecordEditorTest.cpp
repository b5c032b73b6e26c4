/*
 * Drives the record editor by itself, with real key and mouse events, and checks what it reports
 * and hands back. The fixture loads a record of two table lines and a text holding a paragraph
 * separator, then finds the table, the text and the picture by their object names. Changes in any
 * part should come out as the modified signal, and editedRecord should return the current content
 * even while a cell is still being typed in.
 */
#include "mainwindow/RecordEditor.h"

#include "mainwindow/PictureView.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/ValueListEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RecordEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.resize(600, 450);
        editor.showRecord({QStringLiteral("Jméno=Anna"), QStringLiteral("Město=Brno")},
                          QStringLiteral("Řádek\u2029druhý"));
        editor.show();
        editor.activateWindow();
        // Keyboard focus goes to widgets of the active window only, so the tests must not begin
        // before that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        table = editor.findChild<ValueListEditor*>(QStringLiteral("ListB"));
        text = editor.findChild<RecordTextEdit*>(QStringLiteral("Memo1"));
        picture = editor.findChild<PictureView*>(QStringLiteral("Image1"));
        ASSERT_TRUE(table && text && picture);
    }

    // Puts the focus into a line's value cell, as a click there does.
    QWidget* enterCell(int line)
    {
        table->setFocus();
        table->setCurrentIndex(table->model()->index(line - 1, 1));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Types Czech text as a keyboard does: one key event per character.
    static void type(QWidget* target, const QString& text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), {});
    }

    RecordEditor editor;
    ValueListEditor* table = nullptr;
    RecordTextEdit* text = nullptr;
    PictureView* picture = nullptr;
};

TEST_F(RecordEditorTest, EveryKindOfChangeAnswersWithTheOneModifiedSignal)
{
    QSignalSpy modified(&editor, &RecordEditor::modified);
    type(text, QStringLiteral("ž"));
    // One change may send the signal more than once, so the checks ask for at least one.
    EXPECT_GE(modified.count(), 1) << "typing in the text";

    modified.clear();
    QWidget* cell = enterCell(1);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(cell));
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_GE(modified.count(), 1) << "Enter in the table";
    // Enter in the first line adds an empty line below it, which reads as a bare "=".
    EXPECT_EQ(editor.editedRecord().tableLines, (QStringList{"Jméno=Anna", "=", "Město=Brno"}));

    modified.clear();
    table->setCurrentLine(1);
    editor.deleteLine();
    EXPECT_GE(modified.count(), 1) << "a line removed";
    EXPECT_EQ(editor.editedRecord().tableLines.size(), 2);

    QSignalSpy clicked(&editor, &RecordEditor::pictureClicked);
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(RecordEditorTest, TheEditedRecordHoldsTheCellBeingTypedAndTheLoadedText)
{
    // Unchanged, the loaded paragraph separator stays; the cell being typed is committed.
    EXPECT_EQ(editor.text(), QStringLiteral("Řádek\u2029druhý"));
    auto* cell = qobject_cast<QLineEdit*>(enterCell(2));
    ASSERT_TRUE(cell);
    cell->selectAll();
    type(cell, QStringLiteral("Olomouc"));
    // Neither Enter nor a change of focus came before this call, so collecting the record has to
    // commit the open cell itself.
    const EditedRecord edited = editor.editedRecord();
    EXPECT_EQ(edited.tableLines, (QStringList{"Jméno=Anna", "Město=Olomouc"}));
    EXPECT_EQ(edited.text, QStringLiteral("Řádek\u2029druhý"));

    text->setFocus();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    type(text, QStringLiteral("!"));
    // Once the text has been edited, it is taken from the editor and the separator U+2029 comes
    // back as a plain line feed.
    EXPECT_EQ(editor.editedRecord().text, QStringLiteral("Řádek\ndruhý!"));
}

} // namespace
