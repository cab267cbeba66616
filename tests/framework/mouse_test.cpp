#include <gtest/gtest.h>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "SchemeBuilder.h"
#include "framework/TElementImage.h"
#include "framework/TScheme.h"

namespace {

class ElementMouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        scheme.View = &view;
        a = CreateResistor(scheme, 100, 100);
        b = CreateResistor(scheme, 300, 100);
        label = Create<TTestLabel>(scheme, "TTestLabel");
        label->SetBounds(500, 100, label->Width(), label->Height());
    }
    void TearDown() override { scheme.View = nullptr; }

    TScheme scheme;
    TTestView view;
    TTestResistor* a = nullptr;
    TTestResistor* b = nullptr;
    TTestLabel* label = nullptr;
};

TEST_F(ElementMouseTest, AClickSelectsOnlyThisElementAndShiftToggles)
{
    Drag(scheme, {130, 110}, {130, 110});  // on the picture
    EXPECT_TRUE(a->Selected);
    Drag(scheme, {330, 110}, {330, 110}, ssShift);
    EXPECT_TRUE(a->Selected && b->Selected);
    Drag(scheme, {330, 110}, {330, 110}, ssShift);
    EXPECT_FALSE(b->Selected);
    Drag(scheme, {330, 110}, {330, 110});
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(scheme.SelectedElements.Count(), 1);
    EXPECT_EQ(scheme.Modified, 0);
}

TEST_F(ElementMouseTest, DraggingMovesTheElementOrTheWholeSelection)
{
    // An unselected element moves alone and keeps the grab point under the mouse; the move
    // counts for the save question as any other.
    Drag(scheme, {130, 110}, {150, 125});
    EXPECT_EQ(a->BoundsRect().TopLeft(), (TPoint{120, 115}));
    EXPECT_FALSE(a->Selected);
    EXPECT_EQ(scheme.Modified, 1);
    scheme.Modified = 0;

    a->SetSelected(true);
    b->SetSelected(true);
    Drag(scheme, {150, 125}, {160, 105});
    EXPECT_EQ(a->BoundsRect().TopLeft(), (TPoint{130, 95}));
    EXPECT_EQ(b->BoundsRect().TopLeft(), (TPoint{310, 80}));
    EXPECT_EQ(scheme.Modified, 1);
    EXPECT_TRUE(a->Selected && b->Selected);  // a drag keeps the selection
}

TEST_F(ElementMouseTest, DraggingAnElementDragsItsWires)
{
    ConnectTerminals(a->Connector2, b->Connector1);
    Drag(scheme, {130, 110}, {130, 150});
    EXPECT_EQ(WiringFaults(scheme), std::vector<std::string>{});
}

TEST_F(ElementMouseTest, TheRightButtonOpensParametersOfKindsThatHaveThem)
{
    scheme.Area().DispatchMouseDown(mbRight, {}, 130, 110);
    scheme.Area().DispatchMouseUp(mbRight, {}, 130, 110);
    EXPECT_EQ(view.EditedParams, 1);
    scheme.Area().DispatchMouseDown(mbRight, {}, 520, 110);
    scheme.Area().DispatchMouseUp(mbRight, {}, 520, 110);
    EXPECT_EQ(view.EditedParams, 1);
    EXPECT_FALSE(a->Selected);
}

TEST_F(ElementMouseTest, DestroyingAnElementDuringItsOwnDragIsSafe)
{
    scheme.Area().DispatchMouseDown(mbLeft, ssLeft, 130, 110);
    scheme.DestroyElement(a);
    scheme.Area().DispatchMouseMove(ssLeft, 150, 120);
    scheme.Area().DispatchMouseUp(mbLeft, {}, 150, 120);
    EXPECT_EQ(scheme.Elements.Count(), 2);
    EXPECT_EQ(scheme.Area().CaptureControl(), nullptr);
}

} // namespace
