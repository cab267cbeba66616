#include <gtest/gtest.h>

#include <vector>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"
#include "platform/TStringList.h"

namespace {

struct TBox {
    int left, top, width, height;
    bool vertical;
    friend bool operator==(const TBox&, const TBox&) = default;
};

void PrintTo(const TBox& b, std::ostream* os)
{
    *os << (b.vertical ? "V(" : "H(") << b.left << "," << b.top << "," << b.width << "," << b.height << ")";
}

TBox BoxOf(const TElectricLine* w)
{
    return {w->Left(), w->Top(), w->Width(), w->Height(), w->Vertical};
}

std::vector<TBox> Boxes(const TScheme& scheme)
{
    std::vector<TBox> boxes;
    for (TElectricLine* w : scheme.Lines)
        boxes.push_back(BoxOf(w));
    return boxes;
}

TElectricLine* Horizontal(TScheme& scheme, int x, int y, int length)
{
    return new TElectricLine(scheme, {x, y}, false, length);
}

TElectricLine* Vertical(TScheme& scheme, int x, int y, int length)
{
    return new TElectricLine(scheme, {x, y}, true, length);
}

// Both sides of a join between a wire end and another wire's axis.
void Join(TElectricLine* a, TElectricLine* b, TPoint p)
{
    a->AttachAt(b, p);
    b->AttachAt(a, p);
}

const std::vector<std::string> NoFaults;

TEST(WireChainTest, TwoPointsGiveOneWireOrThreeMeetingInTheMiddle)
{
    struct Case {
        TPoint from, to;
        std::vector<TBox> wires;
    };
    const Case cases[] = {
        // Longer along x: horizontal, vertical at the middle x, horizontal.
        {{0, 0}, {100, 40}, {{0, -2, 50, 5, false}, {48, 0, 5, 40, true}, {50, 38, 50, 5, false}}},
        {{100, 40}, {0, 0}, {{0, -2, 50, 5, false}, {48, 0, 5, 40, true}, {50, 38, 50, 5, false}}},
        // Equal extents: vertical first, meeting at the middle y.
        {{0, 0}, {40, 40}, {{-2, 0, 5, 20, true}, {0, 18, 40, 5, false}, {38, 20, 5, 20, true}}},
        {{10, 10}, {60, 10}, {{10, 8, 50, 5, false}}},
        {{10, 60}, {10, 10}, {{8, 10, 5, 50, true}}},
        // The first vertical piece would have no length: it is left out.
        {{0, 0}, {1, 1}, {{0, -2, 1, 5, false}, {-1, 0, 5, 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        TScheme scheme;
        std::vector<TElectricLine*> chain;
        TElectricLine* first = TElectricLine::CreateChain(scheme, c.from, c.to, &chain);
        EXPECT_EQ(Boxes(scheme), c.wires);
        ASSERT_EQ(chain.size(), c.wires.size());
        EXPECT_EQ(first, chain.front());
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            EXPECT_EQ(chain[i]->End2, chain[i + 1]);
            EXPECT_EQ(chain[i + 1]->End1, chain[i]);
        }
        EXPECT_EQ(chain.front()->End1, nullptr);
        EXPECT_EQ(chain.back()->End2, nullptr);
        EXPECT_EQ(scheme.Nodes.Count(), 1);
        EXPECT_EQ(WiringFaults(scheme), NoFaults);
    }
    TScheme scheme;
    EXPECT_EQ(TElectricLine::CreateChain(scheme, {5, 5}, {5, 5}), nullptr);
    EXPECT_TRUE(scheme.Lines.Empty());
}

TEST(AttachAtTest, EndsTakeControlsWithinThreePixelsElseJunctions)
{
    struct Case {
        TPoint p;
        const char* where;  // "End1", "End2", "mid" or "none"
    };
    // Wire from (100, 50) to (200, 50); its control covers y 48..53.
    const Case cases[] = {
        {{103, 50}, "End1"}, {{104, 50}, "mid"},  {{197, 50}, "End2"}, {{196, 50}, "mid"},
        {{100, 48}, "End1"}, {{150, 53}, "mid"},  {{150, 54}, "none"}, {{99, 50}, "none"},
        {{201, 50}, "none"}, {{102, 52}, "End1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        TScheme scheme;
        TElectricLine* w = Horizontal(scheme, 100, 50, 100);
        TElectricLine* x = Vertical(scheme, c.p.x, c.p.y, 30);
        TElectricLine* taken = w->AttachAt(x, c.p);
        const std::string where = c.where;
        EXPECT_EQ(taken, where == "none" ? nullptr : w);
        EXPECT_EQ(w->End1 == x, where == "End1");
        EXPECT_EQ(w->End2 == x, where == "End2");
        EXPECT_EQ(w->Attachments.size(), where == "mid" ? 1u : 0u);
        EXPECT_EQ(scheme.Nodes.Count(), where == "none" ? 2 : 1);
    }
}

TEST(AttachAtTest, ANearOccupiedEndStillRecordsTheControl)
{
    TScheme scheme;
    TElectricLine* w = Horizontal(scheme, 100, 50, 100);
    TElectricLine* y = Vertical(scheme, 100, 20, 30);
    TElectricLine* x = Vertical(scheme, 101, 50, 30);
    ASSERT_EQ(w->AttachAt(y, {100, 50}), w);
    ASSERT_EQ(w->End1, y);
    // 1 px from the occupied start, the free end 99 px away: kept as a junction, so that
    // deleting x later finds it.
    EXPECT_EQ(w->AttachAt(x, {101, 50}), w);
    EXPECT_TRUE(w->IsAttached(x));
    ASSERT_EQ(w->Attachments.size(), 1u);
    EXPECT_EQ(w->Attachments[0].Control, x);
    // A control it holds already: the wire, nothing added.
    EXPECT_EQ(w->AttachAt(x, {150, 50}), w);
    EXPECT_EQ(w->Attachments.size(), 1u);
    scheme.DestroyLine(x);
    EXPECT_TRUE(w->Attachments.empty());
}

TEST(AttachAtTest, PointsPassAlongTheChainAndLoopsEnd)
{
    TScheme scheme;
    // A closed square of four wires joined end to end.
    TElectricLine* top = Horizontal(scheme, 0, 0, 100);
    TElectricLine* right = Vertical(scheme, 100, 0, 100);
    TElectricLine* bottom = Horizontal(scheme, 0, 100, 100);
    TElectricLine* left = Vertical(scheme, 0, 0, 100);
    Join(top, right, {100, 0});
    Join(right, bottom, {100, 100});
    Join(bottom, left, {0, 100});
    Join(left, top, {0, 0});
    ASSERT_EQ(WiringFaults(scheme), NoFaults);
    ASSERT_EQ(scheme.Nodes.Count(), 1);

    TElectricLine* probe = Vertical(scheme, 500, 500, 10);
    EXPECT_EQ(top->AttachAt(probe, {50, 100}), bottom);
    EXPECT_EQ(top->AttachAt(probe, {60, 100}), bottom);  // already held there
    TElectricLine* other = Vertical(scheme, 600, 600, 10);
    EXPECT_EQ(top->AttachAt(other, {300, 300}), nullptr);
    EXPECT_FALSE(top->IsAttached(other) || right->IsAttached(other) || bottom->IsAttached(other) ||
                 left->IsAttached(other));
    // Walking round the loop from the top's start ends at the last wire before the top
    // comes round again: the left one, at its start.
    const TElectricLine::TEndResult round = top->FollowToEnd(left);
    EXPECT_EQ(round.Wire, left);
    EXPECT_EQ(round.Point, (TPoint{0, 0}));
}

TEST(FollowToEndTest, WalksTheWiresJoinedEndToEndAwayFromTheControl)
{
    TScheme scheme;
    std::vector<TElectricLine*> chain;
    TElectricLine::CreateChain(scheme, {0, 0}, {100, 40}, &chain);
    ASSERT_EQ(chain.size(), 3u);
    // A junction in the middle of the last wire does not continue the walk.
    TElectricLine* branch = Vertical(scheme, 75, 40, 30);
    Join(branch, chain[2], {75, 40});
    struct Case {
        TElectricLine* start;
        TControl* control;
        TElectricLine* wire;
        TPoint point;
    };
    const Case cases[] = {
        {chain[0], nullptr, chain[2], {100, 40}},   // from the free start
        {chain[2], nullptr, chain[0], {0, 0}},      // from the free end
        {chain[1], chain[0], chain[2], {100, 40}},  // from the middle, away from the first
        {chain[1], chain[2], chain[0], {0, 0}},
        {branch, nullptr, branch, {75, 40}},        // the wire there holds it in its middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << scheme.Lines.IndexOf(c.start));
        const TElectricLine::TEndResult end = c.start->FollowToEnd(c.control);
        EXPECT_EQ(end.Wire, c.wire);
        EXPECT_EQ(end.Point, c.point);
    }
}

TEST(FindPerpendicularWireTest, NearestOfTheOtherOrientationWhoseSpanCoversThePoint)
{
    TScheme scheme;
    TElectricLine* v1 = Vertical(scheme, 100, 0, 100);
    TElectricLine* v2 = Vertical(scheme, 110, 0, 100);
    Horizontal(scheme, 90, 60, 40);
    struct Case {
        TPoint p;
        TElectricLine* wire;
        int dx;
    };
    const Case cases[] = {
        {{105, 50}, v1, -5},      // a tie: the first in the list
        {{120, 50}, v2, -10},     // 20 from v1, 10 from v2
        {{125, 50}, nullptr, 0},  // 15 is not within reach
        {{124, 50}, v2, -14},
        {{105, 0}, v1, -5},       // the span starts at 0
        {{105, 100}, nullptr, 0}, // and ends before 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        const TElectricLine::TSnap snap = TElectricLine::FindPerpendicularWire(scheme.Lines, false, c.p);
        EXPECT_EQ(snap.Wire, c.wire);
        EXPECT_EQ(snap.dx, c.dx);
        EXPECT_EQ(snap.dy, 0);
    }
    const auto excluded = TElectricLine::FindPerpendicularWire(scheme.Lines, false, {105, 50}, {v1});
    EXPECT_EQ(excluded.Wire, v2);
    const auto across = TElectricLine::FindPerpendicularWire(scheme.Lines, true, {100, 55});
    EXPECT_EQ(across.dy, 5);
}

TEST(FindNearestConnectorTest, SquaredDistanceBelow225AndFirstOnTies)
{
    TScheme scheme;
    TTestResistor* a = CreateResistor(scheme, 100, 100);  // links (104, 108) and (152, 116)
    TTestResistor* b = CreateResistor(scheme, 100, 200);  // links (104, 208) and (152, 216)
    struct Case {
        TPoint p;
        TConnector* terminal;
    };
    const Case cases[] = {
        {{104, 108}, a->Connector1}, {{119, 108}, nullptr},      {{113, 120}, nullptr},  // 81 + 144 = 225
        {{118, 113}, a->Connector1}, {{152, 166}, nullptr},      {{152, 202}, b->Connector2},
        {{128, 112}, nullptr},       {{104, 158}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        const TConnector::TNearest n = TConnector::FindNearestConnector(scheme.AllConnectors, c.p);
        EXPECT_EQ(n.Terminal, c.terminal);
        if (n.Terminal) {
            EXPECT_EQ(n.dx, n.Terminal->GetXLink() - c.p.x);
            EXPECT_EQ(n.dy, n.Terminal->GetYLink() - c.p.y);
        }
    }
    // Equal distances: the first terminal in the list wins, unless it is passed over.
    TTestResistor* twin = CreateResistor(scheme, 100, 100);
    EXPECT_EQ(TConnector::FindNearestConnector(scheme.AllConnectors, {104, 110}).Terminal, a->Connector1);
    EXPECT_EQ(TConnector::FindNearestConnector(scheme.AllConnectors, {104, 110}, a->Connector1).Terminal,
              twin->Connector1);
}

class DrawWireTest : public testing::Test {
protected:
    void SetUp() override { scheme.View = &view; }
    void TearDown() override { scheme.View = nullptr; }

    TScheme scheme;
    TTestView view;
};

TEST_F(DrawWireTest, ReleaseTenPixelsShortOfATerminalJoinsBoth)
{
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TTestResistor* r2 = CreateResistor(scheme, 260, 108);  // Connector1 at (264, 116)
    DrawWire(scheme, r1->Connector2, {254, 116});
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{152, 114, 112, 5, false}}));
    EXPECT_EQ(r1->Connector2->Line, scheme.Lines[0]);
    EXPECT_EQ(r2->Connector1->Line, scheme.Lines[0]);
    EXPECT_EQ(r1->Connector2->GetNodeID(), 0);
    EXPECT_EQ(r2->Connector1->GetNodeID(), 0);
    EXPECT_EQ(scheme.Nodes.Count(), 1);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);

    // The preview: erase the last (here the press point) and draw the new one on the move,
    // erase on release; white in XOR so that drawing twice erases.
    ASSERT_EQ(view.Previews.size(), 3u);
    const TPoint link{152, 116};
    const TPoint ends[] = {{152, 116}, {254, 116}, {254, 116}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.Previews[i].Color, clWhite);
        EXPECT_EQ(view.Previews[i].Mode, pmXor);
        EXPECT_EQ(view.Previews[i].From, link);
        EXPECT_EQ(view.Previews[i].To, ends[i]);
    }
}

