/*
 * Drives a small tree of TControl objects under a TControlRoot with synthetic mouse, double-click,
 * hint and cursor dispatches, and checks through a shared text log which control receives each
 * event and in what coordinates. The tests pin down mouse capture: taken on press, ended by the
 * release, set or released explicitly, and lost when a control leaves the tree or is deleted. They
 * also cover deferred deletion that waits until the outermost dispatch returns, disabled controls
 * passing presses to their parent, and hint and cursor lookup through ancestors.
 */
#include "platform/Check.h"
#include "platform/TControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One letter per button keeps the expected log lines short.
const char* ButtonName(TMouseButton button)
{
    switch (button) {
    case mbLeft: return "L";
    case mbRight: return "R";
    case mbMiddle: return "M";
    }
    return "?";
}

// Lists the held modifiers as letters in a fixed order, so ssLeft with ssDouble reads "[ld]".
std::string ShiftText(TShiftState shift)
{
    std::string s;
    for (const auto& [flag, letter] : {std::pair{ssShift, 's'}, std::pair{ssCtrl, 'c'},
                                       std::pair{ssAlt, 'a'}, std::pair{ssLeft, 'l'},
                                       std::pair{ssDouble, 'd'}})
        if (shift.Contains(flag))
            s += letter;
    // An empty set adds nothing, so unmodified events read plainly, as in "Other move 20,10".
    return s.empty() ? "" : "[" + s + "]";
}

// Every control of the scene writes what it gets into one log, in its own coordinates.
class ControlMouse : public ::testing::Test {
protected:
    // Root coordinates: Element at 100..160 x 100..150 with its picture Image at 10..40
    // inside and its terminal Pin at its left edge; Other at 300..340 square.
    void SetUp() override
    {
        // The scene is rebuilt by SetUp, which
        // DestroyingTheCapturedControlMidDragSendsTheRestByHitTest calls again after
        // DestroyControls.
        Root.SetName("root");
        Root.SetBounds(0, 0, 1000, 1000);
        Listen(&Root);
        Element = Add(&Root, "Element", Bounds(100, 100, 60, 50));
        Image = Add(Element, "Image", Bounds(10, 10, 30, 30));
        // The pin covers root 100..108 x 120..128, so a press at (101, 121) lands on it at (1, 1).
        Pin = Add(Element, "Pin", Bounds(0, 20, 8, 8));
        Other = Add(&Root, "Other", Bounds(300, 300, 40, 40));
    }

    // Creates a child of parent, names it, places it in parent coordinates and hooks the logging
    // handlers.
    TControl* Add(TControl* parent, const std::string& name, TRect bounds)
    {
        auto* c = new TControl(parent);
        c->SetName(name);
        // SetBounds takes width and height, so the rectangle's right and bottom are converted.
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        Listen(c);
        return c;
    }

    // Every handler logs the sender's name, so the log shows which control received each event
    // rather than where the handler was attached.
    void Listen(TControl* c)
    {
        c->OnMouseDown = [this](TControl* s, TMouseButton b, TShiftState sh, int x, int y) {
            Note(s->Name() + " down " + ButtonName(b) + ShiftText(sh), x, y);
        };
        c->OnMouseMove = [this](TControl* s, TShiftState sh, int x, int y) {
            Note(s->Name() + " move" + ShiftText(sh), x, y);
        };
        c->OnMouseUp = [this](TControl* s, TMouseButton b, TShiftState sh, int x, int y) {
            Note(s->Name() + " up " + ButtonName(b) + ShiftText(sh), x, y);
        };
        c->OnDblClick = [this](TControl* s) { Log.push_back(s->Name() + " dblclick"); };
    }

    void Note(const std::string& what, int x, int y)
    {
        Log.push_back(what + " " + std::to_string(x) + "," + std::to_string(y));
    }

    // Swapping empties the log, so each check sees only the events since the previous Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> result;
        result.swap(Log);
        return result;
    }

    using TLog = std::vector<std::string>;

    TControlRoot Root;
    TControl* Element = nullptr;
    TControl* Image = nullptr;
    TControl* Pin = nullptr;
    TControl* Other = nullptr;
    TLog Log;
};

