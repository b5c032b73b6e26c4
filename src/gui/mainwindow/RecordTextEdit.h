#pragma once

#include "search/RecordSearch.h"

#include <QPlainTextEdit>
#include <functional>

class PieceLayout;

// The record text editor. A line is laid out whole, and laid out again on every key typed into
// it; so a line longer than a paragraph a person types is held as pieces joined by seams (soft
// breaks), which the text it gives back does not have. A seam falls after a sentence or a blank
// where it can; the pieces are kept within their limits after every change of the document,
// whatever made it, before the change is laid out.
class RecordTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // One key in a paragraph of words of this length costs about 13 ms on a 2-core machine.
    static constexpr int MaxBlockLength = 65536;
    // Wrapping a run without a blank costs the square of its length: it is cut sooner.
    static constexpr int MaxRunLength = 16384;

    explicit RecordTextEdit(QWidget* parent = nullptr);

    // Replaces the text; the undo history starts again.
    void setRecordText(const QString& text);
    // The text as the user has it: line ends as LF, seams left out.
    QString recordText() const;
    // The text as the editor shows its lines: a seam is a line end too.
    QString shownText() const;

    // Marks where a search found its query, as stretches of recordText(), and shows the first
    // with the cursor before it, nothing selected. The marks are no part of the text; another
    // text, or none, takes them away.
    void showMatches(const QList<TextRange>& matches);
    void clearMatches();
    // Every marked stretch of the document, [start, end) within a block each; those in view are
    // the editor's extra selections.
    const QList<std::pair<int, int>>& markedRanges() const { return m_marked; }

signals:
    // Esc was pressed in the text.
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The word keys, which move, select or delete past a seam inside a word as inside a line;
    // true when key was one of them and handled.
    bool moveByWordAcrossSeams(QKeyEvent* event);
    // Puts the cursor on the side of a seam from which key works as it would inside a line.
    void crossSeamFor(QKeyEvent* event);
    // The new blocks of an edit made in a piece begin after line ends of the user's; edit
    // returns the cursor after it.
    void editMakingBlocks(const std::function<QTextCursor()>& edit);
    // Takes back, or brings again, one step of the user's together with the pieces it cut or
    // joined.
    void undoOrRedo(bool redo);
    // Tells the layout the seam mark of the block where the selection begins.
    void noteSelectionStart();

    // Makes the marked stretches in view, and a little around it, the extra selections: tens
    // of thousands of them at once would cost seconds to set and every paint to go through.
    void markInView();

    PieceLayout* m_layout;
    QList<std::pair<int, int>> m_marked;
    QTextCharFormat m_markFormat;
};
