/*
 * Builds the labels and links of the start screen and keeps their places as client-area
 * coordinates in one list. The constructor fills that list through add() without moving anything;
 * place() then works out the places that depend on fonts and on the list's edge, and ends in
 * follow(), which moves the controls. follow() can also run alone when just the origin changes.
 */
#include "mainwindow/WelcomeScreen.h"

#include "widgets/LinkLabel.h"
#include "widgets/WebPages.h"

#include <QLabel>
#include <QPixmap>

WelcomeScreen::WelcomeScreen(QWidget* area, QSize clientSize) : QWidget(area), m_client(clientSize)
{
    setObjectName(QStringLiteral("WelcomeScreen"));
    m_title = add(new QLabel(QStringLiteral("Vítejte v Dravenot Velmora!"), this), "Label1",
                  QPoint(203, 150));
    QFont title = m_title->font();
    title.setBold(true);
    title.setPixelSize(16);
    m_title->setFont(title);
    m_title->setAlignment(Qt::AlignCenter);

    struct Text {
        const char* name;
        const char* text;
        int x, y;
        // Null makes a plain label.
        void (WelcomeScreen::*clicked)(); // a link emits this
    };
    const Text texts[] = {
        {"Label3", "Nemáte vybraný žádný záznam.", 397, 200, nullptr},
        {"Label4", "Vyberte jeden ze seznamu na levo, nebo", 372, 218, nullptr},
        {"Label6", "můžete", 437, 236, nullptr},
        {"Label9", "přidat nový.", 483, 236, &WelcomeScreen::addRecordClicked},
        {"Label7", "Pokud si nevíte rady, podívejte se do", 352, 330, nullptr},
        {"Label10", "nápovědy.", 575, 330, &WelcomeScreen::helpClicked},
    };
    for (const Text& t : texts) {
        const QString text = QString::fromUtf8(t.text);
        add(t.clicked ? link(text, t.clicked) : new QLabel(text, this), t.name, {t.x, t.y})
            ->adjustSize();
    }
    QLabel* donate =
        add(link(QString(), &WelcomeScreen::donateClicked), "DonateButton", QPoint(370, 410));
    donate->setPixmap(QPixmap(QStringLiteral(":/donate.png")));
    donate->setScaledContents(true);
    donate->setFixedSize(260, 37);
    // The link shows a picture and has no text, so a screen reader needs this name.
    donate->setAccessibleName(QStringLiteral("Podpořit vývoj"));

    QFont small = font();
    small.setPixelSize(11);
    // The empty places of these two are filled in by place(), once their widths are known.
    m_address = add(link(WebPages::siteAddress(), &WelcomeScreen::homePageClicked), "Label5", {});
    // VELMORA_VERSION must be a string literal, as it is joined to "v " at compile time.
    m_version = add(new QLabel(QStringLiteral("v " VELMORA_VERSION), this), "Label2", {});
    for (QLabel* corner : {m_address, m_version}) {
        corner->setFont(small);
        corner->adjustSize();
    }
}

QLabel* WelcomeScreen::add(QLabel* label, const char* name, QPoint at)
{
    // place() looks some labels up by this name, so renaming one here means renaming it there.
    label->setObjectName(QString::fromLatin1(name));
    m_places.append({label, at});
    return label;
}

QLabel* WelcomeScreen::link(const QString& text, void (WelcomeScreen::*clicked)())
{
    auto* label = new LinkLabel(text, this);
    // Signal to signal: a click on the label is passed on as this widget's own signal.
    connect(label, &LinkLabel::clicked, this, clicked);
    return label;
}

// The widget must have gone through add(); reaching the end of the loop is undefined behaviour.
// The reference holds until the list grows.
QPoint& WelcomeScreen::placeOf(const QWidget* widget)
{
    for (auto& entry : m_places) {
        if (entry.first == widget)
            return entry.second;
    }
    Q_UNREACHABLE();
}

void WelcomeScreen::place(int listRight)
{
    // A link that ends a sentence follows it after one space, whatever the font's widths.
    for (const auto& [sentence, link] : {std::pair{"Label6", "Label9"}, {"Label7", "Label10"}}) {
        auto* before = findChild<QLabel*>(QLatin1String(sentence));
        auto* after = findChild<QLabel*>(QLatin1String(link));
        before->adjustSize();
        after->adjustSize();
        // With "Label6" at x = 437, 50 wide and a space of 4, "Label9" goes to x = 491 on the same
        // height.
        placeOf(after) = placeOf(before) +
                         QPoint(before->width() + before->fontMetrics().horizontalAdvance(u' '), 0);
    }
    // In a 1000 × 600 client area a version label of 60 × 14 lands at (930, 576), and an address
    // 120 wide at x = 800.
    const QPoint version(m_client.width() - m_version->width() - 10,
                         m_client.height() - m_version->height() - 10);
    placeOf(m_version) = version;
    placeOf(m_address) = QPoint(version.x() - m_address->width() - 10, version.y());
    m_title->setFixedSize(m_client.width() - listRight - 10, 24);
    placeOf(m_title) = QPoint(listRight, 150);
    follow(m_origin);
}

void WelcomeScreen::follow(QPoint origin)
{
    m_origin = origin;
    // The stored place stays unchanged, so repeated calls don't add up: (203, 150) with origin
    // (200, 40) gives (3, 110).
    for (const auto& [widget, at] : std::as_const(m_places))
        widget->move(at - origin);
}
