/*
 * Checks the picture geometry against fixed numbers and then the pixels FitBitmap really draws.
 * The expected sizes include the truncation, so a change to rounding or to the precision of the
 * product shows up here.
 */
#include "picture/Picture.h"

#include <gtest/gtest.h>

namespace {

TEST(FitBitmap, RectanglesOfTheGivenSources)
{
    struct Row {
        int w, h;
        QRect drawn;
    };
    // Several sizes are one short of the exact ratio because the scale factor lies just below its
    // true value: 100 × 200 scales by 2.4, and the width becomes 239, not 240. The 500 × 450 row
    // pins the negative top of a picture taller than the canvas.
    const Row rows[] = {
        {300, 150, QRect(0, 80, 640, 319)},  {1920, 1080, QRect(0, 60, 640, 359)},
        {100, 200, QRect(200, 0, 239, 480)}, {7, 7, QRect(80, 0, 479, 480)},
        {500, 450, QRect(0, -48, 640, 576)}, {640, 480, QRect(0, 0, 640, 480)},
        {800, 600, QRect(0, 0, 640, 480)},   {1024, 768, QRect(0, 0, 640, 480)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fitRectangle(r.w, r.h), r.drawn) << r.w << "x" << r.h;
}

TEST(FitBitmap, DrawsOnWhiteBands)
{
    QImage wide(1920, 1080, QImage::Format_RGB32);
    wide.fill(Qt::black);
    // The drawn area is 359 rows high from row 60, so its last row is 418.
    const QImage fitted = FitBitmap(wide);
    ASSERT_EQ(fitted.size(), QSize(640, 480));
    EXPECT_EQ(fitted.pixel(320, 59), qRgb(255, 255, 255)); // 60 white rows above
    EXPECT_EQ(fitted.pixel(320, 60), qRgb(0, 0, 0));
    EXPECT_EQ(fitted.pixel(320, 418), qRgb(0, 0, 0));
    EXPECT_EQ(fitted.pixel(320, 419), qRgb(255, 255, 255)); // 61 white rows below

    QImage tall(100, 200, QImage::Format_RGB32);
    tall.fill(Qt::black);
    const QImage upright = FitBitmap(tall);
    // The width of 239 from column 200 ends at column 438; the pixels on both sides of each edge
    // are tested.
    EXPECT_EQ(upright.pixel(199, 240), qRgb(255, 255, 255));
    EXPECT_EQ(upright.pixel(200, 240), qRgb(0, 0, 0));
    EXPECT_EQ(upright.pixel(438, 240), qRgb(0, 0, 0));
    EXPECT_EQ(upright.pixel(439, 240), qRgb(255, 255, 255));
}

TEST(PictureFit, KeepsFourToThree)
{
    EXPECT_EQ(pictureFit(400, 240, 400, 240), QRect(40, 0, 320, 240));
    EXPECT_EQ(pictureFit(320, 300, 320, 300), QRect(0, 30, 320, 240));
    EXPECT_EQ(pictureFit(320, 240, 320, 240), QRect(0, 0, 320, 240));
    // 10 × 0.75 = 7.5 is cut to 7, and the halves are cut separately: 120 - 3 = 117.
    EXPECT_EQ(pictureFit(10, 240, 10, 240), QRect(0, 117, 10, 7));
}

} // namespace
