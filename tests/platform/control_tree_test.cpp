#include "platform/Check.h"
#include "platform/TControl.h"
#include "platform/TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace {

TControl* Make(TControl* parent, const std::string& name, TRect bounds)
{
    auto* control = new TControl(parent);
    control->SetName(name);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

std::string NameOf(const TControl* control)
{
    return control ? control->Name() : "(none)";
}

// Records its own destruction, to see who deletes whom and in which order.
class TDestroyProbe : public TControl {
public:
    TDestroyProbe(TControl* parent, std::string name, std::vector<std::string>& log)
        : TControl(parent), Log(log)
    {
        SetName(std::move(name));
    }
    ~TDestroyProbe() override { Log.push_back(Name()); }

private:
    std::vector<std::string>& Log;
};

// A scene with overlaps, a child sticking out of its parent, a hidden cover, a disabled
// control and a windowed control below a later windowless one. Root coordinates:
//   A 10..110 square, its child C at 30..60, its child Out at x 5..25, y 60..70
//   B 50..150 square (after A), its hidden child Cover over all of B
//   E disabled at 160..190 x, 10..40 y
//   W windowed at x 0..60, y 150..190; D windowless after it at x 20..80, same y
class ControlHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Root.SetName("root");
        Root.SetBounds(0, 0, 200, 200);
        A = Make(&Root, "A", {10, 10, 110, 110});
        Make(A, "C", {20, 20, 50, 50});
        Make(A, "Out", {-5, 50, 15, 60});
        B = Make(&Root, "B", {50, 50, 150, 150});
        Make(B, "Cover", {0, 0, 100, 100})->Hide();
        Make(&Root, "E", {160, 10, 190, 40})->SetEnabled(false);
        W = Make(&Root, "W", {0, 150, 60, 190});
        W->SetWindowed(true);
        D = Make(&Root, "D", {20, 150, 80, 190});
    }

    struct TCase {
        TPoint At;
        const char* Expected;
    };

    void Expect(const std::vector<TCase>& cases, bool allowDisabled = false)
    {
        for (const TCase& c : cases)
            EXPECT_EQ(NameOf(Root.ControlAt(c.At, allowDisabled)), c.Expected)
                << "at " << c.At.x << "," << c.At.y;
    }

    TControlRoot Root;
    TControl* A = nullptr;
    TControl* B = nullptr;
    TControl* W = nullptr;
    TControl* D = nullptr;
};

TEST_F(ControlHitTest, TopmostShowingControlUnderThePoint)
{
    Expect({
        {{15, 15}, "A"},
        {{35, 35}, "C"},       // child over parent
        {{55, 55}, "B"},       // later sibling over the earlier one and its children
        {{120, 120}, "B"},     // hidden cover does not take the point
        {{12, 65}, "Out"},     // the part of a child inside its parent
        {{7, 65}, "root"},     // the part outside its parent is clipped away
        {{170, 20}, "root"},   // disabled: the mouse falls through
        {{30, 160}, "W"},      // windowed above a later windowless sibling
        {{70, 160}, "D"},
        {{5, 5}, "root"},
        {{199, 199}, "root"},  // right and bottom edges are exclusive
        {{200, 100}, "(none)"},
        {{-1, 0}, "(none)"},
    });
    Expect({{{170, 20}, "E"}}, true);
}

TEST_F(ControlHitTest, ZOrderChangesMoveTheTopmost)
{
    A->BringToFront();
    Expect({{{55, 55}, "C"}, {{70, 70}, "A"}, {{120, 120}, "B"}});
    A->SendToBack();
    Expect({{{55, 55}, "B"}, {{35, 35}, "C"}});
    D->BringToFront();
    Expect({{{30, 160}, "W"}});  // still below the windowed one
    W->SetWindowed(false);
    Expect({{{30, 160}, "D"}});
    D->SendToBack();
    Expect({{{30, 160}, "W"}});
    B->Hide();
    Expect({{{120, 120}, "root"}, {{55, 55}, "C"}});
    A->Hide();  // a hidden parent hides its children
    Expect({{{35, 35}, "root"}});
}

TEST(ControlHitTestSize, NegativeAndZeroSizesCoverNothing)
{
    TControlRoot root;
    root.SetName("root");
    root.SetBounds(0, 0, 100, 100);
    TControl* wire = Make(&root, "wire", {10, 10, 40, 15});
    wire->SetWidth(-20);  // a wire being stretched passes through a negative width
    EXPECT_EQ(wire->Width(), -20);
    EXPECT_EQ(NameOf(root.ControlAt({12, 12})), "root");
    EXPECT_EQ(NameOf(root.ControlAt({0, 12})), "root");
    wire->SetBounds(10, 10, 0, 5);
    EXPECT_EQ(NameOf(root.ControlAt({10, 12})), "root");
}

