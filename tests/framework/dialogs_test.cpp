#include <gtest/gtest.h>

#include "framework/TDialogs.h"

namespace {

struct TFirstParams {
    int Shown = 0;
};
struct TSecondParams {
    int Shown = 0;
};

TEST(DialogsTest, EachParameterTypeOpensOnlyItsOwnDialogUntilItIsRemoved)
{
    TDialogs dialogs;
    TFirstParams first;
    TSecondParams second;
    EXPECT_FALSE(dialogs.Has<TFirstParams>());
    EXPECT_FALSE(dialogs.Run(first)) << "no dialog: nothing is shown";

    dialogs.Set<TFirstParams>([](TFirstParams& p) {
        ++p.Shown;
        return true;
    });
    dialogs.Set<TSecondParams>([](TSecondParams& p) {
        ++p.Shown;
        return false;  // Cancel
    });
    EXPECT_TRUE(dialogs.Run(first));
    EXPECT_FALSE(dialogs.Run(second)) << "the dialog's answer passes through";
    EXPECT_EQ(first.Shown, 1);
    EXPECT_EQ(second.Shown, 1);

    dialogs.Set<TFirstParams>(nullptr);
    EXPECT_FALSE(dialogs.Has<TFirstParams>());
    EXPECT_FALSE(dialogs.Run(first));
    EXPECT_EQ(first.Shown, 1);
    EXPECT_TRUE(dialogs.Has<TSecondParams>()) << "removing one leaves the other";
}

} // namespace
