/*
 * Lays out the tool bar by hand, without Qt layouts. The constructor makes the bands, fills them
 * with buttons bound to their commands, sets the icons, then places the controls in each band and
 * hands the band to ControlBar, which does the dragging. The later layout calls only resize, move
 * or show what the constructor made. Bands and buttons are looked up by object name, so the names
 * in the tables here must match those given at creation.
 */
#include "mainwindow/CommandBar.h"

#include "mainwindow/CommandActions.h"
#include "mainwindow/ToolIcons.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The bands in the order of the layout file.
const char* const BandOrder[] = {"Panel2", "Panel3", "Panel1", "Panel5", "Panel6", "Panel4"};

} // namespace

CommandBar::CommandBar(const CommandActions& commands, QWidget* parent)
    : ControlBar(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("CBar"));
    setFixedHeight(38);
    setToolTipDuration(-1);

    // Panel widths: at their designed left edges the bands lie 2 pixels apart and the last one
    // ends at the window's right edge. Panel3 is made as wide as its buttons at start.
    struct Band {
        const char* name;
        int left;
        int panelWidth;
    };
    // Listed from left to right, since ControlBar takes the order of adding as the order of
    // neighbours. Panel2 starts at 11 and is 8 + 161 = 169 wide, so the first free pixel is 180
    // and Panel4 starts at 182.
    const Band bands[] = {{"Panel2", 11, 161}, {"Panel4", 182, 203}, {"Panel6", 395, 158},
                          {"Panel3", 563, 56}, {"Panel5", 629, 89},  {"Panel1", 728, 57}};
    for (const Band& b : bands) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(b.name));
        panel->setFixedSize(ControlBar::bandWidth(b.panelWidth), 34);
    }
    addButton(band("Panel2"), "SpeedButton4", QStringLiteral("Nový"), CommandId::Add);
    addButton(band("Panel2"), "SpeedButton6", QStringLiteral("Odstranit"), CommandId::Delete);
    m_edit2 = new QLineEdit(band("Panel4"));
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setAccessibleName(QStringLiteral("Rychlé hledání"));
    m_edit2->setFixedWidth(110);
    m_edit2->resize(110, m_edit2->sizeHint().height());
    m_edit2->setAcceptDrops(false);
    m_edit2->installEventFilter(this);
    addButton(band("Panel4"), "SpeedButton14", QStringLiteral("Hledat"), CommandId::FindNext);
    addButton(band("Panel4"), "SpeedButton13", QStringLiteral(">>"), CommandId::Search)
        ->setFixedWidth(20); // fits the icon-only band too
    addButton(band("Panel6"), "SpeedButton11", QStringLiteral("Tisknout"), CommandId::PrintRecord);
    addButton(band("Panel6"), "SpeedButton3", QStringLiteral("Uložit"), CommandId::Save);
    // Made last in its band, so that the room it takes while hidden shifts no other button. Its
    // being hidden is also what hasCaptions() reads.
    addButton(band("Panel6"), "SpeedButton12", QString(), CommandId::Undo)->hide();
    addButton(band("Panel3"), "SpeedButton1", QString(), CommandId::AddLine)->setFixedWidth(25);
    addButton(band("Panel3"), "SpeedButton2", QString(), CommandId::DeleteLine)->setFixedWidth(25);
    connect(&m_commands, &CommandActions::recordCommandsEnabled, band("Panel3"),
            &QWidget::setEnabled);
    addButton(band("Panel5"), "SpeedButton10", QStringLiteral("Nápověda"), CommandId::Help);
    addButton(band("Panel1"), "SpeedButton5", QStringLiteral("Konec"), CommandId::Exit);
    // A button with a caption is text-only and does not show its icon until HideToolBarCaptions()
    // switches its style.
    const QPair<const char*, ToolIcon> icons[] = {
        {"SpeedButton4", ToolIcon::New},     {"SpeedButton6", ToolIcon::Delete},
        {"SpeedButton11", ToolIcon::Print},  {"SpeedButton12", ToolIcon::Undo},
        {"SpeedButton3", ToolIcon::Save},    {"SpeedButton14", ToolIcon::Search},
        {"SpeedButton10", ToolIcon::Help},   {"SpeedButton5", ToolIcon::Exit},
        {"SpeedButton1", ToolIcon::AddLine}, {"SpeedButton2", ToolIcon::DeleteLine}};
    for (const auto& [name, icon] : icons)
        button(name)->setIcon(toolIcon(icon));
    for (const Band& b : bands) {
        QWidget* panel = band(b.name);
        // The band's controls side by side after its grip; placed by hand, so that the icon-only
        // layout can put each at its own place.
        int left = ControlBar::GripWidth;
        // The children come in the order in which they were made, which is thus their order on
        // screen. In Panel3 the 25-pixel buttons land at 8 and at 8 + 25 + 1 = 34.
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            control->move(left, (panel->height() - control->height()) / 2);
            left += control->width() + 1;
        }
        addBand(panel, b.left);
    }
}

