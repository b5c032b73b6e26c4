#pragma once

class QAbstractItemView;
class QKeyEvent;

// A list given the focus with nothing chosen frames its first item, and Up or Down would move
// past it to the next: as in a list box without a selection, the first Up or Down chooses the
// framed item instead. Called with a key pressed in view; whether it took the key.
bool chooseFramedItem(QAbstractItemView* view, const QKeyEvent* event);