TEST_F(DrawWireTest, AnOffAxisReleaseStretchesTheChainOntoTheTerminal)
{
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TTestResistor* r2 = CreateResistor(scheme, 260, 128);  // Connector1 at (264, 136)
    DrawWire(scheme, r1->Connector2, {254, 132});
    // Horizontal to x 203, down, then on to the terminal: the last wire stretched by
    // (10, 4), which moves it down and lengthens the vertical one.
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{152, 114, 51, 5, false}, {201, 116, 5, 20, true},
                                                {203, 134, 61, 5, false}}));
    EXPECT_EQ(r2->Connector1->Line, scheme.Lines[2]);
    EXPECT_EQ(r1->Connector2->GetNodeID(), r2->Connector1->GetNodeID());
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    EXPECT_EQ(NetFaults(scheme), NoFaults);
}

TEST_F(DrawWireTest, ASnapThatWouldLeaveAWireWithoutLengthDrawsTheWireAnew)
{
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TTestResistor* r2 = CreateResistor(scheme, 260, 108);  // Connector1 at (264, 116)
    // Stretching the chain up by 4 would leave its 4-px vertical piece with no length.
    DrawWire(scheme, r1->Connector2, {254, 120});
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{152, 114, 112, 5, false}}));
    EXPECT_EQ(r1->Connector2->GetNodeID(), r2->Connector1->GetNodeID());
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    EXPECT_EQ(NetFaults(scheme), NoFaults);
    for (TElectricLine* w : scheme.Lines)
        EXPECT_GT(w->Length(), 0);
}