TEST_F(ControlMouse, PressCapturesUntilReleaseWithMovesOutsideInOwnCoordinates)
{
    // (320, 310) lies over Other at 300..340, which receives it at (20, 10).
    Root.DispatchMouseMove({}, 320, 310);
    // (103, 124) minus the pin's root corner (100, 120) gives (3, 4).
    Root.DispatchMouseDown(mbLeft, ssLeft, 103, 124);
    Root.DispatchMouseMove(ssLeft, 500, 20);   // far outside the pin
    // (90, 90) minus (100, 120) is (−10, −30): outside every control, yet still sent to the pin.
    Root.DispatchMouseMove(ssLeft, 90, 90);    // over nothing of the element
    // Released over Other, the event still goes to the pin as (220, 190). Capture ends here.
    Root.DispatchMouseUp(mbLeft, ssShift, 320, 310);  // released over Other
    Root.DispatchMouseMove({}, 320, 310);
    // After the release, events are routed by hit test again, and (5, 5) lands on the root.
    Root.DispatchMouseMove({}, 5, 5);
    EXPECT_EQ(Take(), (TLog{
                          "Other move 20,10",
                          "Pin down L[l] 3,4",
                          "Pin move[l] 400,-100",  // 500 - 100, 20 - 120
                          "Pin move[l] -10,-30",
                          "Pin up L[s] 220,190",
                          "Other move 20,10",
                          "root move 5,5",
                      }));
    EXPECT_EQ(Root.CaptureControl(), nullptr);
}

TEST_F(ControlMouse, HandlerTakesTheCaptureForTheElementAsThePictureRoutesItsPress)
{
    // The press at (115, 112) reaches Image as (5, 2). ClientToParent gives the element's (15,
    // 12), and the handler hands capture to the element.
    Image->OnMouseDown = [this](TControl*, TMouseButton, TShiftState, int x, int y) {
        const TPoint p = Image->ClientToParent({x, y});
        Note("grab", p.x, p.y);
        Element->SetCapture();
    };
    Root.DispatchMouseDown(mbLeft, ssLeft, 115, 112);
    // The move and release go to Element in its own coordinates: (130, 140) − (100, 100) = (30,
    // 40).
    Root.DispatchMouseMove(ssLeft, 130, 140);
    Root.DispatchMouseUp(mbLeft, {}, 131, 141);
    // With capture ended, (131, 131) hits Image again, at (21, 21).
    Root.DispatchMouseMove({}, 131, 131);
    EXPECT_EQ(Take(), (TLog{"grab 15,12", "Element move[l] 30,40", "Element up L 31,41",
                            "Image move 21,21"}));
}

TEST_F(ControlMouse, ExplicitCaptureWithoutButtonLastsUntilARelease)
{
    Other->SetCapture();  // as an element placed from the palette follows the mouse
    EXPECT_TRUE(Other->HasCapture());
    EXPECT_FALSE(Element->HasCapture());
    // Without a button held, every event goes to Other, relative to its corner (300, 300): (110,
    // 110) becomes (−190, −190).
    Root.DispatchMouseMove({}, 110, 110);
    Root.DispatchMouseMove({}, 0, 0);
    Root.DispatchMouseDown(mbLeft, ssLeft, 120, 130);
    Root.DispatchMouseUp(mbLeft, {}, 121, 131);
    // The release ended the explicit capture, so this move hits Element at (50, 45).
    Root.DispatchMouseMove({}, 150, 145);
    EXPECT_EQ(Take(), (TLog{"Other move -190,-190", "Other move -300,-300",
                            "Other down L[l] -180,-170", "Other up L -179,-169",
                            "Element move 50,45"}));

    Other->SetCapture();
    Other->ReleaseCapture();
    Element->ReleaseCapture();  // not held: changes nothing
    EXPECT_EQ(Root.CaptureControl(), nullptr);
    TControl stray;
    // Capture can be given only to a control in this root's tree; anything else fails the
    // assertion.
    EXPECT_THROW(Root.SetCaptureControl(&stray), EAssertionFailed);
}

TEST_F(ControlMouse, CaptureSetByAReleaseHandlerSurvivesTheRelease)
{
    // Capture taken inside the release handler is expected to outlast the release that called it.
    Pin->OnMouseUp = [this](TControl*, TMouseButton, TShiftState, int, int) {
        Other->SetCapture();
    };
    Root.DispatchMouseDown(mbLeft, ssLeft, 102, 122);
    Root.DispatchMouseUp(mbLeft, {}, 102, 122);
    EXPECT_EQ(Root.CaptureControl(), Other);
}

