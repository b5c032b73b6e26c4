/*
 * Lays a record out as one tall strip, cut into pages for the printer and the preview, and breaks
 * a plain list of record names into pages of text. A PageStrip is laid out once, on construction,
 * into items kept in order of their top. Painting a band, a printed page or a preview then only
 * looks up the items it needs, and depends on that order. The list has no such object: listPages
 * breaks the text and drawListPage draws one of the resulting pages, so both need the same font,
 * page size and device metrics.
 */
#include "print/PageLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Tries pixel sizes from cellHeight downwards and keeps the first whose full line height fits the
// cell, since a font's line height is often more than its pixel size. If none fits, the size stays
// at 2 pixels.
QFont fontWithCellHeight(int cellHeight, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    return font;
}

QString titleText(const PrintedRecord& record, bool withNumber)
{
    return withNumber ? record.name + QStringLiteral(" - ") + QString::number(record.position)
                      : record.name;
}

QString pageNumberText(int page, int pages)
{
    return QStringLiteral("Strana %1 z %2").arg(page).arg(pages);
}

// The layout reads the record, the flags and the address, so it runs only after the members have
// taken them over.
PageStrip::PageStrip(PrintedRecord record, bool doImgs, bool doGray, bool doNr, QString webAddress)
    : m_record(std::move(record)), m_doImgs(doImgs), m_doGray(doGray), m_doNr(doNr),
      m_webAddress(std::move(webAddress))
{
    layOut();
}