TEST(ControlCoordinates, ConversionsThroughTwoLevels)
{
    TControlRoot root;
    TControl* p = Make(&root, "P", Bounds(100, 50, 300, 300));
    TControl* q = Make(p, "Q", Bounds(7, 9, 100, 100));
    TControl* r = Make(q, "R", Bounds(3, 4, 20, 20));
    TControl stranger;

    struct TCase {
        TPoint Client;
        const TControl* Ancestor;
        TPoint Expected;
    };
    // Hand sums of the offsets: R (3,4) in Q (7,9) in P (100,50).
    const TCase cases[] = {
        {{1, 2}, nullptr, {4, 6}},
        {{1, 2}, q, {4, 6}},
        {{1, 2}, p, {11, 15}},
        {{1, 2}, &root, {111, 65}},
        {{-3, -4}, q, {0, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(r->ClientToParent(c.Client, c.Ancestor), c.Expected);
        EXPECT_EQ(r->ParentToClient(c.Expected, c.Ancestor), c.Client);
    }
    EXPECT_EQ(r->ClientToRoot({1, 2}), (TPoint{111, 65}));
    EXPECT_EQ(r->RootToClient({111, 65}), (TPoint{1, 2}));
    EXPECT_EQ(root.ClientToRoot({5, 6}), (TPoint{5, 6}));  // the root's own place is not added

    EXPECT_THROW(r->ClientToParent({0, 0}, &stranger), EAssertionFailed);
    EXPECT_THROW(r->ClientToParent({0, 0}, r), EAssertionFailed);  // not its own ancestor
    EXPECT_THROW(stranger.ClientToParent({0, 0}), EAssertionFailed);
}

TEST(ControlOwnership, ParentDeletesChildrenTopmostFirstAndADeletedChildLeaves)
{
    std::vector<std::string> log;
    auto* parent = new TDestroyProbe(nullptr, "parent", log);
    new TDestroyProbe(parent, "c1", log);
    auto* c2 = new TDestroyProbe(parent, "c2", log);
    new TDestroyProbe(c2, "c2a", log);
    new TDestroyProbe(parent, "c3", log);
    auto* c4 = new TDestroyProbe(parent, "c4", log);

    delete c4;
    ASSERT_EQ(parent->ControlCount(), 3);
    EXPECT_EQ(parent->Controls(2)->Name(), "c3");

    parent->RemoveControl(c2);  // ownership back to us
    EXPECT_EQ(c2->Parent(), nullptr);
    EXPECT_EQ(parent->ControlCount(), 2);

    // The kind's own destructor runs before the children go, as an element's does.
    delete parent;
    EXPECT_EQ(log, (std::vector<std::string>{"c4", "parent", "c3", "c1"}));
    log.clear();
    delete c2;
    EXPECT_EQ(log, (std::vector<std::string>{"c2", "c2a"}));
}

// A broken condition of the tree reaches the user as the run's or the command's message.
TEST(ControlOwnership, RefusedOperationsAreReportedInRussian)
{
    TControlRoot root;
    TControlRoot other;
    TControl* a = Make(&root, "a", Bounds(0, 0, 10, 10));
    TControl* child = Make(a, "child", Bounds(0, 0, 5, 5));
    TControl stray;
    struct Case {
        std::function<void()> Action;
        const char* Text;
    };
    const Case cases[] = {
        {[&] { root.SetParent(&other); }, "Нарушено внутреннее условие: у корня дерева элементов управления нет родителя"},
        {[&] { a->SetParent(child); },
         "Нарушено внутреннее условие: элемент управления не кладётся на себя или на элемент под собой"},
        {[&] { child->ClientToParent({0, 0}, &stray); },
         "Нарушено внутреннее условие: элемент управления лежит на указанном предке"},
        {[&] { stray.DeleteLater(); },
         "Нарушено внутреннее условие: элемент управления, удаляемый позже, лежит на корне дерева"},
        {[&] { root.SetCaptureControl(&stray); },
         "Нарушено внутреннее условие: захваченный элемент управления лежит на корне дерева"},
        {[&] { root.DeleteLater(&root); },
         "Нарушено внутреннее условие: элемент управления, удаляемый позже, лежит под корнем дерева"},
    };
    for (const Case& c : cases) {
        try {
            c.Action();
            ADD_FAILURE() << c.Text;
        } catch (const EAssertionFailed& e) {
            EXPECT_STREQ(e.what(), c.Text);
        }
    }
}

TEST(ControlOwnership, MovingBetweenParentsAndRefusedCycles)
{
    TControlRoot root;
    TControl* a = Make(&root, "a", Bounds(0, 0, 10, 10));
    TControl* b = Make(&root, "b", Bounds(0, 0, 10, 10));
    TControl* child = Make(a, "child", Bounds(0, 0, 5, 5));
    Make(b, "first", Bounds(0, 0, 5, 5));

    child->SetParent(b);
    EXPECT_EQ(a->ControlCount(), 0);
    ASSERT_EQ(b->ControlCount(), 2);
    EXPECT_EQ(b->Controls(1), child);  // arrives on top
    EXPECT_EQ(child->Root(), &root);

    EXPECT_THROW(b->SetParent(child), EAssertionFailed);
    EXPECT_THROW(b->SetParent(b), EAssertionFailed);
    EXPECT_THROW(a->RemoveControl(child), EAssertionFailed);
    TControlRoot other;
    EXPECT_THROW(root.SetParent(&other), EAssertionFailed);
    EXPECT_EQ(b->Parent(), &root);
}

class ControlInvalidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Root.SetBounds(0, 0, 500, 500);
        Root.OnInvalidate = [this](const TRect& r) { Rects.push_back(r); };
        Panel = Make(&Root, "panel", Bounds(100, 100, 50, 50));
        Child = Make(Panel, "child", Bounds(10, 20, 30, 40));
        Rects.clear();
    }

    TControlRoot Root;
    TControl* Panel = nullptr;
    TControl* Child = nullptr;
    std::vector<TRect> Rects;
};

