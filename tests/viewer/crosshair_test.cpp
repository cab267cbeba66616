/*
 * Tests TCrosshair's response to mouse events, along with the pixel routines beside it. Replay
 * feeds events to one crosshair and joins the points of every exclusive-or it asks for, so each
 * case compares the whole drawing history. Drawing at one point twice erases it, so a point listed
 * twice means drawn, then erased. Further tests check XorCrosshair on small pixel buffers and
 * ColourToRgb.
 */
#include "viewer/TCrosshair.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using TPoints = std::vector<TGraphPoint>;

enum class TEvent { RightDown, LeftDown, MoveHeld, MoveFree, RightUp, LeftUp, Redraw };

struct TStep {
    TEvent Event;
    int X = 0;
    int Y = 0;
};

// Runs the events and collects every exclusive-or the window would do.
TPoints Replay(TCrosshair& cross, const std::vector<TStep>& steps, TCrosshair::TAction* last = nullptr)
{
    TPoints xors;
    for (const auto& s : steps) {
        TCrosshair::TAction a;
        switch (s.Event) {
        case TEvent::RightDown: a = cross.MouseDown(true, s.X, s.Y); break;
        case TEvent::LeftDown: a = cross.MouseDown(false, s.X, s.Y); break;
        case TEvent::MoveHeld: a = cross.MouseMove(true, s.X, s.Y); break;
        case TEvent::MoveFree: a = cross.MouseMove(false, s.X, s.Y); break;
        case TEvent::RightUp: a = cross.MouseUp(true); break;
        case TEvent::LeftUp: a = cross.MouseUp(false); break;
        case TEvent::Redraw: cross.Forget(); break;
        }
        xors.insert(xors.end(), a.Xor.begin(), a.Xor.end());
        if (last)
            *last = a;
    }
    return xors;
}

TEST(Crosshair, MouseSequences)
{
    struct TCase {
        const char* What;
        std::vector<TStep> Steps;
        TPoints Xors;
        bool Shown;
    };
    // Take "drag moves it": the press draws (10,20), then the move erases (10,20) and draws
    // (30,40), so it stays shown. After "redraw forgets it", the release draws nothing, since
    // Forget dropped the point without an exclusive-or.
    const TCase cases[] = {
        {"press draws", {{TEvent::RightDown, 10, 20}}, {{10, 20}}, true},
        {"left press does nothing", {{TEvent::LeftDown, 10, 20}, {TEvent::LeftUp}}, {}, false},
        {"drag moves it", {{TEvent::RightDown, 10, 20}, {TEvent::MoveHeld, 30, 40}}, {{10, 20}, {10, 20}, {30, 40}}, true},
        {"press and release", {{TEvent::RightDown, 10, 20}, {TEvent::RightUp}}, {{10, 20}, {10, 20}}, false},
        // The release erases where the crosshair is, not where the release is reported.
        {"release after a drag",
         {{TEvent::RightDown, 10, 20}, {TEvent::MoveHeld, 30, 40}, {TEvent::RightUp}},
         {{10, 20}, {10, 20}, {30, 40}, {30, 40}},
         false},
        {"release with nothing drawn", {{TEvent::RightUp}}, {}, false},
        {"free move without crosshair", {{TEvent::MoveFree, 5, 5}}, {}, false},
        {"free move erases", {{TEvent::RightDown, 10, 20}, {TEvent::MoveFree, 11, 21}}, {{10, 20}, {10, 20}}, false},
        {"second press erases the first",
         {{TEvent::RightDown, 10, 20}, {TEvent::RightDown, 50, 60}},
         {{10, 20}, {10, 20}, {50, 60}},
         true},
        {"redraw forgets it", {{TEvent::RightDown, 10, 20}, {TEvent::Redraw}, {TEvent::RightUp}}, {{10, 20}}, false},
        {"drag past the left edge",
         {{TEvent::RightDown, 10, 20}, {TEvent::MoveHeld, -7, 20}, {TEvent::RightUp}},
         {{10, 20}, {10, 20}, {-7, 20}, {-7, 20}},
         false},
    };
    for (const auto& c : cases) {
        TCrosshair cross;
        EXPECT_EQ(Replay(cross, c.Steps), c.Xors) << c.What;
        EXPECT_EQ(cross.Shown(), c.Shown) << c.What;
        // A hidden crosshair keeps -1 in both coordinates.
        if (!c.Shown) {
            EXPECT_EQ(cross.CrossX, -1) << c.What;
            EXPECT_EQ(cross.CrossY, -1) << c.What;
        }
    }
}

