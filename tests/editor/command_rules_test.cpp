#include <gtest/gtest.h>

#include "editor/TCommandRules.h"

namespace {

using enum TCommand;
using enum TRunState;

TEST(CommandRulesTest, RunCommandsFollowTheRunState)
{
    struct Case {
        TRunState run;
        bool start, pause, stop, setup;
    };
    const Case cases[] = {
        {Idle, true, false, false, true},
        {Running, false, true, true, false},
        {Paused, true, false, true, false},
        // After Stop, until the worker has finished: nothing to press.
        {Stopping, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TWindowState state{c.run, false, false};
        EXPECT_EQ(CommandEnabled(Start, state), c.start) << int(c.run);
        EXPECT_EQ(CommandEnabled(Pause, state), c.pause) << int(c.run);
        EXPECT_EQ(CommandEnabled(Stop, state), c.stop) << int(c.run);
        EXPECT_EQ(CommandEnabled(SimSetup, state), c.setup) << int(c.run);
    }
}

TEST(CommandRulesTest, SchemeIsReadOnlyWhileARunExists)
{
    const TCommand changing[] = {New, Open, AddInput, DeleteInput, DeleteSelected, Palette,
                                 Rotate, XFlip, YFlip};
    const TCommand harmless[] = {Save, SaveAs, Refresh, Exit};
    for (TRunState run : {Running, Paused, Stopping}) {
        const TWindowState state{run, true, true};
        EXPECT_TRUE(SchemeLocked(state));
        for (TCommand c : changing)
            EXPECT_FALSE(CommandEnabled(c, state)) << int(c) << " in " << int(run);
        for (TCommand c : harmless)
            EXPECT_TRUE(CommandEnabled(c, state)) << int(c) << " in " << int(run);
    }
    const TWindowState idle{Idle, true, true};
    EXPECT_FALSE(SchemeLocked(idle));
    for (TCommand c : changing)
        EXPECT_TRUE(CommandEnabled(c, idle)) << int(c);
}

TEST(CommandRulesTest, SelectionAndFileEnableTheirCommands)
{
    struct Case {
        bool saveEnabled, selection;
        bool save, rotate;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        const TWindowState state{Idle, c.saveEnabled, c.selection};
        EXPECT_EQ(CommandEnabled(Save, state), c.save);
        for (TCommand turn : {Rotate, XFlip, YFlip})
            EXPECT_EQ(CommandEnabled(turn, state), c.rotate);
    }
}

TEST(CommandRulesTest, ItemsWithoutCommandStayDisabled)
{
    for (TCommand c : {Properties, Cut, Copy, Paste, Print, Help})
        EXPECT_FALSE(CommandEnabled(c, TWindowState{Idle, true, true})) << int(c);
}

} // namespace
