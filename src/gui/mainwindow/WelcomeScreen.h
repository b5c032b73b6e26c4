#pragma once

#include <QPoint>
#include <QSize>
#include <QVector>
#include <QWidget>

class QLabel;

// The welcome screen, shown in place of the editor while no record is open: the greeting, the
// hints with their links, the donation button, the web address and the version. It fills the
// area it is made in; its controls keep places of the window's client area; each link answers
// with a signal.
class WelcomeScreen : public QWidget {
    Q_OBJECT
public:
    // clientSize: the designed client area whose corner the address and version keep.
    WelcomeScreen(QWidget* area, QSize clientSize);

    // Places what depends on the fonts and on where the list ends (listRight, in client
    // coordinates): the links after their sentences, the address and version in the corner.
    void place(int listRight);
    // Moves the controls for the area lying at origin of the client area.
    void follow(QPoint origin);

signals:
    void addRecordClicked(); // "přidat nový."
    void helpClicked();      // "nápovědy."
    void homePageClicked();  // the web address
    void donateClicked();

private:
    QLabel* add(QLabel* label, const char* name, QPoint at);
    QLabel* link(const QString& text, void (WelcomeScreen::*clicked)());
    QPoint& placeOf(const QWidget* widget);

    QSize m_client;
    QPoint m_origin;
    QVector<QPair<QWidget*, QPoint>> m_places; // each control and its place in the client area
    QLabel* m_title = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_version = nullptr;
};