// Walks y down the strip and appends items as it goes. Each item has its own y and a top, which is
// the start of the block it belongs to; top must never decrease from one item to the next, because
// paint and the insertion of the address search by it.
void PageStrip::layOut()
{
    const int w = StripWidth;
    const int l = LineHeight;
    m_fonts[Item::Title] = fontWithCellHeight(TitleHeight, true);
    m_fonts[Item::Body] = fontWithCellHeight(LineHeight);
    m_fonts[Item::Foot] = fontWithCellHeight(FootHeight);
    const QFont& titleFont = m_fonts[Item::Title];
    const QFont& body = m_fonts[Item::Body];
    // Every word on paper: what is wider than its place goes on in the next line, a word
    // longer than the line broken where the line ends.
    const auto wrap = [](const QString& text, const QFont& font, int width) {
        QStringList lines = wrapText(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
        // An empty cell gives one empty line, so a table row with nothing in it still takes a
        // line's height.
        if (lines.isEmpty())
            lines.append(QString());
        return lines;
    };
    int y = 0;
    // Where rows rows from y would reach into the foot of y's page, y moves to the next page.
    const auto fit = [&y](int rows) {
        const int pageTop = y / PageRows * PageRows;
        // A block higher than a page's content area stays where it is, as no page could hold it
        // whole.
        if (rows <= PageContentRows - PageContentTop && y + rows > pageTop + PageContentRows)
            y = pageTop + PageRows + PageContentTop;
    };
    const auto add = [this](Item::Kind kind, int x, int at, const QString& text, int top) {
        m_items.append({kind, x, at, text, top});
    };
    const auto rule = [&] {
        // Draws at y without advancing it; the callers add the space below the rule themselves.
        fit(1);
        add(Item::Rule, 10, y, {}, y);
    };
    // Two cells side by side, the row as high as its longer cell; a row taller than a page
    // breaks between its lines.
    const auto row = [&](const QStringList& subject, const QStringList& value) {
        const int lines = int(qMax(subject.size(), value.size()));
        if (lines * l <= PageContentRows - PageContentTop) {
            fit(lines * l);
            // All lines of both cells share the row's top. The subject's lines are added before
            // the value's, so y jumps back up between the cells, and only the common top keeps the
            // items in order.
            const int top = y;
            for (const auto& [cell, x] : {std::pair(&subject, SubjectLeft), {&value, ValueLeft}}) {
                for (int i = 0; i < cell->size(); ++i) {
                    if (!cell->at(i).isEmpty())
                        add(Item::Body, x, top + i * l, cell->at(i), top);
                }
            }
            y += lines * l;
            return;
        }
        // Here each line is its own block with its own top, both cells advancing together so that
        // subject and value stay level across the page break.
        for (int i = 0; i < lines; ++i) {
            fit(l);
            if (i < subject.size() && !subject[i].isEmpty())
                add(Item::Body, SubjectLeft, y, subject[i], y);
            if (i < value.size() && !value[i].isEmpty())
                add(Item::Body, ValueLeft, y, value[i], y);
            y += l;
        }
    };

    // The title centred, then moved 10 pixels left; one too wide for the page goes on in lines.
    const QFontMetrics titleMetrics(titleFont);
    const QString title = titleText(m_record, m_doNr);
    const QStringList titleLines = titleMetrics.horizontalAdvance(title) > w - 20
                                       ? wrap(title, titleFont, w - 40)
                                       : QStringList{title};
    y = 20;
    for (const QString& line : titleLines) {
        // A title of the full w - 20 pixels starts at about x = 0 after the shift to the left; a
        // wrapped one, at most w - 40 wide, keeps about 10 pixels.
        add(Item::Title, w / 2 - titleMetrics.horizontalAdvance(line) / 2 - 10, y, line, y);
        y += TitleHeight;
    }
    y += 10;
    rule();
    y += 10 + l + 10;
    rule();
    y += 10;
    row(wrap(m_record.titles[0], body, SubjectWidth), wrap(m_record.titles[1], body, ValueWidth));
    y += 10;
    rule();
    y += 10 + 5;
    for (const TableLine& line : m_record.rows)
        row(wrap(line.subject, body, SubjectWidth), wrap(line.value, body, ValueWidth));
    y += 10 + 2 * l;
    rule();
    y += 10;
    // Calls wrapText directly, not wrap, so a record without text adds no line here. Empty lines
    // inside the text are not stored as items but still move y.
    for (const QString& line :
         wrapText(m_record.text, body, TextWidth, QTextOption::WrapAtWordBoundaryOrAnywhere)) {
        fit(l);
        if (!line.isEmpty())
            add(Item::Body, SubjectLeft, y, line, y);
        y += l;
    }
    y += 10 + l;
    rule();
    y += 10;
    // The place is kept whenever pictures are asked for, even if the record has none; paint then
    // leaves it white.
    if (m_doImgs) {
        fit(240);
        add(Item::Picture, 20, y, {}, y);
        y += 250;
    }
    m_height = y;
    // The web address at the end's bottom right: on the last page only.
    const int address = QFontMetrics(m_fonts[Item::Foot]).horizontalAdvance(m_webAddress);
    const int at = m_height - FootHeight - 10;
    // Appending would break the order by top: without a picture the last rule stands at m_height -
    // 10, which is below the address at m_height - FootHeight - 10.
    const auto after = std::upper_bound(m_items.begin(), m_items.end(), at,
                                        [](int top, const Item& it) { return top < it.top; });
    m_items.insert(after, {Item::Foot, w - address - 10, at, m_webAddress, at});
}

// Takes strip coordinates: the caller has already moved the painter so that row top lands where
// the band begins. Items that cross an edge of the band are drawn whole and left to the clipping.
void PageStrip::paint(QPainter& painter, int top, int bottom, const QImage& picture) const
{
    painter.setPen(Qt::black);
    // Indexed by Item::Kind, so the order must follow that enumeration.
    const int heights[] = {TitleHeight, LineHeight, FootHeight, 1, 240};
    // Only what the band shows is drawn: the rest would be clipped away. No block is taller
    // than a page.
    auto item = std::lower_bound(m_items.begin(), m_items.end(), top - PageRows,
                                 [](const Item& it, int y) { return it.top < y; });
    for (; item != m_items.end() && item->top < bottom; ++item) {
        // The search went by the block's top; a line far down in a tall row may still lie below
        // the band, or an early one above it, so the item's own y decides.
        if (item->y + heights[item->kind] <= top || item->y >= bottom)
            continue;
        switch (item->kind) {
        case Item::Rule:
            // A row of pixels, also where the painter is scaled to a printer's resolution (a
            // line there would be centred on the row's top edge).
            painter.fillRect(QRect(item->x, item->y, StripWidth - 20 + 1, 1), Qt::black);
            break;
        case Item::Picture:
            if (!picture.isNull())
                painter.drawImage(QRect(item->x, item->y, 320, 240), picture);
            break;
        default:
            painter.setFont(m_fonts[item->kind]);
            // Whole on one line, neither wrapped nor clipped: the layout made it fit.
            painter.drawText(QRect(item->x, item->y, 1 << 20, heights[item->kind]),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item->text);
            break;
        }
    }
    // A page torn from the pile can be put back: each page of more than one carries its number.
    const int pages = pageCount();
    if (pages < 2)
        return;
    painter.setFont(m_fonts[Item::Foot]);
    const QFontMetrics foot(m_fonts[Item::Foot]);
    // Starts at the page that contains top: row 0 gives page 1, row PageRows gives page 2.
    for (int page = qMax(1, top / PageRows + 1); page <= pages; ++page) {
        const int y = (page - 1) * PageRows + PageNumberTop;
        if (y >= bottom)
            break;
        if (y + FootHeight <= top)
            continue;
        const QString number = pageNumberText(page, pages);
        painter.drawText(
            QRect(StripWidth / 2 - foot.horizontalAdvance(number) / 2, y, 1 << 20, FootHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, number);
    }
}

QImage PageStrip::band(int top, int rows) const
{
    QImage band(StripWidth, rows, QImage::Format_RGB32);
    band.fill(Qt::white);
    if (m_height == 0)
        return band;
    {
        // The painter must end before the image under it is replaced by the grey conversion, hence
        // the inner block.
        QPainter painter(&band);
        painter.translate(0, -top);
        paint(painter, top, top + rows, m_record.picture);
    }
    if (m_doGray) {
        ConvertBitmapToGrayscale(band);
        band = band.convertToFormat(QImage::Format_RGB32);
    }
    return band;
}

// Pages count from 1. The clip is set while the origin is still the sheet's corner, before the
// shift to the page's rows, so neighbouring pages cannot show on this one. The caller's own clip
// and transformation are kept.
void PageStrip::drawPage(QPainter& painter, int page, const QRectF& target) const
{
    const int top = (page - 1) * PageRows;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / StripWidth, target.height() / PageRows);
    const QRect sheet(0, 0, StripWidth, PageRows);
    painter.setClipRect(sheet, Qt::IntersectClip);
    painter.fillRect(sheet, Qt::white);
    painter.translate(0, -top);
    // Only the picture has colours to turn grey: the rest is black on white.
    QImage picture = m_record.picture;
    if (m_doGray && !picture.isNull())
        ConvertBitmapToGrayscale(picture);
    paint(painter, top, top + PageRows, picture);
    painter.restore();
}

QImage PageStrip::preview(int page) const
{
    QImage preview(210, 297, QImage::Format_RGB32);
    preview.fill(Qt::white);
    if (m_height == 0)
        return preview;
    // The strip scaled by 210/525, its page-th band of 297 preview rows. Only the strip's rows
    // that this band shows are drawn, with a margin for the smoothing at its edges.
    // Pages of more than one are shown whole, with the number in their foot.
    const int extent = pageCount() > 1 ? pageCount() * PageRows : m_height;
    const auto a = static_cast<int>(static_cast<long double>(extent) / StripWidth * 210);
    if (a <= 0)
        return preview;
    const int top = -(page - 1) * 297;
    const double scale = double(a) / extent;
    // With an extent of 1050 rows, a is 420 and scale 0.4. Page 2 begins at row 742.5, so rows
    // from 738 on are drawn, starting at 738 × 0.4 - 297 = -1.8, just above the preview's edge. A
    // page past the end gives an empty range and stays white.
    const int first = qMax(0, int(std::floor((page - 1) * 297 / scale)) - 4);
    const int last = qMin(extent, int(std::ceil(page * 297 / scale)) + 4);
    if (first >= last)
        return preview;
    const QImage rows = band(first, last - first);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRect(0, top, 210, a));
    painter.drawImage(QRectF(0, top + first * scale, 210, (last - first) * scale), rows);
    return preview;
}

