#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ElementBlock.h"
#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TElementImage.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TPlotter.h"
#include "framework/TScheme.h"
#include "platform/TStringList.h"

namespace {

struct TLayout {
    TRect Element;  // size only: left and top 0
    TRect Image;
    TRect C1;
    TRect C2;
    friend bool operator==(const TLayout&, const TLayout&) = default;
};

TLayout LayoutOf(const TTestResistor& r)
{
    return {{0, 0, r.Width(), r.Height()}, r.Image->BoundsRect(), r.Connector1->BoundsRect(),
            r.Connector2->BoundsRect()};
}

void PrintTo(const TLayout& l, std::ostream* os)
{
    auto rect = [os](const TRect& r) { *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")"; };
    *os << "size " << l.Element.Right << "x" << l.Element.Bottom << " image ";
    rect(l.Image);
    *os << " C1 ";
    rect(l.C1);
    *os << " C2 ";
    rect(l.C2);
}

TLayout Expected(int w, int h, TRect image, TPoint c1, TPoint c2)
{
    return {{0, 0, w, h}, image, Bounds(c1.x, c1.y, 8, 8), Bounds(c2.x, c2.y, 8, 8)};
}

// The element's block read into a fresh element of the fixture kind of that class.
TTestResistor* Reloaded(TTestResistor& original, const char* className = "TTestResistor")
{
    return ::Reloaded(original, *FixtureKinds().Find(className));
}

TEST(CircuitLayoutTest, StatesGiveTheTurnedThenMirroredLayout)
{
    struct Case {
        int angle;
        bool xflip, yflip;
        TLayout expected;
    };
    // Worked by hand from the form data (56 x 24; picture (4, 0) 48 x 24; terminals at
    // (0, 4) and (48, 12)): a quarter turn clockwise about the centre, then the mirrors.
    const Case cases[] = {
        {0, false, false, Expected(56, 24, {4, 0, 52, 24}, {0, 4}, {48, 12})},
        {90, false, false, Expected(24, 56, {0, 4, 24, 52}, {12, 0}, {4, 48})},
        {180, false, false, Expected(56, 24, {4, 0, 52, 24}, {48, 12}, {0, 4})},
        {270, false, false, Expected(24, 56, {0, 4, 24, 52}, {4, 48}, {12, 0})},
        {0, true, false, Expected(56, 24, {4, 0, 52, 24}, {48, 4}, {0, 12})},
        {0, false, true, Expected(56, 24, {4, 0, 52, 24}, {0, 12}, {48, 4})},
        {90, true, false, Expected(24, 56, {0, 4, 24, 52}, {4, 0}, {12, 48})},
        {90, false, true, Expected(24, 56, {0, 4, 24, 52}, {12, 48}, {4, 0})},
        {270, false, true, Expected(24, 56, {0, 4, 24, 52}, {4, 0}, {12, 48})},
        {180, true, true, Expected(56, 24, {4, 0, 52, 24}, {0, 4}, {48, 12})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.xflip << " " << c.yflip);
        TScheme scheme;
        TTestResistor* r = CreateResistor(scheme, 100, 100);
        r->SetAngle(c.angle);
        r->SetXFlip(c.xflip);
        r->SetYFlip(c.yflip);
        EXPECT_EQ(LayoutOf(*r), c.expected);
        EXPECT_EQ(r->FAngle, c.angle);
        EXPECT_EQ(r->Left(), 100);
        EXPECT_EQ(r->Top(), 100);
    }
}

TEST(CircuitLayoutTest, FourQuarterTurnsRestoreTheLayout)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);
    const TLayout start = LayoutOf(*r);
    const TLayout turned[] = {
        Expected(24, 56, {0, 4, 24, 52}, {12, 0}, {4, 48}),
        Expected(56, 24, {4, 0, 52, 24}, {48, 12}, {0, 4}),
        Expected(24, 56, {0, 4, 24, 52}, {4, 48}, {12, 0}),
        start,
    };
    for (const TLayout& expected : turned) {
        r->SetAngle(r->Angle() + 90);
        EXPECT_EQ(LayoutOf(*r), expected);
    }
    EXPECT_EQ(r->Angle(), 0);
    EXPECT_EQ(r->FAngle, 0);
}

TEST(CircuitLayoutTest, AnglesAreQuarterTurns)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);
    const int cases[][2] = {{450, 90}, {-90, 270}, {45, 0}, {360, 0}, {-180, 180}};
    for (const auto& c : cases) {
        r->SetAngle(0);
        r->SetAngle(c[0]);
        EXPECT_EQ(r->Angle(), c[1]) << c[0];
        EXPECT_EQ(r->FAngle, c[1]) << c[0];
    }
}

