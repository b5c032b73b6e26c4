/*
 * Builds a fixed-size information box once, in the constructor, and then shows and closes that
 * same box as often as asked. The title and the text send their events through eventFilter: a
 * double click on the title uncovers a picture over the text, and Enter or Esc on the text closes
 * the box. The same two keys reach keyPressEvent when no child widget has taken them. The filter
 * tells the watched widgets apart by object name, so the names given in the constructor are part
 * of the logic.
 */
#include "dialogs/AboutForm.h"

#include "widgets/DialogSetup.h"
#include "widgets/LinkLabel.h"
#include "widgets/WebPages.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// One entry is one line of the box, and an empty entry is a blank line. The strings are read as
// UTF-8, so the source has to be stored in that encoding. The size is fixed at fifteen to match
// the font size and height chosen below.
const char* const AboutText[15] = {
    "Dravenot Velmora",
    "kartotéka s tabulkou, textem a obrázkem",
    "",
    "Program vytváří a udržuje tým Dravenot.",
    "Tato verze vyšla v roce 2026.",
    "",
    "Na našich internetových stránkách najdete",
    "další programy i novější verze Velmory.",
    "",
    "Chyby a připomínky nám prosím pište",
    "na adresu info@velmora.cz.",
    "",
    "Děkujeme, že Velmoru používáte!",
    "",
    "© 2026 Dravenot",
};

} // namespace

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "AboutForm", QStringLiteral("O Velmora"));
    setWindowFlags(FixedDialogFlags | Qt::WindowSystemMenuHint);
    setAutoFillBackground(true);
    setFixedSize(327, 319);

    auto* bevel2 = new QFrame(this);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel2->setGeometry(16, 8, 297, 29);
    auto* title = new QLabel(QStringLiteral("Dravenot Velmora  v" VELMORA_VERSION), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    title->setFont(bold);
    title->move(62, 14);
    title->adjustSize();
    // A QLabel has no signal for a double click, so eventFilter watches for it.
    title->installEventFilter(this);

    auto* bevel1 = new QFrame(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel1->setGeometry(16, 48, 297, 225);
    auto* memo2 = new QTextEdit(this);
    memo2->setObjectName(QStringLiteral("Memo2"));
    memo2->setReadOnly(true);
    // Read as the dialog's text, not a stop of Tab that never showed its focus.
    memo2->setFocusPolicy(Qt::NoFocus);
    memo2->setAccessibleName(QStringLiteral("O programu"));
    memo2->setFrameShape(QFrame::NoFrame);
    memo2->setGeometry(32, 60, 265, 205);
    // Both this and the transparent style sheet are needed for the dialog's own background to show
    // behind the text.
    memo2->viewport()->setAutoFillBackground(false);
    memo2->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList lines;
    for (const char* line : AboutText)
        lines << QString::fromUtf8(line);
    QFont small = memo2->font();
    small.setPixelSize(11); // fifteen lines in the frame
    memo2->setFont(small);
    memo2->setPlainText(lines.join(u'\n'));
    // The frame is 205 pixels high for fifteen lines, under 14 pixels a line. Qt's default margin
    // would take some of that, and with the scroll bar off a line pushed out has nothing to point
    // to it.
    memo2->document()->setDocumentMargin(0);
    // QTextEdit::setAlignment would centre just the paragraph at the cursor. Each line is its own
    // block, so the format is merged over a selection of the whole document, after the text is
    // set.
    QTextCursor all(memo2->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    memo2->moveCursor(QTextCursor::Start);
    memo2->installEventFilter(this);

    // Made after the text, so it is stacked above it and covers part of it once shown.
    m_picturePanel = new QFrame(this);
    m_picturePanel->setObjectName(QStringLiteral("PicturePanel"));
    m_picturePanel->setGeometry(87, 60, 173, 158);
    auto* image = new QLabel(m_picturePanel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(0, 0, 169, 154);
    image->setScaledContents(true);
    m_picturePanel->hide();

    auto* site = new LinkLabel(WebPages::siteAddress(), this);
    site->setObjectName(QStringLiteral("Label3"));
    site->setToolTip(WebPages::siteAddress());
    site->move(32, 289);
    connect(site, &LinkLabel::clicked, this,
            [] { openWebPage()(WebPages::home()); }); // Label3Click

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setFont(bold);
    ok->setGeometry(247, 286, 65, 25);
    ok->setAutoDefault(false);
    ok->setFocusPolicy(Qt::TabFocus);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
}

void TAboutForm::Label1DblClick()
{
    // The picture is read when it is first shown, not while the program starts.
    auto* image = m_picturePanel->findChild<QLabel*>(QStringLiteral("Image1"));
    // An empty pixmap marks a picture not read yet; later double clicks only show the panel again.
    if (image->pixmap().isNull())
        image->setPixmap(QPixmap(QStringLiteral(":/about.jpg")));
    m_picturePanel->show();
}

void TAboutForm::showEvent(QShowEvent* event)
{
    // Done at each showing, because the owner may have moved since the last one.
    centreOnOwner(this);
    QDialog::showEvent(event);
}

// FormKeyPress: Enter and Esc close the box.
void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    if (isEnterOrEsc(event)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true ends the event here, so the watched widget does not handle it as well. Events not
// matched below go on to QDialog.
bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == "Label1") {
        Label1DblClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched->objectName() == "Memo2") {
        if (isEnterOrEsc(static_cast<QKeyEvent*>(event))) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