// Rounds up: a strip ending exactly on a page boundary gets no extra page, and a height of 0 gives
// 0 pages.
int PageCount(int stripHeight)
{
    return stripHeight / PageRows + (stripHeight % PageRows != 0 ? 1 : 0);
}

// Leaves the image in RGB888, three bytes a pixel, whatever it was before; a caller that needs
// another format converts it back. Rows are fetched one by one because scan lines may be padded.
void ConvertBitmapToGrayscale(QImage& image)
{
    image = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 3) {
            const uchar v = uchar(qGray(pixel[0], pixel[1], pixel[2]));
            pixel[0] = pixel[1] = pixel[2] = v;
        }
    }
}

// Empty text gives no lines at all, while "a\n\nb\n" gives "a", an empty line and "b".
QStringList wrapText(const QString& text, const QFont& font, int width, QTextOption::WrapMode mode)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QStringList paragraphs = text.split(u'\n');
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast(); // the editor does not count a last, empty line
    QTextOption option;
    option.setWrapMode(mode);
    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the next createLine, since it decides how much text
            // this line takes and where the next one starts.
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

QString recordListText(const QStringList& names, const QString& webAddress)
{
    QString text = QStringLiteral("Seznam záznamů\r\n\r\n");
    for (const QString& name : names)
        text += name + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\nDravenot Velmora\r\n") + webAddress;
}