TEST_F(ControlInvalidation, RectanglesInRootCoordinatesClippedByAncestors)
{
    Child->Invalidate();
    // child at root (110, 120) size 30 x 40, cut by the panel's bottom at 150
    EXPECT_EQ(Rects, (std::vector<TRect>{{110, 120, 140, 150}}));

    Rects.clear();
    Child->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(Rects, (std::vector<TRect>{{110, 120, 140, 150}, {100, 100, 110, 110}}));

    Rects.clear();
    Child->SetBounds(0, 0, 10, 10);  // no change, no repaint
    Child->SetLeft(60);              // wholly outside the panel
    EXPECT_EQ(Rects, (std::vector<TRect>{{100, 100, 110, 110}}));
}

TEST_F(ControlInvalidation, HiddenAndDetachedControlsAskForNothing)
{
    Panel->Hide();
    EXPECT_EQ(Rects, (std::vector<TRect>{{100, 100, 150, 150}}));  // where it was
    Rects.clear();
    Child->Invalidate();
    Child->SetTop(0);
    EXPECT_TRUE(Rects.empty());

    Panel->Show();
    Rects.clear();
    Root.RemoveControl(Panel);
    EXPECT_EQ(Rects, (std::vector<TRect>{{100, 100, 150, 150}}));
    Rects.clear();
    Child->Invalidate();
    EXPECT_TRUE(Rects.empty());
    delete Panel;
    EXPECT_TRUE(Rects.empty());
}

TEST_F(ControlInvalidation, DeletingAndRestackingRepaintThePlace)
{
    Child->BringToFront();
    Child->SendToBack();
    delete Child;
    EXPECT_EQ(Rects, (std::vector<TRect>(3, TRect{110, 120, 140, 150})));
}

// Writes its name where it paints; the records then show order, origin and clip.
void PaintName(TControl* control)
{
    control->OnPaint = [](TControl* sender, TCanvas& canvas) {
        canvas.TextOut(0, 0, sender->Name());
    };
}

struct TPainted {
    std::string Name;
    TPoint Origin;
    TRect Clip;
    friend bool operator==(const TPainted&, const TPainted&) = default;
};

std::vector<TPainted> Painted(const TRecordingCanvas& canvas)
{
    std::vector<TPainted> result;
    for (const TCanvasRecord& r : canvas.Only(TCanvasOp::TextOut))
        result.push_back({r.Text, r.Origin, r.Clip});
    return result;
}