QToolButton* CommandBar::addButton(QWidget* band, const char* name, const QString& caption,
                                   CommandId command)
{
    auto* button = new QToolButton(band);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    const Command& of = Commands::of(command);
    button->setToolTip(Commands::toolTip(of));
    // Spoken as its caption; the line buttons and ">>" have none in words: their hint.
    button->setAccessibleName(caption.size() > 2 ? caption : QString::fromUtf8(of.hint));
    button->setAutoRaise(true);
    // A click leaves the keyboard focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // Without this the button would inherit the sideways cursor of its band.
    button->setCursor(Qt::ArrowCursor);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    button->setFixedHeight(30);
    // No layout sizes the button, and the constructor's placing loop relies on this width.
    button->resize(button->sizeHint().width(), 30);
    m_commands.bind(button, command);
    m_buttons.insert(button->objectName(), button);
    return button;
}

QWidget* CommandBar::band(const char* name) const
{
    return findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void CommandBar::fitLineBand()
{
    // With both buttons 25 wide this gives 8 + 25 + 25 + 4 = 62, 2 less than the designed 64.
    band("Panel3")->setFixedWidth(ControlBar::bandWidth(button("SpeedButton1")->width() +
                                                        button("SpeedButton2")->width() + 4));
}

void CommandBar::HideToolBarCaptions()
{
    // Left edges within each band, measured from the end of its grip.
    const QPair<const char*, int> places[] = {
        {"SpeedButton4", 2},  {"SpeedButton6", 40},   {"SpeedButton11", 2}, {"SpeedButton12", 40},
        {"SpeedButton3", 76}, {"SpeedButton14", 113}, {"SpeedButton10", 2}, {"SpeedButton5", 2}};
    // The places need not follow the order of creation: SpeedButton12, made last in Panel6, goes
    // to 40, between its neighbours at 2 and 76.
    for (const auto& [name, left] : places) {
        QToolButton* b = button(name);
        b->setText(QString());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedWidth(30);
        b->move(ControlBar::GripWidth + left, b->y());
    }
    QToolButton* searchDialog = button("SpeedButton13");
    // The box keeps its 110 pixels, the search icon takes 113 to 143 and this button, 20 wide, 145
    // to 165, which is the panel width set below.
    searchDialog->move(ControlBar::GripWidth + 145, searchDialog->y());
    button("SpeedButton12")->show();
    const QPair<const char*, int> widths[] = {
        {"Panel2", 75}, {"Panel6", 110}, {"Panel4", 165}, {"Panel5", 35}, {"Panel1", 35}};
    // Each band gets narrower than its designed width and keeps its left edge, so the change makes
    // gaps but no overlaps.
    for (const auto& [name, width] : widths)
        band(name)->setFixedWidth(ControlBar::bandWidth(width));
    update();
}

bool CommandBar::hasCaptions() const
{
    // isHidden() reads the button's own flag, so the answer holds even while the window is not
    // shown.
    return button("SpeedButton12")->isHidden();
}

QVector<int> CommandBar::bandLefts() const
{
    QVector<int> lefts;
    // At the designed places this gives 11, 563, 728, 629, 395, 182.
    for (const char* name : BandOrder)
        lefts.append(band(name)->x());
    return lefts;
}

void CommandBar::placeStoredBands(const QVector<int>& lefts)
{
    QVector<QPair<QWidget*, int>> places;
    // Values count by their position in BandOrder: three of them stand for Panel2, Panel3 and
    // Panel1, and surplus ones are ignored.
    for (int i = 0; i < lefts.size() && i < int(std::size(BandOrder)); ++i)
        places.append({band(BandOrder[i]), lefts[i]});
    placeBands(places);
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the bands go on to ControlBar, which needs them for dragging.
    if (watched != m_edit2)
        return ControlBar::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_commands[CommandId::FindNext]->trigger();
        // Consumed, so that the box does not also select the word clicked.
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_commands[CommandId::FindNext]->trigger();
        return true;
    }
    if (key == Qt::Key_Escape) {
        m_edit2->clear();
        return true;
    }
    return false;
}
