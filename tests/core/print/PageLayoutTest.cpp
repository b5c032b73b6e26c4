// The record's page image, painted without a window.
#include "print/PageLayout.h"
#include "support/Images.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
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
    QStringList lines;
    for (int i = 0; i < textLines; ++i)
        lines.append(QStringLiteral("řádek %1").arg(i));
    record.text = lines.join(u'\n');
    return record;
}

// The whole strip as one image.
QImage wholeStrip(const PrintedRecord& record, bool doImgs, bool doGray, bool doNr,
                  const QString& webAddress)
{
    const PageStrip strip(record, doImgs, doGray, doNr, webAddress);
    return strip.band(0, strip.height());
}

TEST(PageLayout, TheStripHeightAndItsPages)
{
    struct Case {
        int rows, lines;
        bool picture;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{3, 5, false}, Case{3, 5, true}, Case{40, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.lines << " lines");
        const QImage strip = wholeStrip(recordWith(c.rows, c.lines), c.picture, false, false, "x");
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
}

// A long record is drawn a band at a time; each page and preview shows its part of the strip:
// the title on the first page, the picture and the web address at the strip's end on the last
// one, white below the end.
TEST(PageLayout, EachPageAndPreviewShowsItsPartOfTheStrip)
{
    PrintedRecord record = recordWith(70, 150);
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const QRgb picture = grey ? qRgb(87, 87, 87) : qRgb(255, 0, 0);
        const PageStrip strip(record, true, grey, true, QStringLiteral(VELMORA_WEB_ADDRESS));
        const int h = strip.height();
        const int last = strip.pageCount();
        ASSERT_EQ(last, (h + PageRows - 1) / PageRows);
        ASSERT_GE(last, 3);
        const int onLast = h - (last - 1) * PageRows; // the strip's rows on the last page
        for (int page = 1; page <= last; ++page) {
            SCOPED_TRACE(page);
            const QImage image = strip.band((page - 1) * PageRows, PageRows);
            ASSERT_EQ(image.size(), QSize(StripWidth, PageRows));
            EXPECT_TRUE(inked(image, QRect(0, 0, StripWidth, 40))); // the title, the lines
            const QImage preview = strip.preview(page);
            ASSERT_EQ(preview.size(), QSize(210, 297));
        }
        const QImage end = strip.band((last - 1) * PageRows, PageRows);
        // The picture, 320 wide at x 20, 200 rows above the strip's end.
        EXPECT_EQ(end.pixel(100, onLast - 200), picture);
        EXPECT_EQ(end.pixel(19, onLast - 200), qRgb(255, 255, 255));
        EXPECT_TRUE(inked(end, QRect(490, onLast - 20, 26, 10))); // the address
        // The strip's last ink lies 11 rows above its end; white from there down to the foot
        // with the page's number.
        EXPECT_TRUE(inked(end, QRect(0, onLast - 11, StripWidth, 1)));
        ASSERT_LT(onLast - 10, PageNumberTop);
        EXPECT_FALSE(inked(end, QRect(0, onLast - 10, StripWidth, PageNumberTop - onLast + 10)));
        EXPECT_TRUE(inked(end, QRect(200, PageNumberTop, 125, FootHeight)));
        EXPECT_FALSE(inked(end, QRect(0, PageNumberTop + FootHeight, StripWidth, 10)));
        // The preview: the strip scaled by 210/525, cut every 297 rows.
        const QImage small = strip.preview(last);
        const int y = (h - 200) * 210 / StripWidth - (last - 1) * 297;
        EXPECT_LE(qAbs(qRed(small.pixel(40, y)) - qRed(picture)), 8);
        EXPECT_LE(qAbs(qGreen(small.pixel(40, y)) - qGreen(picture)), 8);
        const int previewEnd = h * 210 / StripWidth - (last - 1) * 297;
        const int previewFoot = PageNumberTop * 210 / StripWidth - 1;
        EXPECT_FALSE(inked(small, QRect(0, previewEnd + 2, 210, previewFoot - previewEnd - 2)));
        EXPECT_TRUE(inked(small, QRect(80, previewFoot, 50, 6))); // the page's number
    }
}

// How far two pages of the same size differ: the mean difference of their grey levels.
double differenceOf(const QImage& a, const QImage& b)
{
    double difference = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            difference += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
    return difference / (a.width() * a.height());
}