TEST_F(DrawWireTest, AStraightWireSnappedOffItsAxisKeepsItsOwnTerminal)
{
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TTestResistor* r2 = CreateResistor(scheme, 260, 118);  // Connector1 at (264, 126)
    // Released on the terminal's own axis, 8 px left of and 10 px above the other terminal
    // (64 + 100 < 225): stretching the straight wire down by 10 would carry it off the
    // first terminal. Drawn anew to (264, 126) it is the chain of three meeting at x 208.
    DrawWire(scheme, r1->Connector2, {256, 116});
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{152, 114, 56, 5, false}, {206, 116, 5, 10, true},
                                                {208, 124, 56, 5, false}}));
    EXPECT_EQ(r1->Connector2->Line, scheme.Lines[0]);
    EXPECT_EQ(r2->Connector1->Line, scheme.Lines[2]);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    EXPECT_EQ(NetFaults(scheme), NoFaults);
}

TEST_F(DrawWireTest, ReleaseNearAPerpendicularWireJoinsItsNet)
{
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TElectricLine* v = Vertical(scheme, 300, 50, 150);
    DrawWire(scheme, r1->Connector2, {290, 116});
    ASSERT_EQ(scheme.Lines.Count(), 2);
    TElectricLine* w = scheme.Lines[1];
    EXPECT_EQ(BoxOf(w), (TBox{152, 114, 148, 5, false}));
    EXPECT_EQ(w->End2, v);
    ASSERT_EQ(v->Attachments.size(), 1u);
    EXPECT_EQ(v->Attachments[0].Control, w);
    EXPECT_EQ(scheme.Nodes.Count(), 1);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
}

