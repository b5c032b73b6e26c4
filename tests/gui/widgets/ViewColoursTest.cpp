// The contrast the marks and frames are judged by, against values known from WCAG's definition.
#include "widgets/ViewColours.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

TEST(ViewColours, ContrastRatioOfKnownColours)
{
    const struct {
        QColor a;
        QColor b;
        double ratio;
    } rows[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0}, // either way round
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {Qt::blue, Qt::white, 8.59},
        {Qt::red, Qt::white, 4.00},
        {QColor(0x33, 0x99, 0xff), QColor(0x33, 0x99, 0xff), 1.0},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(contrastRatio(r.a, r.b), r.ratio, 0.01)
            << r.a.name().toStdString() << " on " << r.b.name().toStdString();
}

} // namespace
