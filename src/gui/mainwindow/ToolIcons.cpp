/*
 * Paints the tool-bar pictures with QPainter when they are asked for, without loading image files.
 * toolIcon() maps the enum value to one drawing function, prepares a transparent 16 × 16 pixmap
 * with an antialiasing painter, and lets that function paint on it. The drawing functions work in
 * pixel coordinates of that square and set the pens and brushes they need themselves.
 */
#include "mainwindow/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Ink(40, 40, 40);
const QColor Green(0, 100, 0);

void drawSign(QPainter& p, bool plus)
{
    // A pen 2 wide centred on 8 covers 7 to 9, two full pixel rows or columns, so whole
    // coordinates stay sharp here.
    p.setPen(QPen(Green, 2));
    p.drawLine(3, 8, 13, 8);
    if (plus)
        p.drawLine(8, 3, 8, 13);
}

void drawPage(QPainter& p)
{
    // The halves keep thin lines sharp: a pen 1 wide centred on x = 3.5 fills 3 to 4, one pixel
    // column, while at x = 3 antialiasing would smear it over two.
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
}

void drawCross(QPainter& p)
{
    p.setPen(QPen(QColor(190, 20, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
}

void drawPrinter(QPainter& p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(Qt::white);
    // Drawn last, so the sheet covers the lower part of the grey body and sticks out from 12.5 to
    // 14.5.
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

void drawUndo(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 160), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree and a negative span runs clockwise: from the top (90°)
    // through 250° to -160°, just below the left end. The triangle drawn next covers the start.
    p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -250 * 16);
    p.setBrush(QColor(20, 60, 160));
    // With the pen left on, its 2 pixel outline would fatten the arrow head.
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(8, 8), QPointF(3.5, 4.5)}));
}

void drawDisk(QPainter& p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(40, 80, 170));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void drawLens(QPainter& p)
{
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
}

void drawQuestion(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 160), 1));
    p.setBrush(QColor(20, 60, 160));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the sign inside the 16 pixel square at any screen resolution.
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void drawExit(QPainter& p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setPen(QPen(QColor(190, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(7, 8, 14, 8);
    p.drawLine(11, 5, 14, 8);
    p.drawLine(11, 11, 14, 8);
}

} // namespace

QIcon toolIcon(ToolIcon icon)
{
    // Stays null for a value without a case, so a new ToolIcon needs its case before draw is
    // called. The lambdas capture nothing, which lets them convert to this plain pointer.
    void (*draw)(QPainter&) = nullptr;
    switch (icon) {
    case ToolIcon::AddLine:
        draw = [](QPainter& p) { drawSign(p, true); };
        break;
    case ToolIcon::DeleteLine:
        draw = [](QPainter& p) { drawSign(p, false); };
        break;
    case ToolIcon::Save:
        draw = drawDisk;
        break;
    case ToolIcon::New:
        draw = drawPage;
        break;
    case ToolIcon::Exit:
        draw = drawExit;
        break;
    case ToolIcon::Delete:
        draw = drawCross;
        break;
    case ToolIcon::Help:
        draw = drawQuestion;
        break;
    case ToolIcon::Print:
        draw = drawPrinter;
        break;
    case ToolIcon::Undo:
        draw = drawUndo;
        break;
    case ToolIcon::Search:
        draw = drawLens;
        break;
    }
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content; without the fill, stray pixels could show around the
    // drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}
