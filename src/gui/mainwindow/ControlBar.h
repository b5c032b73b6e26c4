#pragma once

#include <QFrame>
#include <QVector>

// A tool bar of bands in one row. The user drags a band sideways by its grip; a band never
// overlaps its neighbours and never leaves the bar.
//
// A band is its grip followed by its panel of controls, one widget. Its left edge, the figure
// that cbar.ini stores and the design gives, is where the grip starts. Its width is GripWidth
// plus the width of its panel: the designed widths are those of the panels, like the left edges
// of the controls, which count from the end of the grip.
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
    // The width of a band whose panel is panelWidth wide.
    static constexpr int bandWidth(int panelWidth) { return GripWidth + panelWidth; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QWidget*> m_bands;
    QWidget* m_dragged = nullptr;
    int m_grabOffset = 0;
};
