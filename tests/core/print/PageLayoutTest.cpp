// The record's page image, painted without a window.
#include "print/PageLayout.h"
#include "support/Images.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

PrintedRecord recordWith(int rows, int textLines)
{
    PrintedRecord record;
    record.name = QStringLiteral("Záznam");
    record.titles[0] = QStringLiteral("Předmět");
    record.titles[1] = QStringLiteral("Hodnota");
    for (int i = 0; i < rows; ++i)
        record.rows.append({QStringLiteral("a%1").arg(i), QStringLiteral("b")});
    for (int i = 0; i < textLines; ++i)
        record.textLines.append(QStringLiteral("řádek %1").arg(i));
    return record;
}

TEST(PageLayout, TheStripHeightAndItsPages)
{
    struct Case {
        int rows, lines;
        bool picture;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{3, 5, false}, Case{3, 5, true}, Case{41, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.lines << " lines");
        const QImage strip = DrawFile(recordWith(c.rows, c.lines), c.picture, false, false, "x");
        EXPECT_EQ(strip.width(), 525);
        EXPECT_EQ(strip.height(),
                  125 + TitleHeight + (5 + c.rows + c.lines) * LineHeight + (c.picture ? 250 : 0));
    }
    EXPECT_EQ(TitleHeight, 16);
    EXPECT_EQ(LineHeight, 13);
    EXPECT_LE(QFontMetrics(fontWithCellHeight(13)).height(), 13);
    EXPECT_LE(QFontMetrics(fontWithCellHeight(16, true)).height(), 16);
    EXPECT_EQ(PageCount(742), 1);
    EXPECT_EQ(PageCount(743), 2);
    EXPECT_EQ(PageCount(1484), 2);
    EXPECT_EQ(PageCount(1), 1);

    // Page 2 of a 743-row strip: its one row at the top, white below.
    QImage strip(525, 743, QImage::Format_RGB32);
    strip.fill(Qt::black);
    const QImage second = stripPage(strip, 2);
    EXPECT_EQ(second.size(), QSize(525, 742));
    EXPECT_EQ(second.pixel(10, 0), qRgb(0, 0, 0));
    EXPECT_EQ(second.pixel(10, 1), qRgb(255, 255, 255));
}

// A long record is drawn a band at a time; each page and preview shows what the whole strip
// shows there.
TEST(PageLayout, PagesDrawnOneByOneAreThoseOfTheWholeStrip)
{
    PrintedRecord record = recordWith(70, 150);
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const PageStrip strip(record, true, grey, true, QStringLiteral(VELMORA_WEB_ADDRESS));
        const QImage whole =
            DrawFile(record, true, grey, true, QStringLiteral(VELMORA_WEB_ADDRESS));
        ASSERT_EQ(strip.height(), whole.height());
        ASSERT_GE(strip.pageCount(), 3);
        for (int page = 1; page <= strip.pageCount(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(strip.page(page), stripPage(whole, page));
            const QImage preview = strip.preview(page), reference = previewPage(whole, page);
            int worst = 0;
            for (int y = 0; y < 297; ++y) {
                for (int x = 0; x < 210; ++x)
                    worst = qMax(worst,
                                 qAbs(qGray(preview.pixel(x, y)) - qGray(reference.pixel(x, y))));
            }
            EXPECT_LE(worst, 2); // the smoothing's rounding alone
        }
    }
}

TEST(PageLayout, TheWebAddressStandsAtTheStripsBottomRight)
{
    const QImage strip =
        DrawFile(recordWith(2, 1), false, false, false, QStringLiteral(VELMORA_WEB_ADDRESS));
    const int h = strip.height();
    // The rules end at x 515; the last one lies at the address's bottom, h - 10.
    EXPECT_FALSE(inked(strip, QRect(516, 0, 9, h))); // free at the right
    EXPECT_FALSE(inked(strip, QRect(0, h - 9, 525, 9)));
    EXPECT_TRUE(inked(strip, QRect(490, h - 20, 26, 10))); // the address ends there
    EXPECT_FALSE(inked(strip, QRect(0, h - 20, 300, 10))); // and is all on the right
}