QImage atPreviewScale(const QImage& page)
{
    return page.scaled(210, 297, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A page drawn at a printer's resolution (here 4 × 525 across) is the page image, only sharper:
// at the preview's scale the two agree but for anti-aliasing, where the same page drawn 3 rows
// lower does not.
TEST(PageLayout, APageDrawnAtAnyResolutionIsThePageImage)
{
    PrintedRecord record = recordWith(30, 60);
    record.name = QStringLiteral("Žluťoučký kůň");
    record.rows[3].value = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    QPainter(&record.picture).fillRect(0, 240, 640, 240, Qt::blue);
    const auto drawn = [](const PageStrip& strip, int page, double shift) {
        QImage image(4 * StripWidth, 4 * PageRows, QImage::Format_RGB32);
        image.fill(Qt::gray); // what drawPage leaves undrawn shows
        QPainter painter(&image);
        strip.drawPage(painter, page, QRectF(0, 4 * shift, image.width(), image.height()));
        return image;
    };
    for (const bool grey : {false, true}) {
        const PageStrip strip(record, true, grey, true, QStringLiteral(VELMORA_WEB_ADDRESS));
        ASSERT_EQ(strip.pageCount(), 3);
        for (int page = 1; page <= strip.pageCount(); ++page) {
            SCOPED_TRACE(testing::Message() << (grey ? "grey" : "colour") << ", page " << page);
            const QImage image = atPreviewScale(strip.band((page - 1) * PageRows, PageRows));
            const double same = differenceOf(image, atPreviewScale(drawn(strip, page, 0)));
            const double shifted = differenceOf(image, atPreviewScale(drawn(strip, page, 3)));
            // Grey levels of 255 a pixel, on average.
            EXPECT_LT(same, 0.7) << same << " against " << shifted << " shifted";
            EXPECT_GT(shifted, 0.7);
        }
    }
}

// The first column from the left within area whose grey is below threshold; -1 where none is.
int leftmostInk(const QImage& image, QRect area, int threshold)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < threshold)
                return x;
        }
    }
    return -1;
}

// The darkest grey of column x in the rows [top, bottom].
int darkest(const QImage& image, int x, int top, int bottom)
{
    int grey = 255;
    for (int y = top; y <= bottom; ++y)
        grey = std::min(grey, qGray(image.pixel(x, y)));
    return grey;
}

// A page of known content at the page image's scale, the preview's (210 / 525) and a printer's
// (4 ×): its rules run from x 10 to 515 at the rows the layout gives, the subjects and the text
// start at x 20, the values at 20 + 252, the picture fills 320 × 240 from (20, 232).
TEST(PageLayout, TheRulesTextAndPictureStandWhereThePagePutsThem)
{
    PrintedRecord record = recordWith(0, 0);
    record.name = QStringLiteral("Karta");
    record.rows.append({QStringLiteral("HHHH"), QStringLiteral("MMMM")});
    record.text = QStringLiteral("HHHH");
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    const PageStrip strip(record, true, false, false, QStringLiteral("x"));
    ASSERT_EQ(strip.height(), 232 + 250);

    QImage printed(4 * StripWidth, 4 * PageRows, QImage::Format_RGB32);
    {
        QPainter painter(&printed);
        strip.drawPage(painter, 1, QRectF(0, 0, printed.width(), printed.height()));
    }
    const struct {
        const char* what;
        QImage page;
        double scale;
    } pages[] = {
        {"page image", strip.band(0, PageRows), 1},
        {"preview", strip.preview(1), 210.0 / StripWidth},
        {"printer", printed, 4},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.what);
        const double s = p.scale;
        const auto at = [s](double units) { return int(std::floor(units * s)); };
        const bool sharp = s >= 1;
        const int ink = sharp ? 128 : 230; // a scaled-down line is grey
        for (int rule : {46, 79, 112, 176, 222}) {
            SCOPED_TRACE(rule);
            const int top = at(rule) - 1;
            const int bottom = at(rule + 1);
            for (double x : {12.0, 262.0, 500.0, 514.0})
                EXPECT_LT(darkest(p.page, at(x), top, bottom), ink) << x;
            EXPECT_GT(darkest(p.page, at(5), top, bottom), 250);   // nothing left of 10
            EXPECT_GT(darkest(p.page, at(519), top, bottom), 250); // nor right of 515
            if (sharp) { // a rule is one row of the page, black
                EXPECT_EQ(qGray(p.page.pixel(at(262), at(rule))), 0);
                EXPECT_GT(darkest(p.page, at(262), at(rule) - 2, at(rule) - 1), 250);
                EXPECT_GT(darkest(p.page, at(262), at(rule + 1), at(rule + 1) + 1), 250);
            }
        }
        const int slack = int(std::ceil(3 * s)) + 1; // a glyph's own left bearing
        const auto starts = [&](double left, double right, int row, double expected) {
            const int x = leftmostInk(
                p.page, QRect(at(left), at(row), at(right) - at(left), at(row + 13) - at(row)),
                ink);
            EXPECT_GE(x, at(expected)) << "row " << row;
            EXPECT_LE(x, at(expected) + slack) << "row " << row;
        };
        starts(0, 200, 127, 20);    // the subject
        starts(200, 525, 127, 272); // the value
        starts(0, 525, 186, 20);    // the text
        starts(0, 200, 89, 20);     // the column titles
        starts(200, 525, 89, 272);
        // The picture.
        const QRgb red = qRgb(255, 0, 0);
        const auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                       qAbs(qBlue(a) - qBlue(b)) <
                   24;
        };
        EXPECT_TRUE(near(p.page.pixel(at(21), at(233)), red));
        EXPECT_TRUE(near(p.page.pixel(at(330), at(460)), red));
        EXPECT_TRUE(near(p.page.pixel(at(17), at(300)), qRgb(255, 255, 255)));
        EXPECT_TRUE(near(p.page.pixel(at(343), at(300)), qRgb(255, 255, 255)));
        EXPECT_TRUE(near(p.page.pixel(at(100), at(229)), qRgb(255, 255, 255)));
    }
}

