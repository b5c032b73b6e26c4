/*
 * Computes marking colours for item views from palette colours and the contrast between them.
 * matchColours searches for a fill in twentieths of a mix, testing each step with contrastRatio,
 * and only then settles the text against that fill. The focus helpers work on the view instead:
 * one pales the selection in an item's option, the other installs a proxy style that redraws the
 * focus frame.
 */
#include "widgets/ViewColours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& colour)
{
    // Undoes the sRGB gamma, which is linear near black and a power curve above, since the weights
    // below apply to linear light.
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// share of b in a mix of a and b
QColor mixed(const QColor& a, const QColor& b, double share)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    // The mix is taken on the gamma-encoded channels and comes out opaque, whatever alpha a and b
    // had.
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * share),
                            float(x.greenF() + (y.greenF() - x.greenF()) * share),
                            float(x.blueF() + (y.blueF() - x.blueF()) * share));
}

// The current item's frame as a solid line in the highlight colour.
class ClearFocusFrame : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameFocusRect) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        // A 1-pixel outline covers one pixel more than the rectangle's size, so a 100 × 20 item
        // needs 99 × 19 to stay inside its cell.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

constexpr double FillContrast = 3.0;
constexpr double TextContrast = 4.5;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

MatchColours matchColours(const QPalette& palette)
{
    const QColor background = palette.color(QPalette::Active, QPalette::Base);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    QColor fill;
    if (contrastRatio(highlight, background) >= FillContrast) {
        // Lightened towards the background as far as the contrast allows.
        fill = highlight;
        // Contrast only falls on the way to the background, so the first failure ends the search.
        // Black on white stops at 0.60 grey (about 2.9:1) and keeps 0.55 (about 3.4:1).
        for (int step = 1; step <= 20; ++step) {
            const QColor lighter = mixed(highlight, background, step / 20.0);
            if (contrastRatio(lighter, background) < FillContrast)
                break;
            fill = lighter;
        }
    } else {
        // Too close to the background: away from it, towards black or white.
        const QColor away = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
        fill = away;
        for (int step = 1; step <= 20; ++step) {
            const QColor further = mixed(highlight, away, step / 20.0);
            if (contrastRatio(further, background) >= FillContrast) {
                fill = further;
                break;
            }
        }
    }
    QColor text = palette.color(QPalette::Active, QPalette::Text);
    if (contrastRatio(text, fill) < TextContrast) {
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        text = contrastRatio(black, fill) >= contrastRatio(white, fill) ? black : white;
    }
    return {fill, text};
}

bool viewHasFocus(const QAbstractItemView* view)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == view || view->isAncestorOf(focus));
}

void paleSelectionWithoutFocus(const QAbstractItemView* view, QStyleOptionViewItem* option)
{
    if (viewHasFocus(view))
        return;
    QPalette& palette = option->palette;
    // Reads each group's highlight before overwriting it, so a second call on the same option
    // would pale it again.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         mixed(palette.color(group, QPalette::Highlight),
                               palette.color(group, QPalette::Base), 0.7));
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
}

void showFocusFrameClearly(QAbstractItemView* view)
{
    auto* style = new ClearFocusFrame;
    // setStyle takes no ownership; the parent makes the style die with the view.
    style->setParent(view);
    view->setStyle(style);
}
