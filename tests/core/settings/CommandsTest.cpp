// The command table that the menus, the tool-bar hints and both shortcut schemes come from.
#include "settings/Commands.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

TEST(Commands, NoKeyGivesTwoCommandsInAScheme)
{
    for (bool classic : {true, false}) {
        QHash<QKeySequence, const char*> taken;
        for (const Command& command : Commands::all()) {
            const QKeySequence key = Commands::key(command, classic, true);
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
    const struct {
        const char* item;
        bool classic;
        bool navigationKeys;
        const char* key;
    } rows[] = {
        {"Add1", true, true, "F7"},
        {"Add1", false, true, "Ctrl+N"},
        {"Delete1", false, true, "Ctrl+D"},
        {"Deleteline1", true, true, "Ctrl+D"},
        {"Deleteline1", false, true, "Ctrl+Shift+D"},
        {"exit1", false, true, ""},
        {"search1", true, true, ""},
        {"search1", false, true, "Ctrl+F"},
        {"Najtdal1", false, true, "F3"},
        {"next1", true, true, "PgDown"},
        {"next1", true, false, ""},
        {"first1", false, false, ""},
        {"goTo1", false, false, "Ctrl+O"}, // not a move between records
    };
    for (const auto& r : rows) {
        const QKeySequence key = Commands::key(Commands::of(r.item), r.classic, r.navigationKeys);
        EXPECT_EQ(key.toString(), QLatin1String(r.key)) << r.item << " " << r.classic;
    }
    EXPECT_EQ(Commands::toolTip(Commands::of("Deleteline1")),
              QStringLiteral("Odebrat řádek (Ctrl+D)"));
    EXPECT_EQ(Commands::toolTip(Commands::of("search1")),
              QStringLiteral("Pokročilé vyhledávání")); // no classic key, no brackets
    EXPECT_THROW(Commands::of("Nothing1"), std::logic_error);
}

} // namespace