// The pages of a strip, each 525 × 742.
QVector<QImage> pagesOf(const PageStrip& strip)
{
    QVector<QImage> pages;
    for (int page = 1; page <= strip.pageCount(); ++page)
        pages.append(strip.band((page - 1) * PageRows, PageRows));
    return pages;
}

// Long subjects and values wrap within their columns, a text of narrow letters within the rules:
// nothing runs past the page's right edge or from one column into the other.
TEST(PageLayout, LongCellsAndLinesWrapWithinThePage)
{
    PrintedRecord record = recordWith(0, 0);
    record.name = QStringLiteral("Dlouhé hodnoty");
    const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ");
    record.rows = {{czech.repeated(3), czech.repeated(6)},
                   {QStringLiteral("Krátký"), QString(300, u'W')}, // one word, broken anywhere
                   {QString(120, u'm'), QStringLiteral("x")},
                   {QStringLiteral("l"), QStringLiteral("llll ").repeated(200)}};
    record.text = QStringLiteral("llll ").repeated(400) + u'\n' + czech.repeated(20);
    const PageStrip strip(record, false, false, false, QStringLiteral("x"));
    const QVector<QImage> pages = pagesOf(strip);
    ASSERT_GE(pages.size(), 1);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_FALSE(inked(pages[p], QRect(516, 0, StripWidth - 516, PageRows)));
        EXPECT_FALSE(inked(pages[p], QRect(0, 0, 10, PageRows)));
    }
    // Between the rules that frame the table's rows, the gap between the columns stays free.
    QVector<int> rules;
    for (int y = 0; y < PageRows; ++y) {
        if (qGray(pages[0].pixel(12, y)) == 0)
            rules.append(y);
    }
    ASSERT_GE(rules.size(), 4);
    EXPECT_FALSE(inked(pages[0], QRect(ValueLeft - 9, rules[2] + 1, 8, rules[3] - rules[2] - 1)));
    // The rows grew by the lines they need: 3 × 39 characters of subject are 3 lines at least.
    EXPECT_GT(rules[3] - rules[2], 30 * LineHeight);
}

