/*
 * Puts the record list above two buttons bound to the previous and next commands, and places all
 * three by hand on every resize. The arithmetic is in listPanelLayout(), which touches no widget;
 * Panel9CanResize() feeds it the current sizes and applies the result.
 */
#include "mainwindow/RecordListPanel.h"

#include "mainwindow/CommandActions.h"
#include "mainwindow/RecordList.h"
#include "widgets/Background.h"

#include <QToolButton>

RecordListPanel::RecordListPanel(RecordIndex& index, const CommandActions& commands,
                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel9"));
    setMinimumWidth(100);
    m_list = new RecordList(index, this);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setAccessibleName(QStringLiteral("Seznam záznamů"));
    m_previousButton = new QToolButton(this);
    m_previousButton->setObjectName(QStringLiteral("SpeedButton8"));
    m_previousButton->setText(QStringLiteral("<<"));
    m_previousButton->setToolTip(QStringLiteral("Předchozí"));
    m_nextButton = new QToolButton(this);
    m_nextButton->setObjectName(QStringLiteral("SpeedButton9"));
    m_nextButton->setText(QStringLiteral(">>"));
    m_nextButton->setToolTip(QStringLiteral("Další"));
    m_previousButton->setAccessibleName(m_previousButton->toolTip());
    m_nextButton->setAccessibleName(m_nextButton->toolTip());
    for (QToolButton* b : {m_previousButton, m_nextButton}) {
        b->setAutoRaise(true);
        b->setFixedHeight(23);
        b->setFocusPolicy(Qt::NoFocus); // the menu's previous and next reach them
    }
    commands.bind(m_previousButton, CommandId::Previous);
    commands.bind(m_nextButton, CommandId::Next);
}

void RecordListPanel::setListFont(const QFont& font, const QColor& color)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_list, m_previousButton, m_nextButton})
        showInFont(control, font, color);
}

void RecordListPanel::resizeEvent(QResizeEvent*)
{
    Panel9CanResize(width(), height());
}

void RecordListPanel::Panel9CanResize(int newWidth, int newHeight)
{
    // The list's present top goes in and comes back unchanged, so the list keeps it through every
    // resize.
    const ListPanelLayout layout =
        listPanelLayout(newWidth, newHeight, m_list->y(), m_nextButton->height());
    m_list->setGeometry(layout.list);
    // Only the left edge is the button's own; the layout's x is not used for it.
    m_previousButton->setGeometry(QRect(m_previousButton->x(), layout.previous.y(),
                                        layout.previous.width(), layout.previous.height()));
    m_nextButton->setGeometry(layout.next);
}

ListPanelLayout listPanelLayout(int newWidth, int newHeight, int listTop, int buttonHeight)
{
    ListPanelLayout layout;
    const int half = newWidth / 2;
    // For a panel of 201 by 500, a listTop of 0 and buttons 23 high, the list is 199 by 475 and
    // the buttons start at y 477. Half is 100, so the previous button covers x 0 to 97 and the
    // next one 101 to 198. The height does not take listTop into account: above 2, the list would
    // reach into the buttons.
    layout.list = QRect(1, listTop, newWidth - 2, newHeight - buttonHeight - 2);
    layout.previous = QRect(0, newHeight - buttonHeight, half - 2, buttonHeight);
    layout.next = QRect(half + 1, newHeight - buttonHeight, half - 2, buttonHeight);
    return layout;
}
