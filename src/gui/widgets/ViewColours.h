#pragma once

// The colours of what a view marks: a search match, a selection without the focus, the current
// item's frame.

#include <QColor>

class QAbstractItemView;
class QPalette;
class QStyleOptionViewItem;

// The colours a search match is marked in: a fill that stands out from the background by at
// least 3:1, and a text colour that reads on that fill.
struct MatchColours {
    QColor fill;
    QColor text;
};

// The contrast of two colours as WCAG defines it, from 1 (the same) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);

// The palette's highlight at the lightest tone towards the background (Base) that keeps 3:1,
// or moved away from the background where the highlight itself is too close to it; the text
// keeps its colour (Text) where that reads at 4.5:1 on the fill, else black or white.
MatchColours matchColours(const QPalette& palette);

// Whether the focus is on view or in an editor of one of its cells.
bool viewHasFocus(const QAbstractItemView* view);

// A view without the focus shows its selection in a pale tone of the highlight, with the text in
// its own colour, so that the user can tell which view has the focus (the palette's inactive
// selection is the active one here). Called on each item's option; a view with the focus, or
// with the focus in a cell editor of its own, keeps the highlight.
void paleSelectionWithoutFocus(const QAbstractItemView* view, QStyleOptionViewItem* option);

// Draws the frame of a list's current item as a solid line in the highlight colour, 3:1 and more
// against the list (the style's own frame, a faint tint, is about 1.7:1). The style of view.
void showFocusFrameClearly(QAbstractItemView* view);
