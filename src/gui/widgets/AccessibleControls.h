#pragma once

#include <QLabel>

// Makes the controls that paint themselves known to screen readers for what they are: a link
// label as a link and the record's picture as a button, each with the action that a click or
// Enter runs; and keeps the focus on one object where Qt reports it on a text editor's viewport
// too. Called once, before any window is shown.
void installAccessibleControls();

// Says a short message to a screen reader without moving the focus: a notification that shows
// for a moment, unseen (it has no size).
class Announcer : public QLabel {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& message);
};
