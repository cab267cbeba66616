/*
 * Checks information pins in a TScheme under mouse drags. Releasing near a pin links an output to
 * an input, and a second link replaces the first. Deleting an element removes its links and their
 * segments. Pin mode adds or deletes pins instead of linking. LinkRoute and the reused line
 * segments give the routed paths. The PinsTest fixture points the scheme at a TTestView, which
 * records the rubber-line tracks and supplies the AddPins flag, and Place puts each element at a
 * given top-left corner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "framework/TInfoConnection.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoLine.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"

namespace {

class PinsTest : public testing::Test {
protected:
    void SetUp() override { scheme.View = &view; }
    // TearDown runs before the members are destroyed. The view is declared after the scheme and so
    // is destroyed first; clearing the pointer here means the scheme never holds a pointer to a
    // destroyed view.
    void TearDown() override { scheme.View = nullptr; }

    template <class T>
    T* Place(const char* className, int left, int top)
    {
        T* e = Create<T>(scheme, className);
        // Only the top-left corner moves; the element keeps its own width and height.
        e->SetBounds(left, top, e->Width(), e->Height());
        return e;
    }

    TScheme scheme;
    TTestView view;
};

TEST_F(PinsTest, AReleaseWithin49LinksAndAt50DoesNot)
{
    auto* source = Place<TTestSource>("TTestSource", 100, 100);  // output centre (156, 131)
    auto* sink = Place<TTestSink>("TTestSink", 300, 100);        // input centre (306, 131)
    ASSERT_EQ(source->Output->CentreInScheme(), (TPoint{156, 131}));
    ASSERT_EQ(sink->Input->CentreInScheme(), (TPoint{306, 131}));
    struct Case {
        TPoint release;
        bool linked;
    };
    // The cases link when the horizontal and vertical offsets from the input centre add up to 49
    // and fail at 50. For example, (336, 150) against (306, 131) is 30 + 19.
    const Case cases[] = {
        {{336, 150}, true},   // 30 + 19
        {{336, 151}, false},  // 30 + 20
        {{257, 131}, true},   // 49 straight across
        {{256, 131}, false},
        {{306, 180}, true},   // 49 straight down
        {{306, 181}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        // Each case may have linked in the one before, so the link and the recorded tracks are
        // cleared first.
        sink->Input->SetSource(nullptr);
        view.Tracks.clear();
        Drag(scheme, source->Output->CentreInScheme(), c.release);
        EXPECT_EQ(sink->Input->GetSource(), c.linked ? source->Output : nullptr);
        EXPECT_EQ(source->Output->Inputs.Count(), c.linked ? 1 : 0);
        // The rubber line: fixed at the pin's centre, moved to the mouse, then erased.
        ASSERT_EQ(view.Tracks.size(), 3u);
        EXPECT_TRUE(view.Tracks[0].Show);
        EXPECT_EQ(view.Tracks[0].Point, (TPoint{156, 131}));
        EXPECT_EQ(view.Tracks[1].Point, c.release);
        EXPECT_FALSE(view.Tracks[2].Show);
    }
}

TEST_F(PinsTest, RelinkingAnInputLeavesOneLink)
{
    auto* a = Place<TTestSource>("TTestSource", 100, 100);
    auto* b = Place<TTestSource>("TTestSource", 100, 300);
    auto* sink = Place<TTestSink>("TTestSink", 300, 100);
    Drag(scheme, a->Output->CentreInScheme(), sink->Input->CentreInScheme());
    ASSERT_EQ(sink->Input->GetSource(), a->Output);
    // A release 5 px right and 5 px down of the input is still close enough. Linking to b drops
    // a's link, leaving one source per input.
    Drag(scheme, b->Output->CentreInScheme(), sink->Input->CentreInScheme() + TPoint{5, 5});
    EXPECT_EQ(sink->Input->GetSource(), b->Output);
    EXPECT_TRUE(a->Output->Inputs.Empty());
    EXPECT_EQ(b->Output->Inputs.Count(), 1);

    // From the input's side: pressing drops the link, releasing near an output links it,
    // releasing far from every output leaves the input free.
    Drag(scheme, sink->Input->CentreInScheme(), a->Output->CentreInScheme() + TPoint{-10, 0});
    EXPECT_EQ(sink->Input->GetSource(), a->Output);
    EXPECT_TRUE(b->Output->Inputs.Empty());
    Drag(scheme, sink->Input->CentreInScheme(), {600, 600});
    EXPECT_FALSE(sink->Input->IsConnected());
    EXPECT_TRUE(a->Output->Inputs.Empty());
}

TEST_F(PinsTest, DeletingEitherEndRemovesTheLink)
{
    auto* source = Place<TTestSource>("TTestSource", 100, 100);
    auto* gain = Place<TTestGain>("TTestGain", 300, 100);
    auto* sink = Place<TTestSink>("TTestSink", 500, 100);
    gain->Input->SetSource(source->Output);
    sink->Input->SetSource(source->Output);
    // The control count includes the elements as well as the segments of both links.
    const int segments = scheme.Area().ControlCount();
    scheme.DestroyElement(sink);
    EXPECT_EQ(source->Output->Inputs.Count(), 1);
    EXPECT_LT(scheme.Area().ControlCount(), segments - 1);  // its segments went with it
    scheme.DestroyElement(source);
    EXPECT_FALSE(gain->Input->IsConnected());
    // Only the gain is left. Deleting the source took the gain's link segments with it.
    EXPECT_EQ(scheme.Area().ControlCount(), 1);
}

TEST_F(PinsTest, PinModeChangesPinsAndNeverLinks)
{
    TRecordingMessageService messages;
    // Messages raised while the scope lives go to the recording service, so the test can read
    // their texts.
    TScopedMessageService scope(messages);
    auto* source = Place<TTestSource>("TTestSource", 100, 100);
    auto* sum = Place<TTestSum>("TTestSum", 400, 300);  // inputs at (406, 326) and (406, 346)
    sum->Input->SetSource(source->Output);
    scheme.Area().SetScreenCursor(crCross);

    view.AddPins = true;
    // In add mode, a click on an input adds a third input, and the existing link stays on the
    // first.
    Drag(scheme, {406, 326}, {406, 326});
    EXPECT_EQ(sum->InfoInputs.Count(), 3);
    EXPECT_EQ(sum->Input->GetSource(), source->Output);

    // Deleting the pressed pin: it goes once its own handler is done.
    view.AddPins = false;
    TInfoInput* second = sum->Input2;
    // With AddPins off, a drag from a pin deletes it. After that, the old pointer is only
    // compared, never used.
    Drag(scheme, second->CentreInScheme(), second->CentreInScheme() + TPoint{40, 0});
    EXPECT_EQ(sum->InfoInputs.Count(), 2);
    EXPECT_FALSE(sum->InfoInputs.Contains(second));
    EXPECT_EQ(scheme.AllInputs.Count(), 2);
    // A press on the linked input deletes it with its link.
    Drag(scheme, {406, 326}, {406, 326});
    EXPECT_TRUE(source->Output->Inputs.Empty());
    // Tracks were never cleared in this test, so pin-mode drags drew no rubber line at any point.
    EXPECT_TRUE(view.Tracks.empty());

    // The element's own halves: inputs left, outputs right; a kind that refuses says so.
    auto* gain = Place<TTestGain>("TTestGain", 100, 400);
    view.AddPins = true;
    // The gain spans x 100 onward. A click at 110 falls in its input half and one at 160 in its
    // output half, and this kind refuses both, giving the two messages below.
    Drag(scheme, {110, 410}, {110, 410});
    Drag(scheme, {160, 410}, {160, 410});
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"К этому блоку нельзя добавить информационные входы.",
                                                          "К этому блоку нельзя добавить информационные выходы."}));
    EXPECT_TRUE(messages.Messages[0].Plain);
    view.AddPins = false;
    auto* sink = Place<TTestSink>("TTestSink", 600, 400);
    // Deleting on the output half of a block with no outputs does nothing and raises no message.
    Drag(scheme, {650, 420}, {650, 420});  // the output half of a block without outputs
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_EQ(sink->InfoInputs.Count(), 1);
    EXPECT_FALSE(gain->Selected);  // pin-mode clicks select nothing
}

TEST(LinkRouteTest, TheCaseOfTheTwoDirectionsGivesThePoints)
{
    struct Case {
        const char* what;
        TPoint s;
        int sa;
        TPoint d;
        int da;
        std::vector<TPoint> points;  // after the centre and the stub point, up to the input's stub
    };
    // Worked from the rule table with stubs of 6 px; halves truncate toward zero.
    const Case cases[] = {
        {"0/0 forward", {100, 100}, 0, {200, 140}, 0, {{150, 100}, {150, 140}, {194, 140}}},
        {"0/0 back, close", {200, 100}, 0, {100, 120}, 0, {{206, 182}, {94, 182}, {94, 120}}},
        {"0/0 back, apart", {200, 100}, 0, {100, 160}, 0, {{206, 130}, {94, 130}, {94, 160}}},
        {"0/180", {100, 100}, 0, {200, 160}, 180, {{206, 100}, {206, 160}}},
        {"0/90 far left", {100, 100}, 0, {300, 200}, 90, {{203, 100}, {203, 194}, {300, 194}}},
        {"0/90 near", {280, 100}, 0, {300, 200}, 90, {{356, 100}, {356, 194}, {300, 194}}},
        {"0/90 right, close", {400, 100}, 0, {300, 130}, 90, {{406, 59}, {300, 59}, {300, 124}}},
        {"0/270 right, close", {400, 100}, 0, {300, 130}, 270, {{406, 201}, {300, 201}, {300, 136}}},
        {"90/90 down", {100, 100}, 90, {150, 200}, 90, {{100, 150}, {150, 150}, {150, 194}}},
        {"90/90 up, close", {100, 300}, 90, {120, 100}, 90, {{182, 306}, {182, 94}, {120, 94}}},
        {"270/0 up", {100, 300}, 270, {200, 100}, 0, {{100, 197}, {194, 197}, {194, 100}}},
        {"270/180 close", {100, 100}, 270, {120, 200}, 180, {{191, 94}, {191, 200}, {126, 200}}},
        {"180/90 near", {100, 100}, 180, {90, 200}, 90, {{19, 100}, {19, 194}, {90, 194}}},
        {"90/270 close", {100, 100}, 90, {110, 50}, 270, {{175, 106}, {175, 56}, {110, 56}}},
        {"stubs meet", {100, 100}, 0, {112, 100}, 0, {{106, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TPoint> route = LinkRoute(c.s, c.sa, c.d, c.da);
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route[0], c.s);
        // The second point must be the source's own stub point, 6 px out along its direction.
        EXPECT_EQ(route[1], StubPoint(c.s, c.sa, false, 6));
        EXPECT_EQ(std::vector<TPoint>(route.begin() + 2, route.end()), c.points);
    }
}

TEST_F(PinsTest, RoutedSegmentsAreReusedAndSurplusOnesDeleted)
{
    auto* source = Place<TTestSource>("TTestSource", 44, 69);  // output centre (100, 100)
    auto* sink = Place<TTestSink>("TTestSink", 194, 109);     // input centre (200, 140)
    sink->Input->SetSource(source->Output);
    const std::vector<TInfoLine*>& segments = sink->Input->Link->Segments;
    std::vector<TRect> boxes;
    for (TInfoLine* s : segments)
        boxes.push_back(s->BoundsRect());
    // Widths count both end pixels. The stub runs from 100 to 106, so its width is 7; 106 to 150
    // gives 45, and 100 to 140 gives a height of 41.
    EXPECT_EQ(boxes, (std::vector<TRect>{Bounds(100, 100, 7, 1), Bounds(106, 100, 45, 1), Bounds(150, 100, 1, 41),
                                         Bounds(150, 140, 45, 1)}));
    TInfoLine* first = segments[0];
    // In line with the output: the vertical step is gone (the middle point stays).
    sink->MoveBy(0, -40);
    // Moving the sink up 40 puts its input at (200, 100), in line with the output. Four segments
    // become three, and the first segment object is reused rather than made anew.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0], first);
    EXPECT_EQ(segments[1]->BoundsRect(), Bounds(106, 100, 45, 1));
    EXPECT_EQ(segments[2]->BoundsRect(), Bounds(150, 100, 45, 1));
    // Two elements plus three segments: the surplus segment was deleted, not left on the area.
    EXPECT_EQ(scheme.Area().ControlCount(), 2 + 3);

    // A direction set to 450 routes as 90 and stays 90.
    source->Output->SetCurrentAngleValue(450);
    // The stored direction is reduced to a quarter turn, so 450 becomes 90.
    EXPECT_EQ(source->Output->CurrentAngleValue, 90);
}

} // namespace
