#pragma once

#include <QPlainTextEdit>
#include <functional>

// The record text editor. A line is laid out whole, and laid out again on every key typed into
// it; so a line longer than MaxBlockLength is held as several blocks joined by soft breaks,
// which the editor shows as line ends and which the text it gives back does not have.
class RecordTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaxBlockLength = 4096;

    explicit RecordTextEdit(QWidget* parent = nullptr);

    // Replaces the text; the undo history starts again.
    void setRecordText(const QString& text);
    // The text as the user has it: line ends as LF, soft breaks left out.
    QString recordText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Backspace, Delete and the arrows step over a soft break together with the character
    // beside it, as over the place where a long line wraps; true when the key was handled.
    bool stepOverSoftBreak(QKeyEvent* event);
    // The new blocks of an edit made in a soft-broken line begin after line ends of the user's.
    void editMakingBlocks(const std::function<void()>& edit);
};
