#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TScheme.h"

namespace {

// Two resistors joined by one straight wire from A's right terminal (152, 116) to B's left
// terminal (304, 116); A's left and B's right terminals are free.
struct TPair {
    TPair()
    {
        a = CreateResistor(scheme, 100, 100);
        b = CreateResistor(scheme, 300, 108);
        ConnectTerminals(a->Connector2, b->Connector1);
    }
    TScheme scheme;
    TTestResistor* a = nullptr;
    TTestResistor* b = nullptr;
};

// The joined terminals share a net and the free ones have none, in the scheme and in what
// is read back from its records.
void ExpectOneNetBetween(TScheme& scheme)
{
    EXPECT_EQ(WiringFaults(scheme), std::vector<std::string>{});
    EXPECT_EQ(NetFaults(scheme), std::vector<std::string>{});
    auto* a = dynamic_cast<TTestResistor*>(scheme.Elements[0]);
    auto* b = dynamic_cast<TTestResistor*>(scheme.Elements[1]);
    ASSERT_TRUE(a && b);
    EXPECT_GE(a->Connector2->GetNodeID(), 0);
    EXPECT_EQ(a->Connector2->GetNodeID(), b->Connector1->GetNodeID());
    EXPECT_EQ(a->Connector1->GetNodeID(), -1);
    EXPECT_EQ(b->Connector2->GetNodeID(), -1);
    EXPECT_EQ(scheme.Nodes.Count(), 1);
}

void ExpectSameNetsAfterReading(TScheme& scheme)
{
    TScheme copy;
    Read(copy, Write(scheme));
    SCOPED_TRACE("read back");
    ExpectOneNetBetween(copy);
}

using TChange = std::function<void(TPair&)>;

void Turn(TTestResistor* e) { e->SetAngle(e->Angle() + 90); }
void FlipX(TTestResistor* e) { e->SetXFlip(!e->XFlip()); }
void FlipY(TTestResistor* e) { e->SetYFlip(!e->YFlip()); }

// A change of the selection as the window's commands make it.
TChange OnSelection(bool selectA, bool selectB, void (*change)(TTestResistor*))
{
    return [=](TPair& p) {
        p.a->SetSelected(selectA);
        p.b->SetSelected(selectB);
        p.scheme.KeepWiresOnTerminals([&] {
            if (selectA)
                change(p.a);
            if (selectB)
                change(p.b);
        });
    };
}

TChange MoveSelection(bool selectA, bool selectB, int dx, int dy)
{
    return [=](TPair& p) {
        p.a->SetSelected(selectA);
        p.b->SetSelected(selectB);
        p.scheme.MoveSelected(dx, dy);
    };
}

TEST(TerminalWiresTest, MovesTurnsAndFlipsKeepEveryJoinedEndAtItsTerminal)
{
    struct Case {
        const char* name;
        TChange change;
    };
    const Case cases[] = {
        {"A moved sideways", MoveSelection(true, false, 0, 10)},
        {"A moved up and along", MoveSelection(true, false, 7, -9)},
        {"B moved sideways", MoveSelection(false, true, 0, -12)},
        {"A moved along the wire", MoveSelection(true, false, -20, 0)},
        {"both moved", MoveSelection(true, true, 5, 9)},
        {"A dragged alone", [](TPair& p) { Drag(p.scheme, {130, 110}, {130, 140}); }},
        {"A turned", OnSelection(true, false, Turn)},
        {"B turned", OnSelection(false, true, Turn)},
        {"both turned", OnSelection(true, true, Turn)},
        {"A turned three times", [](TPair& p) {
             for (int i = 0; i < 3; ++i)
                 OnSelection(true, false, Turn)(p);
         }},
        {"A mirrored left to right", OnSelection(true, false, FlipX)},
        {"B mirrored top to bottom", OnSelection(false, true, FlipY)},
        {"both mirrored top to bottom", OnSelection(true, true, FlipY)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPair p;
        c.change(p);
        ExpectOneNetBetween(p.scheme);
        ExpectSameNetsAfterReading(p.scheme);
    }
}

TEST(TerminalWiresTest, AWireLeftBehindIsDrawnAnewAsAChainBetweenTheTerminals)
{
    TPair p;
    p.a->SetSelected(true);
    p.scheme.MoveSelected(0, 10);
    // From (152, 126) to (304, 116): the longer extent is horizontal, so the chain turns at
    // x = (152 + 304) / 2 = 228.
    ASSERT_EQ(p.scheme.Lines.Count(), 3);
    std::vector<std::pair<TPoint, TPoint>> pieces;
    for (TElectricLine* w : p.scheme.Lines)
        pieces.push_back({w->StartPoint(), w->EndPoint()});
    EXPECT_EQ(pieces, (std::vector<std::pair<TPoint, TPoint>>{
                          {{152, 126}, {228, 126}}, {{228, 116}, {228, 126}}, {{228, 116}, {304, 116}}}));
}

TEST(TerminalWiresTest, AWireBetweenTwoTerminalsThatMoveTogetherMovesOnce)
{
    TPair p;
    const TRect before = p.scheme.Lines[0]->BoundsRect();
    p.a->SetSelected(true);
    p.b->SetSelected(true);
    p.scheme.MoveSelected(6, -9);
    ASSERT_EQ(p.scheme.Lines.Count(), 1);
    const TRect after = p.scheme.Lines[0]->BoundsRect();
    EXPECT_EQ(after, (TRect{before.Left + 6, before.Top - 9, before.Right + 6, before.Bottom - 9}));
}

TEST(TerminalWiresTest, AWireWithAJunctionGetsAJogToTheTerminalItLeft)
{
    // A third resistor hangs on the middle of the wire, so the wire cannot be drawn anew as a
    // whole: the terminal it left is joined to where the wire held it.
    TPair p;
    TTestView view;
    p.scheme.View = &view;
    TTestResistor* c = CreateResistor(p.scheme, 200, 200);
    DrawWire(p.scheme, c->Connector1, {228, 116});
    ASSERT_EQ(c->Connector1->GetNodeID(), p.a->Connector2->GetNodeID());
    p.b->SetSelected(true);
    p.scheme.MoveSelected(0, 20);
    EXPECT_EQ(WiringFaults(p.scheme), std::vector<std::string>{});
    EXPECT_EQ(NetFaults(p.scheme), std::vector<std::string>{});
    EXPECT_EQ(p.scheme.Nodes.Count(), 1);
    EXPECT_EQ(p.b->Connector1->GetNodeID(), c->Connector1->GetNodeID());
    EXPECT_EQ(p.a->Connector2->GetNodeID(), c->Connector1->GetNodeID());
    p.scheme.View = nullptr;
}

} // namespace
