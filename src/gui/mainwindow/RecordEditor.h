#pragma once

#include "record/RecordFormat.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class PictureView;
class QFrame;
class QKeyEvent;
class QMenu;
class QSplitter;
class RecordTextEdit;
class ValueListEditor;

// The open record as the editor holds it, ready to be saved.
struct EditedRecord {
    QStringList tableLines;
    QString text;
};

// The editor of the open record (Panel7): the field table on top; below it the text and the
// picture side by side, each part resizable by a splitter.
class RecordEditor : public QWidget {
    Q_OBJECT
public:
    explicit RecordEditor(QWidget* parent = nullptr);

    // Shows or hides the editor and its controls.
    void showEditor(bool shown);
    // Puts an opened record's table lines and text into the editor.
    void showRecord(const QStringList& tableLines, const QString& text);
    // Commits a pending cell edit and returns the lines and the text.
    EditedRecord editedRecord();
    // Puts what is being typed in a table cell into the table's lines.
    void commitPendingEdit();
    // The record text as the editor holds it, lines separated by LF; a loaded paragraph
    // separator stays while the text is unchanged.
    QString text() const;
    // Replaces the record text, as loading does.
    void setText(const QString& text);
    bool textIsEmpty() const;

    // The open record as a screen reader names the editor's controls: which record the table
    // and the text belong to, spoken as the focus comes to them, a cell's editor included.
    void describeRecord(const QString& description);

    // Marks every match of a content search's query in the table and the text, and shows the
    // first of each without taking the focus or selecting anything. The marks go when the
    // record is edited, another record is shown, or Esc is pressed in the text.
    void showMatches(const QString& query);
    void clearMatches();

    // The table's line commands: a new line below the current one; the current line removed.
    void addLine();
    void deleteLine();

    void showPicture(const QImage& picture);
    void showPlaceholder();
    // The picture as shown: the placeholder when the record has none that can be shown.
    const QImage& shownPicture() const;
    // Fits the picture into its frame, as every splitter move does.
    void fitPicture();

    QString columnTitle(int column) const;
    // Sets both column titles from a line "first;second".
    void setColumnTitles(const QString& titleLine);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    void setTabInTable(bool on);
    // The font and text colour of the table and the text.
    void setEditorFont(const QFont& font, const QColor& color);

    // The pop-up menus of the table and of the picture.
    void setTableMenu(QMenu* menu);
    void setPictureMenu(QMenu* menu);
    // The editor's keys that its controls would take for themselves: Shift+F10 and the menu
    // key open the pop-up menu of the focused control, Ctrl+Tab and Ctrl+Shift+Tab leave the
    // table and the text. False when key is none of them for focus.
    bool routeKey(QWidget* focus, const QKeyEvent& key);
    // Tab goes from before to the table, the text and the picture.
    void setTabOrderAfter(QWidget* before);

    // The table's rows as shown, without the empty row an empty table offers for typing.
    QVector<TableLine> shownRows() const;
    // The text's lines as the editor shows them, separated by LF.
    QString shownText() const;

signals:
    // The record was changed: typed, pasted, a line added or removed, the table scrolled. (A new
    // or removed picture is the session's change, not the editor's.)
    void modified();
    // The picture was clicked: a new one is to be chosen.
    void pictureClicked();

private:
    void createTable();
    void createTextAndPicture();
    void ListBKeyPress(const QString& key);

    QSplitter* m_splitter1 = nullptr;
    QSplitter* m_splitter2 = nullptr;
    ValueListEditor* m_listB = nullptr;
    RecordTextEdit* m_memo1 = nullptr;
    QWidget* m_panel10 = nullptr;
    // A splitter moved while the picture's frame was hidden: the picture is fitted once it shows.
    bool m_fitPending = false;
    QFrame* m_shape1 = nullptr;
    PictureView* m_image1 = nullptr;
    QString m_loadedText; // the record text as last loaded into Memo1
    // The table is being scrolled to a match, which is no change of the record.
    bool m_showingMatch = false;
};
