// The editor keeps its wires and joins where and as the scheme file keeps them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"
#include "framework/TSchemeReading.h"
#include "platform/TStringList.h"

namespace {

const std::vector<std::string> NoFaults;

// Every wire as the file records it parses as one the reader keeps inside the area.
void ExpectInsideTheArea(TScheme& scheme)
{
    for (TElectricLine* w : scheme.Lines) {
        TStringList line;
        w->SaveLine(line);
        TElectricLine::TRecord record;
        EXPECT_TRUE(TElectricLine::ParseRecord(line[0].c_str(), record)) << line[0];
        EXPECT_GE(record.Left, 0) << line[0];
        EXPECT_GE(record.Top, 0) << line[0];
    }
}

// No two wires hold each other in the middle, and what the file records reads back as the
// same nets, joins and wires.
void ExpectTheFileKeepsTheJoins(TScheme& scheme)
{
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    EXPECT_EQ(NetFaults(scheme), NoFaults);
    for (TElectricLine* x : scheme.Lines)
        for (const TAttachment& a : x->Attachments) {
            TElectricLine* y = AsLine(a.Control);
            EXPECT_TRUE(!y || y->End1 == x || y->End2 == x)
                << "wires " << scheme.Lines.IndexOf(x) << " and " << scheme.Lines.IndexOf(y)
                << " hold each other in the middle";
        }
    const TWritten written = Write(scheme);
    TScheme copy;
    Read(copy, written);
    EXPECT_EQ(NetFaults(copy), NoFaults);
    EXPECT_EQ(copy.Nodes.Count(), scheme.Nodes.Count());
    EXPECT_EQ(Write(copy).Joins, written.Joins);
}

class FileJoinsTest : public ::testing::Test {
protected:
    FileJoinsTest() { scheme.View = &view; }
    ~FileJoinsTest() override { scheme.View = nullptr; }

    TScheme scheme;
    TTestView view;
};

// Released above and left of the area, dragged past its top edge, moved past its right one:
// the wire ends at the edge and the element stops there, as a file keeps them.
TEST_F(FileJoinsTest, ReleasesAndDragsStayInsideTheArea)
{
    TTestResistor* r = CreateResistor(scheme, 20, 20);
    DrawWire(scheme, r->Connector1, {-50, -80});
    ASSERT_FALSE(scheme.Lines.Empty());
    ExpectInsideTheArea(scheme);
    // The chain's free end lies on the area's edge, 2 px in, where the wire's body fits.
    bool atCorner = false;
    for (TElectricLine* w : scheme.Lines)
        atCorner = atCorner || w->StartPoint() == TPoint{2, 2};
    EXPECT_TRUE(atCorner);

    // On the line y = 0 or 1 the wire keeps its body inside as well.
    DrawWire(scheme, r->Connector2, {r->Connector2->GetLink().x + 40, 1});
    ExpectInsideTheArea(scheme);

    // A free wire dragged up far beyond the top edge stops with its axis 2 px inside.
    auto* free = new TElectricLine(scheme, {300, 200}, false, 100);
    Drag(scheme, {350, 202}, {350, -400});
    EXPECT_EQ(free->StartPoint().y, 2);
    ExpectInsideTheArea(scheme);

    TTestResistor* far = CreateResistor(scheme, SchemeExtent - 200, 400);
    const TPoint grab{far->Left() + far->Width() / 2, far->Top() + 4};
    Drag(scheme, grab, grab + TPoint{500, 0});
    EXPECT_LE(far->Left() + far->Width(), SchemeExtent);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
}

// A T whose trunk is dragged past the branch's next junction: the branch ends up crossing
// the trunk, each holding the other in its middle, which no record can say. The branch is
// cut at the crossing, both pieces ending on the trunk, and the file keeps the one net.
TEST_F(FileJoinsTest, ACrossingJoinIsCutSoThatTheFileKeepsIt)
{
    auto* trunk = new TElectricLine(scheme, {100, 100}, false, 200);
    auto* branch = new TElectricLine(scheme, {200, 100}, true, 200);
    auto* side = new TElectricLine(scheme, {200, 200}, false, 100);
    auto join = [](TElectricLine* x, TElectricLine* y, TPoint p) {
        x->AttachAt(y, p);
        y->AttachAt(x, p);
    };
    join(trunk, branch, {200, 100});
    join(side, branch, {200, 200});
    ASSERT_EQ(branch->End1, trunk);
    ASSERT_EQ(side->End1, branch);
    ASSERT_EQ(scheme.Nodes.Count(), 1);

    Drag(scheme, {150, 102}, {150, 252});
    EXPECT_EQ(trunk->StartPoint().y, 250);
    EXPECT_EQ(scheme.Lines.Count(), 4);
    EXPECT_EQ(scheme.Nodes.Count(), 1);
    ExpectTheFileKeepsTheJoins(scheme);
}

// Released 2 px short of a wire's free end, the new wire joins exactly at that end, where
// the file puts the join when it is read; a free end within 3 px of a junction goes to it.
TEST_F(FileJoinsTest, AJoinNearAnEndIsMadeAtTheEnd)
{
    auto* target = new TElectricLine(scheme, {300, 100}, true, 100);  // (300,100) to (300,200)
    TTestResistor* r = CreateResistor(scheme, 100, 100);                 // Connector2 at (152,116)
    DrawWire(scheme, r->Connector2, {296, 198});
    EXPECT_EQ(target->EndPoint(), (TPoint{300, 200}));
    EXPECT_NE(target->End2, nullptr);
    ExpectTheFileKeepsTheJoins(scheme);

    // A wire that ends 1 px from a terminal's wire end: it comes onto that end.
    TTestResistor* s = CreateResistor(scheme, 100, 400);  // Connector2 at (152,416)
    DrawWire(scheme, s->Connector2, {260, 416});
    TTestResistor* t = CreateResistor(scheme, 100, 600);
    DrawWire(scheme, t->Connector2, {259, 417});
    EXPECT_EQ(s->Connector2->GetNodeID(), t->Connector2->GetNodeID());
    ExpectTheFileKeepsTheJoins(scheme);
}

// A junction that a move brings within 3 px of an end held by a terminal: reading would give
// the end to the junction's wire and leave the terminal aside. The wire comes onto the end.
TEST_F(FileJoinsTest, AJunctionThatAMoveBringsNearAHeldEndComesOntoIt)
{
    TTestResistor* a = CreateResistor(scheme, 100, 100);  // Connector2 at (152,116)
    DrawWire(scheme, a->Connector2, {300, 116});
    TTestResistor* b = CreateResistor(scheme, 100, 300);  // Connector2 at (152,316)
    DrawWire(scheme, b->Connector2, {160, 122});
    TElectricLine* trunk = a->Connector2->Line;
    ASSERT_EQ(trunk->Attachments.size(), 1u);
    ASSERT_EQ(a->Connector2->GetNodeID(), b->Connector2->GetNodeID());

    const TPoint grab{a->Left() + 20, a->Top() + 4};
    Drag(scheme, grab, grab + TPoint{6, 0});
    EXPECT_EQ(trunk->StartPoint(), (TPoint{158, 116}));
    EXPECT_EQ(a->Connector2->GetNodeID(), b->Connector2->GetNodeID());
    ExpectTheFileKeepsTheJoins(scheme);
}

} // namespace