namespace {

QFont listFootFont(const QFont& font)
{
    QFont foot = font;
    // A 12-point font gets an 8-point foot. A font sized in pixels reports no point size, and the
    // foot is then 8 points.
    foot.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 2 / 3 : 8);
    return foot;
}

} // namespace

// Measures with the device's own metrics, so the breaks hold at its resolution. With a height of
// 1000, a step of 40 and a foot of 30, rows is 930: 23 lines fill 920 and the 24th opens a new
// page.
QVector<QStringList> listPages(const QString& text, const QFont& font, QPaintDevice* device,
                               QSize pageSize)
{
    const int step = QFontMetrics(font, device).lineSpacing();
    // The foot: a line's space, then the page number.
    const int rows = pageSize.height() - step - QFontMetrics(listFootFont(font), device).height();
    QVector<QStringList> pages(1);
    int y = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QString line : text.split(u'\n')) {
        line.remove(u'\r');
        QStringList parts;
        QTextLayout layout(line, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(pageSize.width());
            parts.append(line.mid(part.textStart(), part.textLength()));
        }
        layout.endLayout();
        if (parts.isEmpty())
            parts.append(QString());
        for (const QString& part : std::as_const(parts)) {
            // A page that is still empty takes the line even if it is too high, so a very small
            // page gets one line each instead of blank pages without end.
            if (y + step > rows && !pages.last().isEmpty()) {
                pages.append(QStringList());
                y = 0;
            }
            pages.last().append(part);
            y += step;
        }
    }
    return pages;
}

// Draws by baseline: the first line sits one ascent below the top, and the number's descent ends
// at the page's bottom, inside the space listPages kept free.
void drawListPage(QPainter& painter, const QFont& font, const QStringList& lines, int page,
                  int pages, QSize pageSize)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font, painter.device());
    const int step = metrics.lineSpacing();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(0, i * step + metrics.ascent()), lines[i]);
    if (pages < 2)
        return;
    const QFont footFont = listFootFont(font);
    painter.setFont(footFont);
    const QFontMetrics foot(footFont, painter.device());
    const QString number = pageNumberText(page, pages);
    painter.drawText(QPointF((pageSize.width() - foot.horizontalAdvance(number)) / 2.0,
                             pageSize.height() - foot.descent()),
                     number);
}

// The smaller of the two ratios keeps the page's shape, and the spare space is split evenly on
// both sides. The result is relative to the area's own corner.
QRectF fittedPage(const QSizeF& area)
{
    const double scale = std::min(area.width() / StripWidth, area.height() / PageRows);
    const QSizeF size(StripWidth * scale, PageRows * scale);
    return {QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

// Goes through the pages, not the ranges, so overlapping ranges give a page once and numbers past
// pageCount are ignored. No ranges means all pages. Of 5 pages, ranges 2–4 and 4–9 with the odd
// set give 3, 5, or 5, 3 when lastFirst is set.
QVector<int> pagesToPrint(int pageCount, const QVector<std::pair<int, int>>& ranges, PageSet set,
                          bool lastFirst)
{
    QVector<int> pages;
    const auto wanted = [&](int page) {
        if (set == PageSet::Odd && page % 2 == 0)
            return false;
        if (set == PageSet::Even && page % 2 == 1)
            return false;
        if (ranges.isEmpty())
            return true;
        return std::any_of(ranges.begin(), ranges.end(), [page](const std::pair<int, int>& r) {
            return page >= r.first && page <= r.second;
        });
    };
    for (int page = 1; page <= pageCount; ++page) {
        if (wanted(page))
            pages.append(page);
    }
    if (lastFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}
