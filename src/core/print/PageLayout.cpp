#include "print/PageLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace {

// Lays the record out from the top; draws it when painter is given. Returns where it ends.
int layOut(QPainter* painter, const PrintedRecord& record, bool doImgs, bool doNr)
{
    const int w = StripWidth;
    const int l = LineHeight;
    auto text = [&](int x, int y, const QString& s, const QFont& font, int height) {
        if (!painter)
            return;
        painter->setFont(font);
        // Whole on one line, neither wrapped nor clipped.
        painter->drawText(QRect(x, y, 1 << 20, height),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    };
    auto rule = [&](int y) {
        if (painter)
            painter->drawLine(10, y, w - 10, y);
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
            text(20 + c * s, yc, c == 0 ? row.first : row.second, body, l);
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
        if (painter && !record.picture.isNull())
            painter->drawImage(QRect(20, y, 320, 240), record.picture);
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

QImage DrawFile(const PrintedRecord& record, bool doImgs, bool doGray, bool doNr,
                const QString& webAddress)
{
    // The measuring pass gives the height; the drawing pass draws into a strip of that height.
    const int height = layOut(nullptr, record, doImgs, doNr);
    QImage strip(StripWidth, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    {
        QPainter painter(&strip);
        painter.setPen(Qt::black);
        layOut(&painter, record, doImgs, doNr);
        const QFont foot = fontWithCellHeight(FootHeight);
        painter.setFont(foot);
        const int width = QFontMetrics(foot).horizontalAdvance(webAddress);
        painter.drawText(
            QRect(StripWidth - width - 10, height - FootHeight - 10, width, FootHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, webAddress);
    }
    if (doGray)
        ConvertBitmapToGrayscale(strip);
    return strip;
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

QImage stripPage(const QImage& strip, int page)
{
    QImage result(StripWidth, PageRows, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(QPoint(0, -(page - 1) * PageRows), strip);
    return result;
}

QImage previewPage(const QImage& strip, int page)
{
    QImage preview(210, 297, QImage::Format_RGB32);
    preview.fill(Qt::white);
    if (strip.isNull())
        return preview;
    // The strip scaled by 210/525, its page-th band of 297 preview rows.
    const auto a = static_cast<int>(static_cast<long double>(strip.height()) / strip.width() * 210);
    const int top = -(page - 1) * 297;
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, top, 210, a), strip);
    return preview;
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