TEST_F(DrawWireTest, SnappingPassesOverTheNewChainAndItsOwnTerminal)
{
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    // The chain's own horizontal piece lies 7 px above the free end and spans it.
    DrawWire(scheme, r1->Connector2, {140, 130});
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{150, 116, 5, 7, true}, {140, 121, 12, 5, false},
                                                {138, 123, 5, 7, true}}));
    EXPECT_EQ(scheme.Lines[2]->End2, nullptr);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    scheme.Clear();

    // 8 px from its own terminal: a stub, not a wire folded back onto the terminal.
    TTestResistor* r2 = CreateResistor(scheme, 100, 100);
    DrawWire(scheme, r2->Connector2, {160, 116});
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{152, 114, 8, 5, false}}));
    EXPECT_EQ(scheme.Lines[0]->End1, r2->Connector2);
    EXPECT_EQ(scheme.Lines[0]->End2, nullptr);
}

TEST_F(DrawWireTest, APlainClickLeavesAStubAndAClickOnTheCentreNothing)
{
    TTestResistor* r = CreateResistor(scheme, 100, 100);  // Connector2 covers 148..155 x 112..119
    Drag(scheme, {149, 113}, {149, 113});
    EXPECT_EQ(Boxes(scheme), (std::vector<TBox>{{147, 113, 5, 1, true}, {149, 112, 3, 5, false},
                                                {150, 114, 5, 2, true}}));
    EXPECT_EQ(r->Connector2->Line, scheme.Lines[2]);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    scheme.Clear();

    TTestResistor* r2 = CreateResistor(scheme, 100, 100);
    Drag(scheme, {152, 116}, {152, 116});
    EXPECT_TRUE(scheme.Lines.Empty());
    EXPECT_FALSE(r2->Connector2->IsConnected());
}

