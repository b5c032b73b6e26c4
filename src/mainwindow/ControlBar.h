#pragma once

#include <QFrame>
#include <QVector>

// A tool bar of bands in one row. The user drags a band sideways by its grip; a band never
// overlaps its neighbours and never leaves the bar.
class ControlBar : public QFrame {
    Q_OBJECT
public:
    explicit ControlBar(QWidget* parent = nullptr);

    // Adds a band at its left position; bands keep the order in which they were added.
    void addBand(QWidget* band, int left);
    const QVector<QWidget*>& bands() const { return m_bands; }
    void moveBand(QWidget* band, int left);
    // Places bands at stored left edges, in any order: they are then ordered by their left edge
    // and pushed right where they would overlap, so they stay in one row.
    void placeBands(const QVector<QPair<QWidget*, int>>& lefts);

    static constexpr int GripWidth = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QWidget*> m_bands;
    QWidget* m_dragged = nullptr;
    int m_grabOffset = 0;
};