TEST(PageLayout, GreyIsTheUnweightedMeanAndTheTitleCarriesTheNumber)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    ConvertBitmapToGrayscale(image);
    EXPECT_EQ(image.pixel(0, 0), qRgb(85, 85, 85));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));

    PrintedRecord record = recordWith(0, 0);
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    const QImage grey = DrawFile(record, true, true, false, "x");
    EXPECT_EQ(grey.pixel(100, grey.height() - 200), qRgb(85, 85, 85)); // the picture, grey
    const QImage colour = DrawFile(record, true, false, false, "x");
    EXPECT_EQ(colour.pixel(100, colour.height() - 200), qRgb(255, 0, 0));
    EXPECT_EQ(colour.pixel(19, colour.height() - 200), qRgb(255, 255, 255)); // 320 wide at x 20
    EXPECT_EQ(colour.pixel(339, colour.height() - 200), qRgb(255, 0, 0));
    EXPECT_EQ(colour.pixel(340, colour.height() - 200), qRgb(255, 255, 255));

    record.position = 7;
    EXPECT_EQ(titleText(record, true), QStringLiteral("Záznam - 7"));
    EXPECT_EQ(titleText(record, false), QStringLiteral("Záznam"));
    record.position = 0;
    EXPECT_EQ(titleText(record, true), QStringLiteral("Záznam - 0"));
    record.name = QStringLiteral("Cena %2 %1");
    record.position = 7;
    EXPECT_EQ(titleText(record, true), QStringLiteral("Cena %2 %1 - 7"));
}

TEST(PageLayout, TextIsWrappedAsAnEditorShowsIt)
{
    const QFont font = fontWithCellHeight(13);
    const auto wrap = [&](const QString& text) {
        return wrapText(text, font, 200, QTextOption::WrapAtWordBoundaryOrAnywhere);
    };
    EXPECT_EQ(wrap(""), QStringList());
    EXPECT_EQ(wrap("a\n"), QStringList{"a"});
    EXPECT_EQ(wrap("a\n\nb"), (QStringList{"a", "", "b"}));
    const QStringList long_ = wrap(QString("slovo ").repeated(60).trimmed());
    EXPECT_GT(long_.size(), 3);
    for (const QString& line : long_)
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line.trimmed()), 200);
    EXPECT_EQ(long_.join(""), QString("slovo ").repeated(60).trimmed());
}

TEST(ListPrintout, EveryNameOnALineOfItsOwnAndPagesFilledInTurn)
{
    const QStringList names = {QStringLiteral("Anna"), QStringLiteral("Řehoř"),
                               QString(300, u'x')}; // no blank: goes on in the next lines
    const QString text = recordListText(names, QStringLiteral("https://velmora.example"));
    EXPECT_EQ(text, QStringLiteral("Seznam záznamů\r\n\r\nAnna\r\nŘehoř\r\n") + QString(300, u'x') +
                        QStringLiteral("\r\n\r\nDravenot Velmora\r\nhttps://velmora.example"));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QImage page(200, 1000, QImage::Format_RGB32);
    const int step = QFontMetrics(font, &page).lineSpacing();
    const int wideLines = QFontMetrics(font, &page).horizontalAdvance(QString(300, u'x')) / 200 + 1;
    const int lines = 7 + wideLines; // heading, blank, 2 names, the wide one, blank, 2 closing
    for (int perPage : {1, 3, 100}) {
        SCOPED_TRACE(perPage);
        page.fill(Qt::white);
        QPainter painter(&page);
        int newPages = 0;
        EXPECT_TRUE(drawListText(painter, font, text, QSize(200, perPage * step + step / 2), [&] {
            ++newPages;
            return true;
        }));
        EXPECT_EQ(newPages, (lines + perPage - 1) / perPage - 1);
    }
    // Stopped at the first new page: nothing more is drawn.
    QPainter painter(&page);
    int asked = 0;
    EXPECT_FALSE(drawListText(painter, font, text, QSize(200, step), [&] {
        ++asked;
        return false;
    }));
    EXPECT_EQ(asked, 1);
}

} // namespace
