#include "dialogs/SetForm.h"

#include "dialogs/ColorBox.h"
#include "dialogs/FontColorDialog.h"
#include "printer/PrinterSetup.h"
#include "widgets/Background.h"
#include "widgets/CommandGuard.h"
#include "widgets/DialogSetup.h"
#include "widgets/LinkLabel.h"
#include "widgets/WebPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

TSetForm::TSetForm(ProgramPrinter& programPrinter, QWidget* owner)
    : QDialog(owner), m_printer(programPrinter)
{
    setUpDialog(this, "SetForm", QStringLiteral("Nastavení"));
    setWindowFlags(FixedDialogFlags | Qt::WindowSystemMenuHint);
    setAutoFillBackground(true);
    setFixedSize(546, 341);
    QFont plain(QStringLiteral("MS Sans Serif"));
    plain.setPixelSize(13);
    setFont(plain);
    QFont bold = plain;
    bold.setBold(true);

    auto* bevel1 = new QFrame(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel1->setGeometry(0, 0, 545, 41);
    auto* title = new QLabel(QStringLiteral("Nastavení Velmora"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = bold;
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    title->move(190, 8);
    title->adjustSize();

    auto group = [&](const char* name, const QString& caption, QRect place) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(place);
        // Only the caption is bold: the controls inside get the dialog's font back.
        box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
        return box;
    };
    auto check = [&](QWidget* box, const char* name, const QString& text, QRect place) {
        auto* c = new QCheckBox(text, box);
        c->setObjectName(QString::fromLatin1(name));
        c->setFont(plain);
        c->setGeometry(place);
        return c;
    };
    auto button = [&](QWidget* parent, const char* name, const QString& text, QRect place) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setFont(plain);
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(place);
        return b;
    };

    QGroupBox* behaviour =
        group("GroupBox1", QStringLiteral(" Chování Velmora "), QRect(8, 46, 234, 163));
    m_checkBox1 = check(behaviour, "CheckBox1", QStringLiteral("Automaticky ukládat"),
                        QRect(12, 32, 209, 17));
    m_checkBox2 = check(behaviour, "CheckBox2", QStringLiteral("Používat klávesu TAB v tabulce"),
                        QRect(12, 64, 209, 17));
    m_checkBox3 = check(behaviour, "CheckBox3", QStringLiteral("Používat klávesy navigace"),
                        QRect(12, 96, 209, 17));
    m_checkBox3->setToolTip(QStringLiteral("PgUp, PgDn, Home, End"));
    m_keyboardShortcuts =
        check(behaviour, "KeyboardShortcutCheckBox", QStringLiteral("Klasické klávesové zkratky"),
              QRect(12, 127, 209, 17));
    m_keyboardShortcuts->setToolTip(QStringLiteral("F1 pro nový, F2 uložení, F5 tisk..."));

    QGroupBox* look =
        group("GroupBox2", QStringLiteral(" Vzhled Velmora "), QRect(248, 46, 290, 163));
    auto* colourLabel = new QLabel(QStringLiteral("Barva pozadí:"), look);
    colourLabel->setObjectName(QStringLiteral("Label3"));
    colourLabel->setFont(plain);
    colourLabel->move(13, 35);
    colourLabel->adjustSize();
    m_colorBox1 = new ColorBox(look);
    m_colorBox1->setObjectName(QStringLiteral("ColorBox1"));
    m_colorBox1->setFont(plain);
    m_colorBox1->setGeometry(110, 32, 171, 22);
    colourLabel->setBuddy(m_colorBox1);
    // A combo box is otherwise spoken by the colour it shows ("Vlastní...").
    m_colorBox1->setAccessibleName(QStringLiteral("Barva pozadí"));
    m_checkBox5 = check(look, "CheckBox5", QStringLiteral("Zobrazit popisky v horní liště"),
                        QRect(13, 74, 268, 17));
    QToolButton* font =
        button(look, "SpeedButton2", QStringLiteral("Font a barva písma"), QRect(13, 112, 268, 30));
    connect(font, &QToolButton::clicked, this, guarded(this, &TSetForm::SpeedButton2Click));

    QGroupBox* printing = group("GroupBox3", QStringLiteral(" Tisk "), QRect(248, 215, 290, 65));
    QToolButton* printer = button(printing, "SpeedButton5", QStringLiteral("Nastavení tiskárny"),
                                  QRect(13, 26, 268, 30));
    connect(printer, &QToolButton::clicked, this, guarded(this, &TSetForm::SpeedButton1Click));

    QGroupBox* titles =
        group("GroupBox4", QStringLiteral(" Nadpisy tabulky "), QRect(8, 215, 234, 65));
    m_nadpisEdit1 = new QLineEdit(titles);
    m_nadpisEdit1->setObjectName(QStringLiteral("NadpisEdit1"));
    m_nadpisEdit1->setGeometry(12, 24, 100, 24);
    m_nadpisEdit2 = new QLineEdit(titles);
    m_nadpisEdit2->setObjectName(QStringLiteral("NadpisEdit2"));
    m_nadpisEdit2->setGeometry(121, 24, 100, 24);
    m_nadpisEdit1->setAccessibleName(QStringLiteral("Nadpis prvního sloupce"));
    m_nadpisEdit2->setAccessibleName(QStringLiteral("Nadpis druhého sloupce"));
    for (QLineEdit* edit : {m_nadpisEdit1, m_nadpisEdit2}) {
        edit->setFont(plain);
        edit->setAcceptDrops(false);
    }

    auto* bevel2 = new QFrame(this);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel2->setGeometry(0, 292, 545, 2);
    auto* help = new LinkLabel(QStringLiteral("Nápověda"), this);
    help->setObjectName(QStringLiteral("Label4"));
    help->move(20, 310);
    connect(help, &LinkLabel::clicked, this, [] { openWebPage()(WebPages::settingsHelp()); });
    QToolButton* cancel =
        button(this, "SpeedButton3", QStringLiteral("Zrušit"), QRect(377, 300, 81, 30));
    QToolButton* apply =
        button(this, "SpeedButton4", QStringLiteral("Použít"), QRect(465, 300, 73, 30));
    for (QToolButton* b : {cancel, apply})
        b->setFont(bold);
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject); // SpeedButton3Click
    connect(apply, &QToolButton::clicked, this, guarded(this, &TSetForm::ApplySettings));

    QWidget* const tabOrder[] = {m_checkBox1, m_checkBox2, m_keyboardShortcuts, m_checkBox3,
                                 m_colorBox1, m_checkBox5, m_nadpisEdit1,       m_nadpisEdit2};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    for (QWidget* control : std::initializer_list<QWidget*>{m_checkBox1, m_checkBox2, m_checkBox3,
                                                            m_colorBox1, m_checkBox5, m_nadpisEdit1,
                                                            m_nadpisEdit2, m_keyboardShortcuts})
        control->installEventFilter(this);
}