// A text line, a row, a rule or the picture stands whole on one page: nothing reaches into a
// page's foot or comes over from the page before, and the last page holds the record's end.
TEST(PageLayout, PagesBreakBetweenLinesRowsAndThePicture)
{
    PrintedRecord record = recordWith(0, 0);
    for (int i = 0; i < 120; ++i) // rows of one to four lines
        record.rows.append(
            {QStringLiteral("ř%1").arg(i), QStringLiteral("hodnota ").repeated(1 + (i % 4) * 9)});
    QStringList text;
    for (int i = 0; i < 300; ++i)
        text.append(QStringLiteral("Řádek %1 s ypsilony, gé a jé").arg(i));
    record.text = text.join(u'\n');
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    for (int extraLines = 0; extraLines < 60; extraLines += 7) {
        SCOPED_TRACE(extraLines);
        PrintedRecord longer = record;
        longer.text += QStringLiteral("\nx").repeated(extraLines);
        const PageStrip strip(longer, true, false, false, QStringLiteral(VELMORA_WEB_ADDRESS));
        const QVector<QImage> pages = pagesOf(strip);
        ASSERT_GE(pages.size(), 5);
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QImage& page = pages[p];
            EXPECT_FALSE(inked(
                page, QRect(0, PageContentRows, StripWidth, PageNumberTop - PageContentRows)));
            EXPECT_TRUE(inked(page, QRect(0, PageNumberTop, StripWidth, FootHeight)));
            EXPECT_FALSE(inked(page, QRect(0, PageNumberTop + FootHeight, StripWidth,
                                           PageRows - PageNumberTop - FootHeight)));
            if (p > 0) {
                EXPECT_FALSE(inked(page, QRect(0, 0, StripWidth, PageContentTop)));
            }
        }
        // The picture whole on the last page, beside the address.
        const QImage& last = pages.last();
        const int end = strip.height() - (pages.size() - 1) * PageRows;
        EXPECT_EQ(last.pixel(100, end - 250), qRgb(255, 0, 0));
        EXPECT_EQ(last.pixel(100, end - 11), qRgb(255, 0, 0));
        EXPECT_TRUE(inked(last, QRect(400, end - 20, 115, 10))); // the address
    }
}

TEST(PageLayout, ARecordOfOnePageCarriesNoPageNumber)
{
    const PageStrip one(recordWith(3, 3), false, false, false, QStringLiteral("x"));
    ASSERT_EQ(one.pageCount(), 1);
    EXPECT_FALSE(
        inked(one.band(0, PageRows), QRect(0, one.height(), StripWidth, PageRows - one.height())));
    EXPECT_EQ(pageNumberText(2, 7), QStringLiteral("Strana 2 z 7"));
}

TEST(PageLayout, TheWebAddressStandsAtTheStripsBottomRight)
{
    const QImage strip =
        wholeStrip(recordWith(2, 1), false, false, false, QStringLiteral(VELMORA_WEB_ADDRESS));
    const int h = strip.height();
    // The rules end at x 515; the last one lies at the address's bottom, h - 10.
    EXPECT_FALSE(inked(strip, QRect(516, 0, 9, h))); // free at the right
    EXPECT_FALSE(inked(strip, QRect(0, h - 9, 525, 9)));
    EXPECT_TRUE(inked(strip, QRect(490, h - 20, 26, 10))); // the address ends there
    EXPECT_FALSE(inked(strip, QRect(0, h - 20, 300, 10))); // and is all on the right
}