TEST_F(DrawWireTest, AOnePixelDiagonalGivesTwoWiresHeldAtTheRightEnd)
{
    struct Case {
        TPoint release;
        std::vector<TBox> wires;
        int held;  // the wire that takes the terminal
    };
    // From the terminal's centre (152, 116) one pixel off diagonally: the middle of the
    // longer (equal) extent falls on one end, so only two wires are left.
    const Case cases[] = {
        {{151, 117}, {{151, 114, 1, 5, false}, {149, 116, 5, 1, true}}, 0},
        {{153, 115}, {{152, 113, 1, 5, false}, {150, 115, 5, 1, true}}, 1},
        {{151, 115}, {{151, 113, 1, 5, false}, {150, 115, 5, 1, true}}, 1},
        {{153, 117}, {{152, 114, 1, 5, false}, {151, 116, 5, 1, true}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        scheme.Clear();
        TTestResistor* r = CreateResistor(scheme, 100, 100);
        DrawWire(scheme, r->Connector2, c.release);
        EXPECT_EQ(Boxes(scheme), c.wires);
        ASSERT_EQ(scheme.Lines.Count(), 2);
        EXPECT_EQ(r->Connector2->Line, scheme.Lines[c.held]);
        EXPECT_EQ(WiringFaults(scheme), NoFaults);
    }

    // The same chain between two terminals built in code.
    scheme.Clear();
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TTestResistor* r2 = CreateResistor(scheme, 147, 109);  // Connector1 at (151, 117)
    ConnectTerminals(r1->Connector2, r2->Connector1);
    EXPECT_EQ(r1->Connector2->Line, scheme.Lines[0]);
    EXPECT_EQ(r2->Connector1->Line, scheme.Lines[1]);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
}

TEST_F(DrawWireTest, WithoutTheWindowTerminalsIgnoreTheMouse)
{
    CreateResistor(scheme, 100, 100);
    scheme.View = nullptr;
    Drag(scheme, {152, 116}, {250, 116});
    EXPECT_TRUE(scheme.Lines.Empty());
}

TEST(StretchTest, ATerminalPulledPastAJunctionEndsInTheWiresMiddle)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TConnector* c = r->Connector2;
    TElectricLine* w = Horizontal(scheme, 152, 116, 148);
    c->ConnectTo(w);
    TElectricLine* v = Vertical(scheme, 200, 116, 50);
    Join(v, w, {200, 116});
    ASSERT_EQ(w->End1, c);
    ASSERT_EQ(WiringFaults(scheme), NoFaults);

    r->MoveBy(80, 0);  // the terminal to (232, 116), past the junction at 200
    EXPECT_EQ(BoxOf(w), (TBox{200, 114, 100, 5, false}));
    EXPECT_EQ(w->End1, v);
    ASSERT_EQ(w->Attachments.size(), 1u);
    EXPECT_EQ(w->Attachments[0].Control, c);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);

    r->MoveBy(-80, 0);  // back: the terminal takes the end again
    EXPECT_EQ(BoxOf(w), (TBox{152, 114, 148, 5, false}));
    EXPECT_EQ(w->End1, c);
    ASSERT_EQ(w->Attachments.size(), 1u);
    EXPECT_EQ(w->Attachments[0].Control, v);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);

    r->MoveBy(0, 10);  // across: the wire moves down and the hanging wire shortens
    EXPECT_EQ(BoxOf(w), (TBox{152, 124, 148, 5, false}));
    EXPECT_EQ(BoxOf(v), (TBox{198, 126, 5, 40, true}));
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    EXPECT_EQ(NetFaults(scheme), NoFaults);
}

