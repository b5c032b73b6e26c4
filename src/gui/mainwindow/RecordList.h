#pragma once

#include "record/RecordIndex.h"

#include <QListWidget>
#include <QRect>

// The record list: the records of the index by name, one selection, a single click only selects.
// Key releases are reported so that the window can act on Enter and Delete: only those of keys
// pressed in the list (a message box closed by the press of Enter hands the release on to the
// list, which must not open the record again).
class RecordList : public QListWidget {
    Q_OBJECT
public:
    explicit RecordList(RecordIndex& index, QWidget* parent = nullptr);

    // Reads the record folder again; the list has no selection afterwards.
    void reread() { m_index.reread(); }
    // Takes in what changed in the record folder, keeping the selected record selected and the
    // view where it was.
    void follow();
    QString fileNameAt(int row) const { return m_index.fileNameAt(row); }
    int positionOf(const QString& name) const { return m_index.positionOf(name); }
    int selectedRow() const;
    void selectRow(int row);

signals:
    void keyReleased(int key);
    // A double click anywhere on the list, on an item or not.
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fill();
    void afterReading();
    void ListChange();

    RecordIndex& m_index;
    bool m_following = false;
    QList<int> m_pressed; // keys pressed here and not yet released
};