void TSetForm::setColouredDialogs(const QList<QWidget*>& dialogs)
{
    // Replaces the earlier list rather than adding to it. ApplySettings recolours these dialogs
    // along with this one and skips entries that are null.
    m_colouredDialogs.clear();
    for (QWidget* dialog : dialogs)
        m_colouredDialogs.append(dialog);
}

void TSetForm::showEvent(QShowEvent* event)
{
    centreOnOwner(this);
    // Done at every showing, so titles, colour and font left from a cancelled visit are replaced
    // by the current ones.
    FormShow();
    QDialog::showEvent(event);
    // On the first control every time, with its focus shown, not where it was left last time.
    focusAsAfterTab(m_checkBox1);
}

// Only ever ticks: a box whose setting is off keeps the state it was left in.
void TSetForm::FormShow()
{
    const ChosenSettings current = currentSettings();
    // "A;B" fills both edits; "A" alone leaves the second empty, because value gives an empty
    // string past the end; a third part is ignored.
    const QStringList titles = current.config.columnTitles.split(u';');
    m_nadpisEdit1->setText(titles.value(0));
    m_nadpisEdit2->setText(titles.value(1));
    m_colorBox1->select(current.config.backgroundColor);
    // Held here so that ApplySettings hands back the present font when the font dialog was never
    // opened.
    m_fontDlg1 = current.font;
    m_fontDlg1Color = current.fontColor;
    if (current.config.tabInTable)
        m_checkBox2->setChecked(true);
    if (current.config.autoSave)
        m_checkBox1->setChecked(true);
    if (!m_checkBox3->isChecked() && current.config.navigationKeys)
        m_checkBox3->setChecked(true);
    if (current.config.toolBarCaptions)
        m_checkBox5->setChecked(true);
    if (current.config.classicShortcuts)
        m_keyboardShortcuts->setChecked(true);
}