TEST(ControlPainting, ParentThenChildrenInZOrderEachAtItsOrigin)
{
    TControlRoot root;
    root.SetName("root");
    root.SetBounds(0, 0, 300, 300);
    TControl* element = Make(&root, "element", Bounds(100, 50, 40, 30));
    element->SetWindowed(true);
    Make(element, "pin", Bounds(30, 10, 12, 12));  // sticks out on the right
    Make(&root, "wire", Bounds(90, 60, 100, 5));   // later, but below the windowed element
    Make(&root, "hidden", Bounds(0, 0, 10, 10))->Hide();
    Make(&root, "far", Bounds(250, 250, 10, 10));
    for (TControl* c : {static_cast<TControl*>(&root), element, element->Controls(0),
                        root.Controls(1), root.Controls(2), root.Controls(3)})
        PaintName(c);

    TRecordingCanvas canvas;
    canvas.SetClipRect({0, 0, 200, 200});  // leaves "far" out
    root.PaintTree(canvas);

    EXPECT_EQ(Painted(canvas), (std::vector<TPainted>{
                                   {"root", {0, 0}, {0, 0, 200, 200}},
                                   {"wire", {90, 60}, {90, 60, 190, 65}},
                                   {"element", {100, 50}, {100, 50, 140, 80}},
                                   {"pin", {130, 60}, {130, 60, 140, 72}},
                               }));
    EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 200, 200}));
}

TEST(ControlPainting, RootFillsItsColourAndControlsKeepTheirOwnTools)
{
    TControlRoot root;
    root.SetBounds(0, 0, 50, 40);
    root.SetColor(clWhite);
    TControl* wire = Make(&root, "wire", Bounds(0, 0, 10, 10));
    TControl* other = Make(&root, "other", Bounds(0, 0, 10, 10));
    wire->Pen().Color = clBlue;
    std::vector<TColor> seen;
    wire->OnPaint = [&](TControl*, TCanvas& canvas) {
        seen.push_back(canvas.Pen.Color);
        canvas.Pen.Color = clRed;  // stays the wire's pen, as a selected wire's red does
        canvas.MoveOrigin(1000, 1000);  // must not leak to the next control
        canvas.LineTo(5, 5);
    };
    other->OnPaint = [&](TControl*, TCanvas& canvas) {
        seen.push_back(canvas.Pen.Color);
        canvas.LineTo(1, 1);
    };

    TRecordingCanvas canvas;
    canvas.Pen.Color = clLime;
    root.PaintTree(canvas);
    root.PaintTree(canvas);

    EXPECT_EQ(seen, (std::vector<TColor>{clBlue, clBlack, clRed, clBlack}));
    EXPECT_EQ(wire->Pen().Color, clRed);
    EXPECT_EQ(canvas.Pen.Color, clLime);
    const auto fills = canvas.Only(TCanvasOp::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].Box(), (TRect{0, 0, 50, 40}));
    EXPECT_EQ(fills[0].Brush.Color, clWhite);
    const auto lines = canvas.Only(TCanvasOp::LineTo);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].Origin, (TPoint{0, 0}));  // the other control's first line
    EXPECT_EQ(lines[2].Points[0], (TPoint{5, 5}));  // the pen position stays the wire's too
}

TEST(ControlPainting, DirectDrawingUsesTheControlsPlaceAndTools)
{
    TControlRoot root;
    root.SetBounds(0, 0, 1000, 1000);
    TControl* box = Make(&root, "box", Bounds(100, 100, 500, 500));
    TControl* paintBox = Make(box, "paintBox", Bounds(-50, 20, 1000, 1000));

    paintBox->PaintDirect([](TCanvas& c) { c.LineTo(1, 1); });  // no host: nothing, no crash

    TRecordingCanvas screen;
    root.OnDirectPaint = [&](const std::function<void(TCanvas&)>& draw) { draw(screen); };
    paintBox->Pen().Mode = pmXor;
    paintBox->Pen().Color = clWhite;
    paintBox->PaintDirect([](TCanvas& c) {
        c.MoveTo(99, 50);
        c.LineTo(128, 50);
    });
    paintBox->PaintDirect([](TCanvas& c) { c.LineTo(128, 90); });  // continues from 128, 50

    const auto lines = screen.Only(TCanvasOp::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Pen.Mode, pmXor);
    EXPECT_EQ(lines[0].Pen.Color, clWhite);
    EXPECT_EQ(lines[0].Device(0), (TPoint{149, 170}));  // 99 - 50 + 100, 50 + 20 + 100
    EXPECT_EQ(lines[0].Clip, (TRect{100, 120, 600, 600}));  // cut to the box
    EXPECT_EQ(lines[1].Points, (std::vector<TPoint>{{128, 50}, {128, 90}}));
    EXPECT_EQ(screen.Origin(), (TPoint{0, 0}));

    box->Hide();
    screen.Clear();
    paintBox->PaintDirect([](TCanvas& c) { c.LineTo(1, 1); });
    EXPECT_TRUE(screen.Records.empty());
}

}  // namespace
