#include "print/PageLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Lays the record out from the top; draws what falls in the rows [top, bottom) when painter is
// given, whose origin is then the strip's top, with picture as the record's picture. Returns
// where the record ends.
int layOut(QPainter* painter, const PrintedRecord& record, bool doImgs, bool doNr, int top = 0,
           int bottom = 0, const QImage& picture = {})
{
    const int w = StripWidth;
    const int l = LineHeight;
    // A band of a long record draws only its own lines: the others would be clipped away.
    auto inBand = [&](int y, int height) { return y + height > top && y < bottom; };
    auto text = [&](int x, int y, const QString& s, const QFont& font, int height) {
        if (!painter || !inBand(y, height))
            return;
        painter->setFont(font);
        // Whole on one line, neither wrapped nor clipped.
        painter->drawText(QRect(x, y, 1 << 20, height),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    };
    // A row of pixels from x = 10 to 515, also where the painter is scaled to a printer's
    // resolution (a line there would be centred on the row's top edge).
    auto rule = [&](int y) {
        if (painter && inBand(y, 1))
            painter->fillRect(QRect(10, y, w - 20 + 1, 1), Qt::black);
    };

    const QFont titleFont = fontWithCellHeight(TitleHeight, true);
    const QFont body = fontWithCellHeight(LineHeight);
    const QString title = titleText(record, doNr);
    text(w / 2 - QFontMetrics(titleFont).horizontalAdvance(title) / 2 - 10, 20, title, titleFont,
         TitleHeight);
    int y = 20 + TitleHeight + 10;
    rule(y);
    y += 10 + l + 10;
    rule(y);
    y += 10;
    const int columns = 2;
    const int s = (w - 20) / columns;
    for (int c = 0; c < columns; ++c)
        text(20 + c * s, y, record.titles[c], body, l);
    y += l + 10;
    rule(y);
    const int rowTop = y + 10;
    int maxY = rowTop + 5;
    for (int c = 0; c < columns; ++c) {
        int yc = rowTop + 5;
        for (const auto& row : record.rows) {
            text(20 + c * s, yc, c == 0 ? row.subject : row.value, body, l);
            yc += l;
        }
        maxY = qMax(maxY, yc);
    }
    y = maxY + 10 + columns * l;
    rule(y);
    y += 10;
    for (const QString& line : record.textLines) {
        text(20, y, line, body, l);
        y += l;
    }
    y += 10 + l;
    rule(y);
    y += 10;
    if (doImgs) {
        if (painter && !picture.isNull() && inBand(y, 240))
            painter->drawImage(QRect(20, y, 320, 240), picture);
        y += 250;
    }
    return y;
}

} // namespace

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

PageStrip::PageStrip(PrintedRecord record, bool doImgs, bool doGray, bool doNr, QString webAddress)
    : m_record(std::move(record)), m_doImgs(doImgs), m_doGray(doGray), m_doNr(doNr),
      m_webAddress(std::move(webAddress)), m_height(layOut(nullptr, m_record, m_doImgs, m_doNr))
{
}

void PageStrip::paint(QPainter& painter, int top, int bottom, const QImage& picture) const
{
    painter.setPen(Qt::black);
    layOut(&painter, m_record, m_doImgs, m_doNr, top, bottom, picture);
    const QFont foot = fontWithCellHeight(FootHeight);
    painter.setFont(foot);
    const int width = QFontMetrics(foot).horizontalAdvance(m_webAddress);
    painter.drawText(QRect(StripWidth - width - 10, m_height - FootHeight - 10, width, FootHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_webAddress);
}

QImage PageStrip::band(int top, int rows) const
{
    QImage band(StripWidth, rows, QImage::Format_RGB32);
    band.fill(Qt::white);
    if (m_height == 0)
        return band;
    {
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
    const auto a = static_cast<int>(static_cast<long double>(m_height) / StripWidth * 210);
    if (a <= 0)
        return preview;
    const int top = -(page - 1) * 297;
    const double scale = double(a) / m_height;
    const int first = qMax(0, int(std::floor((page - 1) * 297 / scale)) - 4);
    const int last = qMin(m_height, int(std::ceil(page * 297 / scale)) + 4);
    if (first >= last)
        return preview;
    const QImage rows = band(first, last - first);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRect(0, top, 210, a));
    painter.drawImage(QRectF(0, top + first * scale, 210, (last - first) * scale), rows);
    return preview;
}

int PageCount(int stripHeight)
{
    return stripHeight / PageRows + (stripHeight % PageRows != 0 ? 1 : 0);
}

void ConvertBitmapToGrayscale(QImage& image)
{
    image = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 3) {
            const uchar v = uchar((pixel[0] + pixel[1] + pixel[2]) / 3);
            pixel[0] = pixel[1] = pixel[2] = v;
        }
    }
}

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

bool drawListText(QPainter& painter, const QFont& font, const QString& text, QSize pageSize,
                  const std::function<bool()>& newPage)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font, painter.device());
    const int step = metrics.lineSpacing();
    int y = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QString line : text.split(u'\n')) {
        line.remove(u'\r');
        QTextLayout layout(line, font, painter.device());
        layout.setTextOption(option);
        layout.beginLayout();
        QVector<QTextLine> parts;
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(pageSize.width());
            parts.append(part);
        }
        layout.endLayout();
        for (int i = 0; i < qMax<int>(1, int(parts.size())); ++i) {
            if (y + step > pageSize.height()) {
                if (!newPage())
                    return false;
                y = 0;
            }
            if (i < parts.size())
                parts[i].draw(&painter, QPointF(0, y - parts[i].y()));
            y += step;
        }
    }
    return true;
}
