// The commands of the main window's menu items, which its menus, pop-up menus and tool buttons
// run.
#include "mainwindow/TForm1.h"

#include "mainwindow/CommandMenus.h"
#include "widgets/CommandGuard.h"
namespace {

using Handler = void (TForm1::*)();

// The command of each menu item of the command table. The tool buttons and the pop-up items run
// the command of a menu item, so each command is bound here alone.
struct ItemCommand {
    const char* item;
    Handler handler;
};
const ItemCommand ItemCommands[] = {
    {"Add1", &TForm1::Add1Click},
    {"Delete1", &TForm1::SpeedButton6Click},
    {"Save1", &TForm1::SpeedButton3Click},
    {"Pejmenovat1", &TForm1::Pejmenovat1Click},
    {"exit1", &TForm1::SpeedButton5Click},
    {"Undo1", &TForm1::Undo1Click},
    {"Addline1", &TForm1::Addline1Click},
    {"Deleteline1", &TForm1::Delete2Click},
    {"selectImage1", &TForm1::Image1Click},
    {"Nastobrzekzeschrnky1", &TForm1::Nastzeschrnky1Click},
    {"Odstranitobrzek2", &TForm1::Odstranitobrzek1Click},
    {"printSelected1", &TForm1::printSelected1Click},
    {"printList1", &TForm1::printList1Click},
    {"Printsettings1", &TForm1::Printsettings1Click},
    {"goTo1", &TForm1::goTo1Click},
    {"first1", &TForm1::first1Click},
    {"last1", &TForm1::last1Click},
    {"next1", &TForm1::SpeedButton9Click},
    {"prev1", &TForm1::SpeedButton8Click},
    {"search1", &TForm1::SpeedButton13Click},
    {"Najtdal1", &TForm1::SpeedButton14Click},
    {"Zkontrolovataktualizace1", &TForm1::Zkontrolovataktualizace1Click},
    {"Language1", &TForm1::Language1Click},
    {"Internetovstrnky1", &TForm1::Label5Click},
    {"help1", &TForm1::help1Click},
    {"About1", &TForm1::About1Click},
};

} // namespace

void TForm1::runItem(const QString& item)
{
    for (const auto& [name, handler] : ItemCommands) {
        if (item == QLatin1String(name)) {
            runCommand([this, handler = handler] { (this->*handler)(); });
            return;
        }
    }
    Q_ASSERT_X(false, "TForm1::runItem", "an item without a command");
}

QAction* TForm1::action(const QString& name) const
{
    return m_menus->action(name);
}