TEST(StretchTest, AWirePulledThroughItsOtherEndTurnsRound)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TElectricLine* w = Horizontal(scheme, 152, 116, 40);
    r->Connector2->ConnectTo(w);
    r->MoveBy(60, 0);  // the terminal to (212, 116), 20 past the free end at 192
    EXPECT_EQ(BoxOf(w), (TBox{192, 114, 20, 5, false}));
    EXPECT_EQ(w->End2, r->Connector2);
    EXPECT_EQ(w->End1, nullptr);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
}

TEST(MoveTest, AWireBetweenTwoMovingTerminalsMovesOnce)
{
    struct Case {
        int secondTop;  // 108: a straight wire; 140: a chain of three
        int dx, dy;
    };
    const Case cases[] = {{108, 0, 10}, {108, 7, 0}, {108, 5, -9}, {140, 0, 10}, {140, 6, 9}, {140, -4, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondTop << " by " << c.dx << "," << c.dy);
        TScheme scheme;
        TTestResistor* r1 = CreateResistor(scheme, 100, 100);
        TTestResistor* r2 = CreateResistor(scheme, 300, c.secondTop);
        ConnectTerminals(r1->Connector2, r2->Connector1);
        const std::vector<TBox> before = Boxes(scheme);
        r1->SetSelected(true);
        r2->SetSelected(true);
        scheme.MoveSelected(c.dx, c.dy);
        EXPECT_EQ(scheme.Modified, 1);
        EXPECT_EQ(WiringFaults(scheme), NoFaults);
        if (before.size() == 1) {
            TBox moved = before[0];
            moved.left += c.dx;
            moved.top += c.dy;
            EXPECT_EQ(Boxes(scheme)[0], moved);
        }
    }
}

TEST(MoveTest, AnElementNeverMovesToTheLeftOrTopEdge)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 3, 20);
    r->MoveBy(-5, 4);
    EXPECT_EQ(r->Left(), 3);
    EXPECT_EQ(r->Top(), 24);
    r->MoveBy(2, -24);
    EXPECT_EQ(r->Left(), 5);
    EXPECT_EQ(r->Top(), 24);
}

TEST(WireMouseTest, DragClickAndShiftClick)
{
    TScheme scheme;
    TElectricLine* a = Horizontal(scheme, 100, 50, 100);
    TElectricLine* b = Vertical(scheme, 200, 50, 80);
    Join(a, b, {200, 50});
    TElectricLine* lone = Horizontal(scheme, 100, 300, 50);

    Drag(scheme, {150, 50}, {150, 70});  // a drag moves the wire across and stretches b
    EXPECT_EQ(BoxOf(a), (TBox{100, 68, 100, 5, false}));
    EXPECT_EQ(BoxOf(b), (TBox{198, 70, 5, 60, true}));
    EXPECT_TRUE(scheme.SelectedLines.Empty());

    Drag(scheme, {150, 70}, {150, 70});  // a click selects the whole net
    EXPECT_TRUE(a->Selected && b->Selected);
    EXPECT_FALSE(lone->Selected);
    EXPECT_EQ(a->Pen().Color, clRed);
    EXPECT_EQ(a->Pen().Width, 2);

    Drag(scheme, {120, 300}, {120, 300}, ssShift);  // Shift toggles one wire only
    EXPECT_TRUE(lone->Selected);
    EXPECT_EQ(scheme.SelectedLines.Count(), 3);
    Drag(scheme, {150, 70}, {150, 70}, ssShift);
    EXPECT_FALSE(a->Selected);
    EXPECT_EQ(scheme.SelectedLines.Count(), 2);

    Drag(scheme, {120, 300}, {120, 300});  // a plain click clears the rest
    EXPECT_EQ(scheme.SelectedLines.Count(), 1);
    EXPECT_TRUE(lone->Selected);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
}

