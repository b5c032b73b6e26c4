// Each command's action runs its handler, whichever menu item, tool button or pop-up item
// triggered it.
#include "mainwindow/TForm1.h"

#include "mainwindow/CommandActions.h"
#include "widgets/CommandGuard.h"

#include <QAction>

namespace {

using Handler = void (TForm1::*)();

// The handler of each command, in the order of CommandId.
struct CommandHandler {
    // Chooses the action to connect, and must equal the row's index: Save, for example, stands in
    // row 2, counted from 0.
    CommandId id;
    Handler handler;
};
const CommandHandler Handlers[] = {
    {CommandId::Add, &TForm1::Add1Click},
    {CommandId::Delete, &TForm1::SpeedButton6Click},
    {CommandId::Save, &TForm1::SpeedButton3Click},
    {CommandId::Rename, &TForm1::Pejmenovat1Click},
    {CommandId::Exit, &TForm1::SpeedButton5Click},
    {CommandId::Undo, &TForm1::Undo1Click},
    {CommandId::AddLine, &TForm1::Addline1Click},
    {CommandId::DeleteLine, &TForm1::Delete2Click},
    {CommandId::SelectPicture, &TForm1::Image1Click},
    {CommandId::PastePicture, &TForm1::Nastzeschrnky1Click},
    {CommandId::RemovePicture, &TForm1::Odstranitobrzek1Click},
    {CommandId::PrintRecord, &TForm1::printSelected1Click},
    {CommandId::PrintList, &TForm1::printList1Click},
    {CommandId::PrintSettings, &TForm1::Printsettings1Click},
    {CommandId::GoTo, &TForm1::goTo1Click},
    {CommandId::First, &TForm1::first1Click},
    {CommandId::Last, &TForm1::last1Click},
    {CommandId::Next, &TForm1::SpeedButton9Click},
    {CommandId::Previous, &TForm1::SpeedButton8Click},
    {CommandId::Search, &TForm1::SpeedButton13Click},
    {CommandId::FindNext, &TForm1::SpeedButton14Click},
    {CommandId::CheckUpdates, &TForm1::Zkontrolovataktualizace1Click},
    {CommandId::Settings, &TForm1::Language1Click},
    {CommandId::HomePage, &TForm1::Label5Click},
    {CommandId::Help, &TForm1::help1Click},
    {CommandId::About, &TForm1::About1Click},
};
// Checks the number of rows only: one command entered twice and another left out would still pass,
// which is what the assertion in connectCommands is for.
static_assert(std::size(Handlers) == CommandCount, "every command has its handler");

} // namespace

// Needs m_commands, and runs once from createControls; a second run would make one trigger call
// its handler twice.
void TForm1::connectCommands()
{
    for (int i = 0; i < CommandCount; ++i) {
        const auto& [id, handler] = Handlers[i];
        // Checked in debug builds only. Two swapped rows would still be connected rightly, because
        // the action is looked up by the row's id and not by i.
        Q_ASSERT(int(id) == i);
        connect((*m_commands)[id], &QAction::triggered, this, guarded(this, handler));
    }
}