TEST(Crosshair, PanelTextFollowsTheButton)
{
    TCrosshair cross;
    TCrosshair::TAction a;
    // Each Replay goes on with the same crosshair, so the release follows the earlier press and
    // move.
    Replay(cross, {{TEvent::RightDown, 3, 4}}, &a);
    EXPECT_TRUE(a.ShowReadout);
    EXPECT_EQ(a.ReadoutAt, (TGraphPoint{3, 4}));
    Replay(cross, {{TEvent::MoveHeld, 8, 9}}, &a);
    EXPECT_TRUE(a.ShowReadout);
    EXPECT_EQ(a.ReadoutAt, (TGraphPoint{8, 9}));
    Replay(cross, {{TEvent::RightUp}}, &a);
    EXPECT_FALSE(a.ShowReadout);
    EXPECT_TRUE(a.ShowPanelText);
    Replay(cross, {{TEvent::MoveFree, 1, 1}}, &a);
    EXPECT_TRUE(a.ShowPanelText);
}

TEST(Crosshair, ExclusiveOrOfRowAndColumn)
{
    const std::uint32_t m = 0x008000;
    std::vector<std::uint32_t> pixels(5 * 4);
    // Distinct values from iota make any misplaced exclusive-or show. The 5×4 picture has a stride
    // of 5, with the cross at column 1, row 2.
    std::iota(pixels.begin(), pixels.end(), 0xFF000000u);
    const std::vector<std::uint32_t> original = pixels;
    XorCrosshair(pixels.data(), 5, 4, 5, 1, 2, m);
    std::vector<std::uint32_t> expected = original;
    for (int row = 0; row < 4; ++row)
        expected[row * 5 + 1] ^= m;
    for (int column = 0; column < 5; ++column)
        expected[2 * 5 + column] ^= m;
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(pixels[2 * 5 + 1], original[2 * 5 + 1]); // the crossing is hit twice
    // A second exclusive-or with the same mask restores every pixel.
    XorCrosshair(pixels.data(), 5, 4, 5, 1, 2, m);
    EXPECT_EQ(pixels, original);
}

TEST(Crosshair, PartsOutsideThePictureAreLeftOut)
{
    const std::uint32_t m = 0x008000;
    struct TCase {
        int X, Y;
        int Changed; // pixels changed of the 5×4
    };
    // (-1,2) leaves the column out and changes row 2's 5 pixels. (1,-3) changes only column 1's 4
    // pixels. (4,3) changes column 4's 4 pixels and row 3's 5, but the crossing is hit twice and
    // returns to 0, giving 7.
    const TCase cases[] = {{-1, 2, 5}, {1, -3, 4}, {5, 2, 5}, {1, 4, 4}, {-1, -1, 0}, {7, 9, 0}, {4, 3, 7}};
    for (const auto& c : cases) {
        // A row stride wider than the picture: the padding must stay untouched.
        std::vector<std::uint32_t> pixels(6 * 4, 0);
        XorCrosshair(pixels.data(), 5, 4, 6, c.X, c.Y, m);
        int changed = 0;
        for (int row = 0; row < 4; ++row) {
            // Column 5 of each row is stride padding and must stay 0.
            EXPECT_EQ(pixels[row * 6 + 5], 0u);
            for (int column = 0; column < 5; ++column)
                changed += pixels[row * 6 + column] != 0;
        }
        EXPECT_EQ(changed, c.Changed) << c.X << "," << c.Y;
    }
}

TEST(Crosshair, ColourNumbersBecomePixels)
{
    // Colour numbers hold red in the low byte and blue in the high, so the bytes swap: 0x000040
    // becomes 0x400000.
    EXPECT_EQ(ColourToRgb(clGreen), 0x008000u);
    EXPECT_EQ(ColourToRgb(clRed), 0xFF0000u);
    EXPECT_EQ(ColourToRgb(clNavy), 0x000080u);
    EXPECT_EQ(ColourToRgb(0x000040), 0x400000u);
}

} // namespace