TEST(WireMouseTest, AWireHeldByATerminalStaysPut)
{
    TScheme scheme;
    TTestView view;
    scheme.View = &view;
    TTestResistor* r = CreateResistor(scheme, 100, 100);
    DrawWire(scheme, r->Connector2, {250, 116});
    const std::vector<TBox> before = Boxes(scheme);
    Drag(scheme, {200, 116}, {200, 140});
    EXPECT_EQ(Boxes(scheme), before);
    scheme.View = nullptr;
}

TEST(WireRecordTest, LinesAndConnectionsReadBackAsWritten)
{
    TScheme scheme;
    TElectricLine::CreateChain(scheme, {0, 0}, {100, 40});
    Horizontal(scheme, 300, 300, 20);
    TStringList lines;
    for (TElectricLine* w : scheme.Lines)
        w->SaveLine(lines);
    TStringList joins;
    for (TElectricLine* w : scheme.Lines)
        w->SaveConnections(joins);
    EXPECT_EQ(lines.Lines, (std::vector<std::string>{"0,-2,0,50", "48,0,1,40", "50,38,0,50", "300,298,0,20"}));
    EXPECT_EQ(joins.Lines, (std::vector<std::string>{"0,0,2", "1,1,3", "2,2,0", "3,0,0"}));

    TScheme copy;
    for (const std::string& line : lines.Lines)
        new TElectricLine(copy, line.c_str());
    for (const std::string& join : joins.Lines)
        copy.Lines[std::stoi(join)]->LoadConnections(join.c_str() + join.find(','));
    EXPECT_EQ(Boxes(copy), Boxes(scheme));
    EXPECT_EQ(copy.Nodes.Count(), 2);
    EXPECT_EQ(WiringFaults(copy), NoFaults);
    EXPECT_EQ(NetFaults(copy), NoFaults);

    // Damaged records: a join to itself, to a missing wire, a negative length.
    TScheme damaged;
    TElectricLine* w = new TElectricLine(damaged, "10,20,0,-30");
    EXPECT_EQ(BoxOf(w), (TBox{-20, 20, 30, 5, false}));
    w->LoadConnections(",1,7");
    EXPECT_EQ(w->End1, nullptr);
    EXPECT_EQ(w->End2, nullptr);
    new TElectricLine(damaged, "");
    EXPECT_EQ(WiringFaults(damaged), NoFaults);
}

TEST(DestroyTest, NothingRefersToADestroyedElementOrWire)
{
    TScheme scheme;
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);
    TTestResistor* r2 = CreateResistor(scheme, 300, 140);
    ConnectTerminals(r1->Connector2, r2->Connector1);
    ConnectTerminals(r1->Connector1, r2->Connector2);
    scheme.DestroyElement(r2);
    EXPECT_EQ(scheme.AllConnectors.Count(), 2);
    for (TElectricLine* w : scheme.Lines) {
        EXPECT_FALSE(AsConnector(w->End1) && w->End1->Parent() != r1);
        EXPECT_FALSE(AsConnector(w->End2) && w->End2->Parent() != r1);
    }
    EXPECT_EQ(WiringFaults(scheme), NoFaults);

    while (!scheme.Lines.Empty())
        scheme.DestroyLine(scheme.Lines.Last());
    EXPECT_FALSE(r1->Connector1->IsConnected());
    EXPECT_FALSE(r1->Connector2->IsConnected());
    EXPECT_TRUE(scheme.Nodes.Empty());
}

} // namespace