TEST_F(ControlMouse, DestroyingTheCapturedControlMidDragSendsTheRestByHitTest)
{
    struct TCase {
        const char* Name;
        bool DeleteParent;  // the element with the captured pin on it
    };
    for (const TCase c : {TCase{"pin", false}, TCase{"element", true}}) {
        SCOPED_TRACE(c.Name);
        Root.DestroyControls();
        SetUp();
        Root.DispatchMouseDown(mbLeft, ssLeft, 101, 121);
        Root.DispatchMouseMove(ssLeft, 102, 122);
        // Either the captured pin itself or its parent goes, taking the pin with it.
        if (c.DeleteParent)
            delete Element;
        else
            delete Pin;
        // With the captured control gone, the rest of the drag goes by hit test to Other at (10,
        // 5), and no capture remains.
        Root.DispatchMouseMove(ssLeft, 310, 305);
        Root.DispatchMouseUp(mbLeft, {}, 310, 305);
        EXPECT_EQ(Take(), (TLog{"Pin down L[l] 1,1", "Pin move[l] 2,2", "Other move[l] 10,5",
                                "Other up L 10,5"}));
        EXPECT_EQ(Root.CaptureControl(), nullptr);
    }
}

TEST_F(ControlMouse, ACapturedControlThatLeavesTheTreeLosesTheCapture)
{
    Root.DispatchMouseDown(mbLeft, ssLeft, 101, 121);
    // Removing the parent from the tree clears the capture held by its child pin.
    Root.RemoveControl(Element);
    EXPECT_EQ(Root.CaptureControl(), nullptr);
    EXPECT_EQ(Pin->Root(), nullptr);
    Pin->SetCapture();  // off the tree: nothing to capture with
    EXPECT_FALSE(Pin->HasCapture());
    // With Element out of the tree, the release hits only the root.
    Root.DispatchMouseUp(mbLeft, {}, 101, 121);
    EXPECT_EQ(Take(), (TLog{"Pin down L[l] 1,1", "root up L 101,121"}));
    // The removed element is no longer in the tree, so the test deletes it itself.
    delete Element;

    // Moving inside the same tree keeps it.
    Other->SetCapture();
    // Reparenting within the same root keeps the capture.
    auto* holder = Add(&Root, "Holder", Bounds(0, 0, 10, 10));
    Other->SetParent(holder);
    EXPECT_TRUE(Other->HasCapture());
}

TEST_F(ControlMouse, ControlDeletedLaterLivesUntilTheEventIsHandled)
{
    bool aliveInHandler = false;
    Pin->OnMouseDown = [&](TControl* sender, TMouseButton, TShiftState, int, int) {
        sender->DeleteLater();
        // A second request for the same control results in only one deletion.
        sender->DeleteLater();  // asked twice, deleted once
        // Two children means the pin is still attached while its own handler runs.
        aliveInHandler = Element->ControlCount() == 2;
        sender->SetName("Pin, still here");
    };
    Root.DispatchMouseDown(mbLeft, ssLeft, 101, 121);
    EXPECT_TRUE(aliveInHandler);
    // The pin is gone once the dispatch returns, and only Image remains.
    ASSERT_EQ(Element->ControlCount(), 1);
    EXPECT_EQ(Element->Controls(0), Image);
    Root.DispatchMouseUp(mbLeft, {}, 101, 121);  // the press's capture went with it
    EXPECT_EQ(Take(), (TLog{"Element up L 1,21"}));
}

TEST_F(ControlMouse, DeferredDeletionSurvivesEarlierDirectDeletion)
{
    Pin->DeleteLater();
    Image->DeleteLater();
    Element->DeleteLater();
    // Deleting Image directly while it is queued must not leave a stale entry for
    // ProcessDeferredDeletes.
    delete Image;  // gone before its turn
    Root.ProcessDeferredDeletes();
    EXPECT_EQ(Root.ControlCount(), 1);
    EXPECT_EQ(Root.Controls(0), Other);

    TControl stray;
    // Deferred deletion needs a control in a root's tree, and the root cannot defer deleting
    // itself.
    EXPECT_THROW(stray.DeleteLater(), EAssertionFailed);
    EXPECT_THROW(Root.DeleteLater(&Root), EAssertionFailed);
}

TEST_F(ControlMouse, HandlerDeletingItsOwnControlDuringADoubleClick)
{
    Pin->OnDblClick = [this](TControl*) { delete Element; };
    Root.DispatchMouseDown(mbLeft, ssLeft, 115, 115);
    Root.DispatchMouseUp(mbLeft, {}, 115, 115);
    // A double click logs the double-click event first, then a press carrying ssDouble, shown as
    // [ld].
    Root.DispatchDblClick(mbLeft, ssLeft, 115, 115);
    Root.DispatchMouseUp(mbLeft, {}, 115, 115);
    EXPECT_EQ(Take(), (TLog{"Image down L[l] 5,5", "Image up L 5,5", "Image dblclick",
                            "Image down L[ld] 5,5", "Image up L 5,5"}));

    // The pin's handler deletes the element, and the pin with it, so no press is logged and the
    // release hits the root.
    Root.DispatchDblClick(mbLeft, ssLeft, 101, 121);  // Pin: deletes the element meanwhile
    Root.DispatchMouseUp(mbLeft, {}, 101, 121);
    EXPECT_EQ(Take(), (TLog{"root up L 101,121"}));
    EXPECT_EQ(Root.ControlCount(), 1);
}

