#pragma once

#include <QRect>
#include <QWidget>

// Geometry of the record-list panel for its new size.
struct ListPanelLayout {
    QRect list;
    QRect previous; // SpeedButton8
    QRect next;     // SpeedButton9
};
ListPanelLayout listPanelLayout(int newWidth, int newHeight, int listTop, int buttonHeight);

class CommandActions;
class QToolButton;
class RecordIndex;
class RecordList;

// The left panel (Panel9): the record list with the previous and next buttons below it, which
// run the commands "Předchozí" and "Další".
class RecordListPanel : public QWidget {
    Q_OBJECT
public:
    RecordListPanel(RecordIndex& index, const CommandActions& commands, QWidget* parent);

    RecordList* list() const { return m_list; }
    // The list and the buttons in the window's font and text colour.
    void setListFont(const QFont& font, const QColor& color);
    // Places the list and the buttons in a panel of this size.
    void Panel9CanResize(int newWidth, int newHeight);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    RecordList* m_list;
    QToolButton* m_previousButton; // SpeedButton8
    QToolButton* m_nextButton;     // SpeedButton9
};
