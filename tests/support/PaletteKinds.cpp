/*
 * Gives the tests one shared registry of palette kinds, and a check of the palette rows listed for
 * a class.
 */
#include "PaletteKinds.h"

#include <gtest/gtest.h>

#include "editor/TPalette.h"

const TElementKinds& PaletteKinds()
{
    // Built by the lambda on the first call only; every later call returns the same registry.
    static const TElementKinds kinds = [] {
        TElementKinds k;
        RegisterPaletteKinds(k);
        return k;
    }();
    return kinds;
}

void ExpectPaletteRow(std::string_view className, std::string_view submenu, std::string_view caption)
{
    bool listed = false;
    // Every row of the class is checked, and a class with no row fails.
    for (const TPaletteRow& row : PaletteRows())
        if (row.ClassName == className) {
            listed = true;
            EXPECT_EQ(row.Submenu, submenu);
            EXPECT_EQ(row.Caption, caption);
        }
    EXPECT_TRUE(listed);
}