void TSetForm::ApplySettings()
{
    ChosenSettings chosen;
    // The same form FormShow splits: A and B become "A;B", and two empty titles become a lone
    // semicolon.
    chosen.config.columnTitles = m_nadpisEdit1->text() + u';' + m_nadpisEdit2->text();
    chosen.config.backgroundColor = m_colorBox1->selected();
    chosen.config.autoSave = m_checkBox1->isChecked();
    chosen.config.tabInTable = m_checkBox2->isChecked();
    chosen.config.navigationKeys = m_checkBox3->isChecked();
    chosen.config.toolBarCaptions = m_checkBox5->isChecked();
    chosen.config.classicShortcuts = m_keyboardShortcuts->isChecked();
    chosen.font = m_fontDlg1;
    chosen.fontColor = m_fontDlg1Color;

    applyBackgroundColor(this, chosen.config.backgroundColor);
    for (QWidget* dialog : std::as_const(m_colouredDialogs)) {
        if (dialog)
            applyBackgroundColor(dialog, chosen.config.backgroundColor);
    }
    applyChosen(chosen); // a file that cannot be written keeps the dialog open
    // Reached only when applyChosen returns; an exception from it skips this and goes to the
    // caller.
    accept();
}

void TSetForm::SpeedButton1Click()
{
    // The set-up gets the program's own printer object, so what it changes there is not among the
    // values ApplySettings collects, and Zrušit does not undo it.
    runPrinterSetup(this, m_printer.printer());
}

void TSetForm::SpeedButton2Click()
{
    // The font dialog starts from the current settings, not from a choice still waiting for
    // ApplySettings.
    const ChosenSettings current = currentSettings();
    QFont font = current.font;
    int32_t color = current.fontColor;
    FontColorDialog dialog(font, color, this);
    dialog.setObjectName(QStringLiteral("FontDlg1"));
    if (dialog.exec() == QDialog::Accepted) {
        m_fontDlg1 = dialog.selectedFont();
        m_fontDlg1Color = dialog.selectedColor();
    } else {
        // Cancelling also drops a font accepted earlier in the same visit: take 14 points, open
        // again, cancel, and the font of the current settings is what ApplySettings will use.
        m_fontDlg1 = font;
        m_fontDlg1Color = color;
    }
}

// Only tells the user; nothing is stored. In spite of the name, eventFilter calls it for
// m_checkBox5 too.
void TSetForm::CheckBox3MouseUp()
{
    prompts().message(QStringLiteral("Pro použití této změny musíte restartovat Dravenot Velmora"));
}

// FormKeyPress: Enter applies, Esc closes.
void TSetForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key does not come through a guarded connection as the button's click does, so
        // runCommand wraps the call here.
        runCommand([this] { ApplySettings(); });
        return;
    }
    // Same way out as the Zrušit button.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSetForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterOrEsc(key)) {
            // The classic-shortcuts box has no key handler: Enter and Esc do nothing there.
            if (watched != m_keyboardShortcuts)
                keyPressEvent(key);
            // true also for the classic-shortcuts box: a key it left unused would otherwise go on
            // to the dialog's keyPressEvent and apply or close after all.
            return true;
        }
    }
    // The release is only watched, not used up, so the box still toggles itself.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_checkBox3 || watched == m_checkBox5)) {
        auto* box = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press dragged off the box and released outside does not toggle it, so no message is
        // due. The position is in the box's own coordinates: in a box 17 pixels high, y = 8 counts
        // and y = 20 does not.
        if (box->rect().contains(mouse->position().toPoint())) {
            // After the box has taken the click.
            QTimer::singleShot(0, this, [this] { CheckBox3MouseUp(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
