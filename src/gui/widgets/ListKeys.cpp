/*
 * Selects the view's current item when nothing is selected yet; in every other case the view is
 * left unchanged.
 */
#include "widgets/ListKeys.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

bool chooseFramedItem(QAbstractItemView* view, const QKeyEvent* event)
{
    // Arrows on the numeric pad carry KeypadModifier, so it is masked out; Shift+Down still
    // returns false.
    if ((event->key() != Qt::Key_Down && event->key() != Qt::Key_Up) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QItemSelectionModel* selection = view->selectionModel();
    const QModelIndex framed = view->currentIndex();
    if (!selection || !framed.isValid() || selection->hasSelection())
        return false;
    selection->select(framed, QItemSelectionModel::ClearAndSelect);
    return true;
}