TEST_F(ControlMouse, DisabledControlLetsThePressThroughAndNestedDispatchWaitsWithDeletion)
{
    // The disabled picture passes the press to its element at (15, 15). ssRight has no letter in
    // ShiftText.
    Image->SetEnabled(false);
    Root.DispatchMouseDown(mbRight, ssRight, 115, 115);
    Root.DispatchMouseUp(mbRight, {}, 115, 115);
    EXPECT_EQ(Take(), (TLog{"Element down R 15,15", "Element up R 15,15"}));

    // A modal dialog opened by a handler runs the event loop, which dispatches again.
    bool pinAliveAfterNested = false;
    // The nested dispatch must not carry out the pending deletion. The pin goes only when the
    // outer dispatch returns.
    Element->OnMouseDown = [&](TControl*, TMouseButton, TShiftState, int, int) {
        Pin->DeleteLater();
        Root.DispatchMouseMove({}, 0, 0);
        pinAliveAfterNested = Element->ControlCount() == 2;
    };
    Root.DispatchMouseDown(mbLeft, ssLeft, 150, 140);
    EXPECT_TRUE(pinAliveAfterNested);
    EXPECT_EQ(Element->ControlCount(), 1);
}

TEST_F(ControlMouse, HintOfTheControlUnderTheMouseOrOfItsNearestShowingAncestor)
{
    Element->SetShowHint(true);
    Element->SetHint("element");
    Other->SetShowHint(true);  // a wire: no text of its own, the handler writes it
    // Other shows a hint with no text of its own, and the root's handler fills it in.
    Root.OnShowHint = [this](THintInfo& info) {
        if (info.HintControl == Other)
            info.HintStr = "Узел: 3";
    };
    struct TCase {
        TPoint At;
        const TControl* Control;
        const char* Text;
        bool CanShow;
    };
    // A control without a shown hint falls back to its nearest ancestor that shows one. Over
    // nothing, no control is found and nothing can be shown.
    const TCase cases[] = {
        {{115, 115}, Element, "element", true},  // over the picture, which has no hint
        {{155, 145}, Element, "element", true},
        {{310, 310}, Other, "Узел: 3", true},
        {{500, 500}, nullptr, "", false},
    };
    for (const TCase& c : cases) {
        const THintInfo info = Root.HintAt(c.At.x, c.At.y);
        EXPECT_EQ(info.HintControl, c.Control);
        EXPECT_EQ(info.HintStr, c.Text);
        EXPECT_EQ(info.CanShow, c.CanShow);
        EXPECT_EQ(info.CursorPos, c.At);
    }
}

TEST_F(ControlMouse, CursorOfTheControlUnderTheMouseUnlessTheScreenCursorIsSet)
{
    Element->SetCursor(crDrag);
    Pin->SetCursor(crUpArrow);
    int changes = 0;
    Root.OnCursorChanged = [&] { ++changes; };
    EXPECT_EQ(Root.CursorAt(101, 121), crUpArrow);
    // Image has no cursor of its own and takes its element's.
    EXPECT_EQ(Root.CursorAt(115, 115), crDrag);  // the picture takes its element's
    EXPECT_EQ(Root.CursorAt(5, 5), crDefault);

    Root.DispatchMouseDown(mbLeft, ssLeft, 101, 121);
    // While the press holds capture, the pin's cursor applies even over the root.
    EXPECT_EQ(Root.CursorAt(5, 5), crUpArrow);  // the pressed terminal keeps its cursor
    Root.DispatchMouseUp(mbLeft, {}, 5, 5);

    Root.SetScreenCursor(crCross);  // pin mode
    // Setting the same screen cursor again fires no change. Setting crCross and then crDefault
    // gives the two changes counted.
    Root.SetScreenCursor(crCross);
    EXPECT_EQ(Root.CursorAt(101, 121), crCross);
    Root.SetScreenCursor(crDefault);
    EXPECT_EQ(Root.CursorAt(101, 121), crUpArrow);
    EXPECT_EQ(changes, 2);
}

}  // namespace