// Grey by luminance: colours of other brightness stay apart (an unweighted mean made red, green
// and blue one grey).
TEST(PageLayout, GreyIsTheLuminanceAndTheTitleCarriesTheNumber)
{
    const struct {
        QRgb colour;
        int grey;
    } rows[] = {{qRgb(255, 0, 0), 87},      {qRgb(0, 255, 0), 127}, {qRgb(0, 0, 255), 39},
                {qRgb(255, 255, 255), 255}, {qRgb(0, 0, 0), 0},     {qRgb(128, 0, 128), 64},
                {qRgb(100, 150, 200), 140}};
    QImage image(int(std::size(rows)), 1, QImage::Format_RGB32);
    for (int i = 0; i < image.width(); ++i)
        image.setPixel(i, 0, rows[i].colour);
    ConvertBitmapToGrayscale(image);
    for (int i = 0; i < image.width(); ++i)
        EXPECT_EQ(image.pixel(i, 0), qRgb(rows[i].grey, rows[i].grey, rows[i].grey)) << i;

    PrintedRecord record = recordWith(0, 0);
    record.picture = QImage(640, 480, QImage::Format_RGB32);
    record.picture.fill(Qt::red);
    const QImage grey = wholeStrip(record, true, true, false, "x");
    EXPECT_EQ(grey.pixel(100, grey.height() - 200), qRgb(87, 87, 87)); // the picture, grey
    const QImage colour = wholeStrip(record, true, false, false, "x");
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

// The page keeps its proportions on any paper: scaled to fit whole, centred.
TEST(PageLayout, APageFitsItsPaperWithoutDistortion)
{
    const struct {
        QSizeF area;
        QRectF page;
    } rows[] = {
        {{525, 742}, {0, 0, 525, 742}},
        {{1050, 1484}, {0, 0, 1050, 1484}},
        {{1484, 1050}, {742 - 525 * 1050 / 742.0 / 2, 0, 525 * 1050 / 742.0, 1050}}, // landscape
        {{600, 742}, {37.5, 0, 525, 742}},                                           // wider
        {{525, 1000}, {0, 129, 525, 742}},                                           // taller
    };
    for (const auto& r : rows) {
        const QRectF page = fittedPage(r.area);
        EXPECT_NEAR(page.left(), r.page.left(), 0.01) << r.area.width() << "x" << r.area.height();
        EXPECT_NEAR(page.top(), r.page.top(), 0.01);
        EXPECT_NEAR(page.width(), r.page.width(), 0.01);
        EXPECT_NEAR(page.height(), r.page.height(), 0.01);
    }
}

TEST(PageLayout, ThePagesAJobPrints)
{
    using Ranges = QVector<std::pair<int, int>>;
    const struct {
        int count;
        Ranges ranges;
        PageSet set;
        bool lastFirst;
        QVector<int> pages;
    } rows[] = {
        {3, {}, PageSet::All, false, {1, 2, 3}},
        {7, {{2, 3}}, PageSet::All, false, {2, 3}},
        {7, {{2, 3}, {6, 9}}, PageSet::All, false, {2, 3, 6, 7}},
        {7, {}, PageSet::Odd, false, {1, 3, 5, 7}},
        {7, {}, PageSet::Even, true, {6, 4, 2}},
        {7, {{2, 5}}, PageSet::Odd, true, {5, 3}},
        {2, {{5, 6}}, PageSet::All, false, {}},
        {1, {}, PageSet::Even, false, {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(pagesToPrint(r.count, r.ranges, r.set, r.lastFirst), r.pages) << r.count;
}

TEST(ListPrintout, EveryNameOnALineOfItsOwnAndPagesFilledInTurn)
{
    const QStringList names = {QStringLiteral("Anna"), QStringLiteral("Řehoř"),
                               QString(300, u'x')}; // no blank: goes on in the next lines
    const QString text = recordListText(names, QStringLiteral("https://velmora.example"));
    EXPECT_EQ(text, QStringLiteral("Seznam záznamů\r\n\r\nAnna\r\nŘehoř\r\n") + QString(300, u'x') +
                        QStringLiteral("\r\n\r\nDravenot Velmora\r\nhttps://velmora.example"));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    QImage page(200, 3000, QImage::Format_RGB32);
    const int step = QFontMetrics(font, &page).lineSpacing();
    QStringList expected{"Seznam záznamů", "", "Anna", "Řehoř"};
    const int before = int(expected.size());
    expected << ""
             << ""
             << "Dravenot Velmora"
             << "https://velmora.example";
    int lastCount = 1000;
    for (int perPage : {3, 5, 100}) {
        SCOPED_TRACE(perPage);
        const QSize size(200, (perPage + 3) * step);
        const QVector<QStringList> pages = listPages(text, font, &page, size);
        QStringList all;
        for (const QStringList& lines : pages) {
            EXPECT_LE(int(lines.size()) * step, size.height() - step); // the foot stays free
            EXPECT_GE(lines.size(), 1);
            all << lines;
        }
        for (qsizetype i = 1; i + 1 < pages.size(); ++i)
            EXPECT_EQ(pages[i].size(), pages[0].size()); // filled in turn
        // The wide name went on in lines of its own, every letter kept.
        const QStringList wide = all.mid(before, all.size() - expected.size() + 1);
        EXPECT_GT(wide.size(), 1);
        EXPECT_EQ(wide.join(QString()), QString(300, u'x'));
        for (const QString& part : wide)
            EXPECT_LE(QFontMetrics(font, &page).horizontalAdvance(part), 200);
        all.erase(all.begin() + before, all.begin() + before + wide.size());
        all.insert(before, QString());
        EXPECT_EQ(all, expected);
        EXPECT_LT(pages.size(), lastCount);
        lastCount = int(pages.size());

        // Each page of more than one carries its number in its foot.
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            drawListPage(painter, font, pages[0], 1, int(pages.size()), size);
        }
        const QRect foot(0, size.height() - step, 200, step);
        EXPECT_EQ(inked(page, foot), pages.size() > 1);
        EXPECT_TRUE(inked(page, QRect(0, 0, 200, step)));
    }
}

} // namespace