TEST(CircuitLayoutTest, AnyCommandSequenceEqualsItsSavedAndReadBackState)
{
    // Mirroring, then turning, must give the terminals that reading the saved file gives,
    // or the wires saved with them come back off their terminals.
    std::mt19937 random(20240611);
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 200, 200);
    for (int step = 0; step < 200; ++step) {
        TurnOrMirror(*r, static_cast<int>(random() % 3));
        TTestResistor* copy = Reloaded(*r);
        ASSERT_EQ(LayoutOf(*copy), LayoutOf(*r)) << "step " << step;
        ASSERT_EQ(copy->Left(), r->Left());
        ASSERT_EQ(copy->Top(), r->Top());
        scheme.DestroyElement(copy);
    }
    // The sequence of the report that found the fault: mirror, then a quarter turn.
    TTestResistor* fresh = CreateResistor(scheme, 300, 300);
    fresh->SetXFlip(true);
    fresh->SetAngle(90);
    EXPECT_EQ(LayoutOf(*fresh), Expected(24, 56, {0, 4, 24, 52}, {4, 0}, {12, 48}));
    EXPECT_EQ(LayoutOf(*Reloaded(*fresh)), LayoutOf(*fresh));
}

TEST(CircuitLayoutTest, AKindsOwnLayoutAfterLoadedIsTheOneThatTurns)
{
    struct Case {
        int angle;
        bool xflip, yflip;
        TPoint c1, c2;
    };
    // The form data put Connector2 at (48, 12); the kind's Loaded moved it to the corner
    // (48, 0) of the 56 x 24 box. Worked by hand: centres doubled relative to the box's,
    // turned clockwise, then mirrored. A base taken before the kind's Loaded would give
    // Connector2 the places of (48, 12) instead.
    const Case cases[] = {
        {0, false, false, {0, 4}, {48, 0}},   {90, false, false, {12, 0}, {16, 48}},
        {180, false, false, {48, 12}, {0, 16}}, {270, false, false, {4, 48}, {0, 0}},
        {0, true, false, {48, 4}, {0, 0}},    {90, false, true, {12, 48}, {16, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.xflip << " " << c.yflip);
        TScheme scheme;
        auto* r = Create<TTestRelaid>(scheme, "TTestRelaid");
        ASSERT_NE(r, nullptr);
        r->SetBounds(100, 100, r->Width(), r->Height());
        r->SetAngle(c.angle);
        r->SetXFlip(c.xflip);
        r->SetYFlip(c.yflip);
        EXPECT_EQ(r->Connector1->BoundsRect().TopLeft(), c.c1);
        EXPECT_EQ(r->Connector2->BoundsRect().TopLeft(), c.c2);
        EXPECT_EQ(LayoutOf(*Reloaded(*r, "TTestRelaid")), LayoutOf(*r));
    }
}

TEST(CircuitLayoutTest, ABaseTakenAgainWhileTurnedAndMirroredTurnsBackExactly)
{
    TScheme scheme;
    auto* r = Create<TTestRelaid>(scheme, "TTestRelaid");
    ASSERT_NE(r, nullptr);
    r->SetAngle(90);
    r->SetXFlip(true);
    ASSERT_EQ(r->Connector2->BoundsRect().TopLeft(), (TPoint{0, 48}));
    // Moved in the turned and mirrored layout of 24 x 56: unmirrored that is (0, 48), and
    // turned back a quarter turn the place (48, 16) of the 56 x 24 box.
    r->MoveSecondTerminal(16, 48);
    const TLayout taken = LayoutOf(*r);
    r->SetXFlip(false);
    EXPECT_EQ(r->Connector2->BoundsRect().TopLeft(), (TPoint{0, 48}));
    r->SetAngle(0);
    EXPECT_EQ(LayoutOf(*r), Expected(56, 24, {4, 0, 52, 24}, {0, 4}, {48, 16}));
    r->SetAngle(90);
    r->SetXFlip(true);
    EXPECT_EQ(LayoutOf(*r), taken);
}

TEST(CircuitLayoutTest, PictureAndTerminalsTurnAlike)
{
    // The picture's ends of its zigzag lie under the two terminal centres; in every state
    // the turned picture must still put them there.
    const TPoint ends[] = {{0, 8}, {48, 16}};  // picture coordinates
    for (int angle = 0; angle < 360; angle += 90)
        for (int flips = 0; flips < 4; ++flips) {
            SCOPED_TRACE(testing::Message() << angle << " flips " << flips);
            TScheme scheme;
            TTestResistor* r = CreateResistor(scheme, 100, 100);
            r->SetAngle(angle);
            r->SetXFlip(flips & 1);
            r->SetYFlip(flips & 2);
            TRotateableMetafile probe = *r->GetMetafile();
            const TPictureData data{48, 24, {PicMoveTo(ends[0].x, ends[0].y), PicMoveTo(ends[1].x, ends[1].y)}};
            probe.SetData(&data);
            const auto played = probe.PlayedRecords();
            TConnector* terminals[] = {r->Connector1, r->Connector2};
            for (int i = 0; i < 2; ++i) {
                const TPoint drawn = played[static_cast<std::size_t>(i)].P1 + r->Image->BoundsRect().TopLeft();
                const TPoint centre = terminals[i]->BoundsRect().TopLeft() + TPoint{4, 4};
                EXPECT_EQ(drawn, centre) << "terminal " << i;
            }
        }
}

TEST(CircuitLayoutTest, WiresFollowTurnedAndMirroredTerminals)
{
    TScheme scheme;
    TTestResistor* a = CreateResistor(scheme, 100, 100);
    TTestResistor* b = CreateResistor(scheme, 300, 180);
    ConnectTerminals(a->Connector2, b->Connector1);
    ConnectTerminals(a->Connector1, b->Connector2);
    const auto steps = {0, 1, 2, 0, 0, 1, 0};
    for (int step : steps) {
        if (step == 0)
            a->SetAngle(a->Angle() + 90);
        else if (step == 1)
            a->SetXFlip(!a->XFlip());
        else
            b->SetYFlip(!b->YFlip());
        EXPECT_EQ(WiringFaults(scheme), std::vector<std::string>{});
        EXPECT_EQ(NetFaults(scheme), std::vector<std::string>{});
    }
}

TEST(PinLayoutTest, LoadedLaysOutBlocksWithOnePinOfEachKindOrPinsOfOneKind)
{
    struct Case {
        const char* className;
        TSize size;
        TRect image;
        std::vector<TPoint> inputs;
        std::vector<TPoint> outputs;
    };
    // From the form data: the picture down by 12 and every pin down by 13 in a height grown
    // by 24; 10 more width for pins of one kind, and a source's picture and output go right.
    const Case cases[] = {
        {"TTestGain", {76, 77}, {8, 12, 65, 65}, {{0, 33}}, {{64, 33}}},
        {"TTestIntegrator", {76, 77}, {8, 12, 65, 65}, {{0, 33}}, {{64, 33}}},
        {"TTestSource", {62, 65}, {10, 12, 51, 53}, {}, {{50, 25}}},
        {"TTestSink", {59, 65}, {8, 12, 49, 53}, {{0, 25}}, {}},
        {"TPlotter", {60, 50}, {10, 12, 50, 38}, {{0, 19}}, {}},
        {"TTestSum", {76, 53}, {8, 0, 65, 53}, {{0, 20}, {0, 40}}, {{64, 20}}},
        {"TTestSensor", {69, 53}, {0, 0, 57, 53}, {}, {{57, 20}}},
        {"TTestLabel", {57, 53}, {0, 0, 57, 53}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        TScheme scheme;
        TBaseElement* e = CreateElementByClassName(scheme, c.className, FixtureKinds());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Width(), c.size.cx);
        EXPECT_EQ(e->Height(), c.size.cy);
        EXPECT_EQ(e->Image->BoundsRect(), c.image);
        ASSERT_EQ(e->InfoInputs.Count(), static_cast<int>(c.inputs.size()));
        ASSERT_EQ(e->InfoOutputs.Count(), static_cast<int>(c.outputs.size()));
        for (int i = 0; i < e->InfoInputs.Count(); ++i)
            EXPECT_EQ(e->InfoInputs[i]->BoundsRect().TopLeft(), c.inputs[static_cast<std::size_t>(i)]);
        for (int i = 0; i < e->InfoOutputs.Count(); ++i)
            EXPECT_EQ(e->InfoOutputs[i]->BoundsRect().TopLeft(), c.outputs[static_cast<std::size_t>(i)]);
    }
}

TEST(BlockTurnTest, PinsTurnAndTakeTheirEdgesWhileThePictureStays)
{
    TScheme scheme;
    auto* gain = Create<TTestGain>(scheme, "TTestGain");  // 76 x 77
    struct Step {
        TPoint input, output;
        int angle;
    };
    const Step steps[] = {
        {{32, 2}, {32, 63}, 90},   // input on top, output at the bottom
        {{64, 32}, {0, 32}, 180},  // input right, output left
        {{32, 63}, {32, 2}, 270},
        {{0, 32}, {64, 32}, 0},
    };
    for (const Step& s : steps) {
        gain->SetAngle(gain->Angle() + 90);
        EXPECT_EQ(gain->Input->BoundsRect().TopLeft(), s.input) << s.angle;
        EXPECT_EQ(gain->Output->BoundsRect().TopLeft(), s.output) << s.angle;
        EXPECT_EQ(gain->Input->CurrentAngleValue, s.angle);
        EXPECT_EQ(gain->Output->CurrentAngleValue, s.angle);
        EXPECT_EQ(gain->FAngle, s.angle);
        EXPECT_EQ(gain->Angle(), 0);
        EXPECT_EQ(gain->Width(), 76);
        EXPECT_EQ(gain->Height(), 77);
    }
}

TEST(BlockTurnTest, ElementsThatDoNotTurn)
{
    TScheme scheme;
    for (const char* name : {"TTestSum", "TTestSensor", "TTestLabel"}) {
        SCOPED_TRACE(name);
        TBaseElement* e = CreateElementByClassName(scheme, name, FixtureKinds());
        std::vector<TRect> before;
        for (int i = 0; i < e->ControlCount(); ++i)
            before.push_back(e->Controls(i)->BoundsRect());
        e->SetAngle(90);
        EXPECT_EQ(e->FAngle, 0);
        for (int i = 0; i < e->ControlCount(); ++i)
            EXPECT_EQ(e->Controls(i)->BoundsRect(), before[static_cast<std::size_t>(i)]);
    }
}

TEST(MirrorTest, TerminalsAndThePictureMirrorWhilePinsStay)
{
    struct Case {
        const char* className;
        bool xflip;
        TPoint image;
        std::vector<TPoint> terminals;
        std::vector<TPoint> pins;  // inputs, then outputs
    };
    // From the sizes of the pin layout table: the sensor is 69 x 53 with its terminal at
    // (0, 20) and its picture 57 x 53 at (0, 0); the gain is 76 x 77 with its picture at (8, 12).
    const Case cases[] = {
        {"TTestSensor", true, {12, 0}, {{61, 20}}, {{57, 20}}},
        {"TTestSensor", false, {0, 0}, {{0, 25}}, {{57, 20}}},
        {"TTestGain", true, {11, 12}, {}, {{0, 33}, {64, 33}}},
        {"TTestGain", false, {8, 12}, {}, {{0, 33}, {64, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << (c.xflip ? " left-right" : " top-bottom"));
        TScheme scheme;
        TBaseElement* e = CreateElementByClassName(scheme, c.className, FixtureKinds());
        ASSERT_NE(e, nullptr);
        e->SetBounds(100, 100, e->Width(), e->Height());
        TElectricLine* wire = nullptr;
        if (!e->Connectors.Empty()) {
            wire = new TElectricLine(scheme, e->Connectors[0]->GetLink() - TPoint{40, 0}, false, 40);
            e->Connectors[0]->ConnectTo(wire);
        }
        const TSize size{e->Width(), e->Height()};
        if (c.xflip)
            e->SetXFlip(true);
        else
            e->SetYFlip(true);
        EXPECT_EQ(e->Image->BoundsRect().TopLeft(), c.image);
        std::vector<TPoint> terminals, pins;
        for (TConnector* t : e->Connectors)
            terminals.push_back(t->BoundsRect().TopLeft());
        for (TInfoInput* pin : e->InfoInputs)
            pins.push_back(pin->BoundsRect().TopLeft());
        for (TInfoOutput* pin : e->InfoOutputs)
            pins.push_back(pin->BoundsRect().TopLeft());
        EXPECT_EQ(terminals, c.terminals);
        EXPECT_EQ(pins, c.pins);
        EXPECT_EQ(e->Width(), size.cx);
        EXPECT_EQ(e->Height(), size.cy);
        if (wire) {
            EXPECT_EQ(WiringFaults(scheme), std::vector<std::string>{});
        }
    }
}

TEST(SelectionTest, SelectingHighlightsAndTheLastDeselectionDisablesTurning)
{
    TScheme scheme;
    TTestView view;
    scheme.View = &view;
    TTestResistor* a = CreateResistor(scheme, 10, 10);
    TTestResistor* b = CreateResistor(scheme, 100, 10);
    a->SetSelected(true);
    b->SetSelected(true);
    EXPECT_TRUE(a->GetMetafile()->Highlight);
    EXPECT_EQ(a->GetMetafile()->HighlightWidth, 2);
    EXPECT_EQ(a->GetMetafile()->HighlightColor, clRed);
    a->SetSelected(false);
    EXPECT_FALSE(a->GetMetafile()->Highlight);
    scheme.DestroyElement(b);
    EXPECT_TRUE(scheme.SelectedElements.Empty());
    EXPECT_EQ(view.RotateItems, (std::vector<bool>{true, true, true, false}));
    scheme.View = nullptr;
}

} // namespace
