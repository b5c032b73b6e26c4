// The command table that the menus, the tool-bar hints and both shortcut schemes come from.
#include "settings/Commands.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

TEST(Commands, NoKeyGivesTwoCommandsInAScheme)
{
    for (bool classic : {true, false}) {
        // Started afresh for each scheme, because the same key may serve different commands in the
        // two: Ctrl+D is DeleteLine in the classic scheme and Delete in the standard one.
        QHash<QKeySequence, const char*> taken;
        for (const Command& command : Commands::all()) {
            // Navigation keys are switched on so that the moves between records take part in the
            // check too.
            const QKeySequence key = Commands::key(command, classic, true);
            // Commands without a key all share the empty sequence and would otherwise clash with
            // each other.
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(taken.contains(key))
                << (classic ? "classic " : "standard ") << key.toString().toStdString() << ": "
                << taken.value(key) << " and " << command.item;
            taken.insert(key, command.item);
        }
    }
}

TEST(Commands, KeysAndHintsFollowTheScheme)
{
    using enum CommandId;
    const struct {
        CommandId id;
        bool classic;
        bool navigationKeys;
        const char* key;
    } rows[] = {
        {Add, true, true, "F7"},
        {Add, false, true, "Ctrl+N"},
        {Delete, false, true, "Ctrl+D"},
        {DeleteLine, true, true, "Ctrl+D"},
        {DeleteLine, false, true, "Ctrl+Shift+D"},
        {Exit, false, true, ""},
        {Search, true, true, ""},
        {Search, false, true, "Ctrl+F"},
        {FindNext, false, true, "F3"},
        {Next, true, true, "PgDown"},
        {Next, true, false, ""},
        {First, false, false, ""},
        {GoTo, false, false, "Ctrl+O"}, // not a move between records
    };
    for (const auto& r : rows) {
        const Command& command = Commands::of(r.id);
        const QKeySequence key = Commands::key(command, r.classic, r.navigationKeys);
        // toString() gives Qt's portable form by default, so the expected names don't change with
        // the language of the system.
        EXPECT_EQ(key.toString(), QLatin1String(r.key)) << command.item << " " << r.classic;
    }
    // The hint shows the classic key: DeleteLine has Ctrl+D there and Ctrl+Shift+D in the standard
    // scheme.
    EXPECT_EQ(Commands::toolTip(Commands::of(DeleteLine)),
              QStringLiteral("Odebrat řádek (Ctrl+D)"));
    EXPECT_EQ(Commands::toolTip(Commands::of(Search)),
              QStringLiteral("Pokročilé vyhledávání")); // no classic key, no brackets
}

TEST(Commands, TheTableIsInTheOrderOfTheIds)
{
    // Entry i must have id i, so a command added to the enum needs its row at the same place in
    // the table; a row out of place is printed by its item.
    for (int i = 0; i < CommandCount; ++i)
        EXPECT_EQ(int(Commands::all()[i].id), i) << Commands::all()[i].item;
}

} // namespace
