#pragma once

#include "record/RecordFormat.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QTextOption>
#include <QVector>

#include <functional>

class QPainter;

// What the print dialog prints: the open record or the list of all records.
enum class PrintMode { Soubor, Seznam };

// What the printed page of a record shows: the record as the main window holds it at that moment.
struct PrintedRecord {
    QString name;
    int position = 0; // 1-based in the record list, 0 when not listed
    QString titles[2];
    QVector<TableLine> rows; // the table's lines as the editor shows them
    QString text;            // the text's lines as the editor shows them, separated by LF
    QImage picture;
};

// The page image: 525 pixels across a sheet, a page every 742 rows.
inline constexpr int StripWidth = 525;
inline constexpr int PageRows = 742;
// Cell heights of the title font and of the body font.
inline constexpr int TitleHeight = 16;
inline constexpr int LineHeight = 13;
inline constexpr int FootHeight = 10;
// What a page holds: its content ends above the foot, which carries the page number.
inline constexpr int PageContentRows = PageRows - 24;
inline constexpr int PageNumberTop = PageRows - 20;
// Where the content of a page after the first begins.
inline constexpr int PageContentTop = 20;
// The columns of the table and the text: each cell wraps within its column, the text within
// the rules' width.
inline constexpr int SubjectLeft = 20;
inline constexpr int ValueLeft = 20 + (StripWidth - 20) / 2;
inline constexpr int SubjectWidth = ValueLeft - SubjectLeft - 10;
inline constexpr int ValueWidth = StripWidth - 10 - ValueLeft;
inline constexpr int TextWidth = StripWidth - 10 - SubjectLeft;

// A sans-serif font whose lines are at most cellHeight pixels high.
QFont fontWithCellHeight(int cellHeight, bool bold = false);

// The title: the name, with its position in the list when asked for.
QString titleText(const PrintedRecord& record, bool withNumber);

// The foot of page of pages: "Strana 2 z 7".
QString pageNumberText(int page, int pages);

// Pages in a strip of that height.
int PageCount(int stripHeight);

// The record laid out in one strip 525 pixels wide, cut into pages of 742 rows: title, rules,
// table, text, the picture when asked for and the web address at the bottom right; grey when
// asked for. A table row, a text line, a rule and the picture each stand whole on one page (a
// row taller than a page breaks between its lines); a record of more than one page carries its
// page number in each page's foot. The strip is drawn a band at a time, so that a record of
// hundreds of pages is never held whole.
class PageStrip {
public:
    PageStrip() = default;
    PageStrip(PrintedRecord record, bool doImgs, bool doGray, bool doNr, QString webAddress);

    // Where the content ends, the web address's bottom 10 rows above it.
    int height() const { return m_height; }
    int pageCount() const { return PageCount(m_height); }
    // The rows [top, top + rows) of the strip, white below its end.
    QImage band(int top, int rows) const;
    // Page i (from 1) drawn by painter at its own resolution, the page's 525 × 742 units scaled
    // into target: the same layout as the strip's bands, with text and rules as such and the
    // picture as the record holds it, not at the 320 × 240 of the image.
    void drawPage(QPainter& painter, int page, const QRectF& target) const;
    // The 210 × 297 preview of page i (from 1): the strip scaled by 210/525, cut every 297 rows.
    QImage preview(int page) const;

private:
    // One thing drawn: a line of text in one of the fonts, a rule, the picture. Items are in
    // the order of the tops of the blocks they belong to (a table row, a text line, a rule);
    // a row's subject comes before its value, so that a PDF holds the row as a row.
    struct Item {
        enum Kind { Title, Body, Foot, Rule, Picture } kind;
        int x = 0;
        int y = 0;
        QString text;
        int top = 0; // the top of its block
    };
    void layOut();
    // Draws the rows [top, bottom) of the strip, whose top is painter's origin.
    void paint(QPainter& painter, int top, int bottom, const QImage& picture) const;

    PrintedRecord m_record;
    bool m_doImgs = false;
    bool m_doGray = false;
    bool m_doNr = false;
    QString m_webAddress;
    QVector<Item> m_items; // in the order of their rows
    QFont m_fonts[3];      // of the title, the body and the foot, as Item's kinds
    int m_height = 0;
};

// Turns image grey by the colours' luminance (Qt's qGray), so that colours of one brightness
// stay apart from others.
void ConvertBitmapToGrayscale(QImage& image);

// The display lines of a text wrapped at width pixels in font, as a text editor shows them; a
// last, empty line is left out.
QStringList wrapText(const QString& text, const QFont& font, int width, QTextOption::WrapMode mode);

// The printout of the record list: a heading, the names one a line, the program and its site;
// lines end in CR LF.
QString recordListText(const QStringList& names, const QString& webAddress);

// The text laid out from the top of pages of pageSize on device, a line at a time in font; a
// line too wide goes on in the next line. Each page is the lines it shows; the foot of each
// page is kept free for its number.
QVector<QStringList> listPages(const QString& text, const QFont& font, QPaintDevice* device,
                               QSize pageSize);
// Draws page (from 1) of pages as listPages laid it out; a list of more than one page carries
// "Strana N z M" in each page's foot.
void drawListPage(QPainter& painter, const QFont& font, const QStringList& lines, int page,
                  int pages, QSize pageSize);

// The page's 525 × 742 scaled to fit area whole and centred in it, so that it keeps its
// proportions on any paper and in landscape.
QRectF fittedPage(const QSizeF& area);

// The pages a job prints, in the order it prints them: those of ranges (all when empty), only
// the odd or the even ones when asked for, the last first when asked for.
enum class PageSet { All, Odd, Even };
QVector<int> pagesToPrint(int pageCount, const QVector<std::pair<int, int>>& ranges, PageSet set,
                          bool lastFirst);
