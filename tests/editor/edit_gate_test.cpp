#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "blocks/Ttfparams.h"
#include "blocks/Ttransferfunction.h"
#include "circuit/Tresistor.h"
#include "editor/TFileCommands.h"
#include "editor/TMainWindowLogic.h"
#include "editor/TSchemeFile.h"
#include "PaletteKinds.h"
#include "SchemeBuilder.h"
#include "TTempFolder.h"
#include "TTestLoop.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"
#include "simulation/TSimThread.h"
#include "simulation/TSimulator.h"

namespace {

// A small scheme of every sort of part: two resistors joined by a straight wire, a chain of
// three wires drawn from a terminal into the open, a step feeding a summator's second input
// and a transfer function; the first resistor is selected.
class TGateScheme {
public:
    TGateScheme() : Scope(Messages)
    {
        Scheme.Area().SetBounds(0, 0, 10000, 10000);
        Scheme.Area().OnDirectPaint = [](const std::function<void(TCanvas&)>&) {};
        Scheme.Simulator().T = 0.01;
        R1 = static_cast<TResistor*>(Put("TResistor", 100, 100));
        R2 = static_cast<TResistor*>(Put("TResistor", 300, 100));
        ConnectTerminals(R1->Connector2, R2->Connector1);
        const TPoint out = R2->Connector2->GetLink();
        DrawnChain = TElectricLine::CreateChain(Scheme, out, {out.x + 100, out.y + 60}, &Chain);
        R2->Connector2->ConnectTo(Chain.front());
        Step = Put("TStep", 100, 300);
        Summator = Put("TSummingJunction", 300, 300);
        Tf = static_cast<TTransferFunction*>(Put("TTransferFunction", 500, 300));
        LinkPins(Step->InfoOutputs.First(), Summator->InfoInputs.Last());
        R1->SetSelected(true);
        Scheme.Dialogs.Set<TTFParams>([](TTFParams& params) {
            params.Edits[TTFParams::tfFactor] = "2";
            return params.Accept();
        });
        Scheme.Modified = 0;
    }
    ~TGateScheme()
    {
        EndRun();
    }

    TBaseElement* Put(const char* className, int left, int top)
    {
        TBaseElement* e = Logic.CreateElement(className);
        e->SetBounds(left, top, e->Width(), e->Height());
        return e;
    }

    // A run that has done its work but whose end the GUI thread has not taken yet: it still
    // exists, as while it waits for the viewer.
    void StartRun()
    {
        ASSERT_TRUE(Logic.Run.Start()) << (Messages.Count() ? Messages.Messages[0].Text : "");
        // The worker marks itself finished just before it posts its end: wait for the post.
        while (!Logic.Run.Thread()->Finished() || Loop.Pending() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(Logic.Run.RunExists());
    }
    void EndRun()
    {
        while (Loop.RunOne(std::chrono::milliseconds(0))) {
        }
    }

    void Press(TPoint p, TMouseButton button = mbLeft, TShiftState shift = {})
    {
        Scheme.Area().DispatchMouseDown(button, shift | ssLeft, p.x, p.y);
    }
    void Drag(TPoint from, TPoint to, TShiftState shift = {})
    {
        TControlRoot& area = Scheme.Area();
        area.DispatchMouseDown(mbLeft, shift | ssLeft, from.x, from.y);
        if (to != from)
            area.DispatchMouseMove(shift | ssLeft, to.x, to.y);
        area.DispatchMouseUp(mbLeft, shift, to.x, to.y);
    }
    static TPoint Centre(const TControl* c)
    {
        const TRect r = c->BoundsRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    // What a scheme file would hold, with the selection and the nets besides.
    std::string Snapshot()
    {
        TStringList lines;
        for (TElectricLine* line : Scheme.Lines) {
            line->SaveLine(lines);
            line->SaveConnections(lines);
            lines.Add(std::to_string(line->Selected) + " net " + std::to_string(Scheme.Nodes.IndexOf(line->Node)));
        }
        for (TBaseElement* element : Scheme.Elements) {
            element->SaveToStrings(lines);
            element->SaveLinks(lines);
            lines.Add(std::to_string(element->Selected) + " pins " + std::to_string(element->InfoInputs.Count()) + "/" +
                      std::to_string(element->InfoOutputs.Count()));
        }
        lines.Add("cursor " + std::to_string(static_cast<int>(Scheme.Area().ScreenCursor())));
        return lines.Text();
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    // Runs write their files into the current directory.
    TTempFolder Folder{TTempFolder::Current};
    TScheme Scheme{PaletteKinds()};
    TTestLoop Loop;
    TMainWindowLogic Logic{Scheme, [this](TRunController::TCall c) { Loop.Post(std::move(c)); }};
    // The scheme is modified only where the rows say so: no save question is asked.
    TFileCommands Files{Logic, [](bool) { return std::string("other.tmv"); }};
    TResistor* R1 = nullptr;
    TResistor* R2 = nullptr;
    std::vector<TElectricLine*> Chain;
    TElectricLine* DrawnChain = nullptr;
    TBaseElement* Step = nullptr;
    TBaseElement* Summator = nullptr;
    TTransferFunction* Tf = nullptr;
};

struct TGesture {
    const char* Name;
    TEditMark Mark;  // what the gesture does to Modified once the run is over
    std::function<void(TGateScheme&)> Do;
};

using S = TGateScheme;

const TGesture Gestures[] = {
    {"drag the selection", TEditMark::Set, [](S& s) { s.Drag(S::Centre(s.R1), S::Centre(s.R1) + TPoint{20, 15}); }},
    {"drag an unselected element", TEditMark::Set,
     [](S& s) { s.Drag(S::Centre(s.Step), S::Centre(s.Step) + TPoint{0, 30}); }},
    {"turn", TEditMark::Set, [](S& s) { s.Logic.RotateSelected(); }},
    {"mirror", TEditMark::Set, [](S& s) { s.Logic.FlipSelected(true); }},
    {"delete", TEditMark::Set, [](S& s) { s.Logic.DeleteSelected(); }},
    {"add a pin", TEditMark::Set,
     [](S& s) {
         s.Logic.EnterPinMode(true);
         const TRect r = s.Summator->BoundsRect();
         const TPoint inputHalf{r.Left + 3, (r.Top + r.Bottom) / 2 - 8};
         s.Drag(inputHalf, inputHalf);
     }},
    {"remove a pin", TEditMark::Set,
     [](S& s) {
         s.Logic.EnterPinMode(false);
         const TPoint pin = s.Summator->InfoInputs.First()->CentreInScheme();
         s.Drag(pin, pin);
     }},
    {"draw a wire", TEditMark::Set,
     [](S& s) {
         const TPoint from = s.R1->Connector1->GetLink();
         s.Drag(from, from + TPoint{-60, 40});
     }},
    {"stretch a wire", TEditMark::Set,
     [](S& s) {
         const TPoint middle = S::Centre(s.Chain[1]);
         s.Drag(middle, middle + TPoint{12, 0});
     }},
    {"link pins", TEditMark::Set,
     [](S& s) { s.Drag(s.Step->InfoOutputs.First()->CentreInScheme(), s.Tf->InfoInputs.First()->CentreInScheme()); }},
    {"parameter dialog OK", TEditMark::Set,
     [](S& s) {
         const TPoint p = S::Centre(s.Tf);
         s.Press(p, mbRight);
         s.Scheme.Area().DispatchMouseUp(mbRight, {}, p.x, p.y);
     }},
    {"unlink an input", TEditMark::Set,
     [](S& s) {
         const TPoint in = s.Summator->InfoInputs.Last()->CentreInScheme();
         s.Drag(in, in + TPoint{0, 300});
     }},
    {"shift-click", TEditMark::Keep, [](S& s) { s.Drag(S::Centre(s.R2), S::Centre(s.R2), ssShift); }},
    {"band", TEditMark::Keep, [](S& s) { s.Drag({90, 290}, {700, 400}); }},
    {"place from the palette", TEditMark::Set,
     [](S& s) {
         s.Logic.PaletteItemClick("TCapacitor", {700, 100});
         s.Scheme.Area().DispatchMouseUp(mbLeft, {}, 700, 100);
     }},
    {"new", TEditMark::Clear,
     [](S& s) {
         s.Messages.Answers.push_back(IDNO);
         s.Files.New();
     }},
    {"open", TEditMark::Clear,
     [](S& s) {
         TScheme other(s.Scheme.Kinds);
         TMainWindowLogic otherLogic(other, [](TRunController::TCall) {});
         otherLogic.CreateElement("TCapacitor");
         ASSERT_TRUE(SaveScheme(other, "other.tmv"));
         s.Messages.Answers.push_back(IDNO);
         s.Files.Open();
     }},
};

int ModifiedBefore(TEditMark mark) { return mark == TEditMark::Clear ? 1 : 0; }

TEST(EditGateTest, DuringARunNoGestureOrCommandChangesTheScheme)
{
    for (const TGesture& g : Gestures) {
        SCOPED_TRACE(g.Name);
        TGateScheme t;
        t.StartRun();
        t.Scheme.Modified = ModifiedBefore(g.Mark);
        const std::string before = t.Snapshot();
        g.Do(t);
        EXPECT_EQ(t.Snapshot(), before);
        EXPECT_EQ(t.Scheme.Modified, ModifiedBefore(g.Mark));
        EXPECT_EQ(t.Scheme.Area().CaptureControl(), nullptr);
        EXPECT_EQ(t.Messages.Count(), 0);
    }
}

TEST(EditGateTest, AfterTheRunEveryGestureAndCommandChangesTheSchemeAndMarksItAsTheRulesSay)
{
    for (const TGesture& g : Gestures) {
        SCOPED_TRACE(g.Name);
        TGateScheme t;
        t.StartRun();
        t.EndRun();
        ASSERT_FALSE(t.Logic.Run.RunExists());
        t.Scheme.Modified = ModifiedBefore(g.Mark);
        const std::string before = t.Snapshot();
        g.Do(t);
        EXPECT_NE(t.Snapshot(), before);
        EXPECT_EQ(t.Scheme.Modified, g.Mark == TEditMark::Set ? 1 : 0);
    }
}

// What the file holds is the same after these gestures, and closing may go without a question.
TEST(EditGateTest, AGestureThatChangesNothingLeavesTheSchemeUnmodified)
{
    const TGesture unchanged[] = {
        {"press and release on a terminal", TEditMark::Keep,
         [](S& s) { s.Drag(s.R1->Connector1->GetLink(), s.R1->Connector1->GetLink()); }},
        {"press an input without a link", TEditMark::Keep,
         [](S& s) {
             const TPoint in = s.Tf->InfoInputs.First()->CentreInScheme();
             s.Drag(in, in + TPoint{0, 300});
         }},
        {"drag an element against the left edge", TEditMark::Keep,
         [](S& s) { s.Drag(S::Centre(s.Step), S::Centre(s.Step) + TPoint{-200, 0}); }},
        {"relink an input to its own source", TEditMark::Keep,
         [](S& s) {
             s.Drag(s.Step->InfoOutputs.First()->CentreInScheme(), s.Summator->InfoInputs.Last()->CentreInScheme());
         }},
        {"a transfer function's dialog OK without a change", TEditMark::Keep,
         [](S& s) {
             s.Scheme.Dialogs.Set<TTFParams>([](TTFParams& params) { return params.Accept(); });
             const TPoint p = S::Centre(s.Tf);
             s.Press(p, mbRight);
             s.Scheme.Area().DispatchMouseUp(mbRight, {}, p.x, p.y);
         }},
        {"a click on a wire", TEditMark::Keep, [](S& s) { s.Drag(S::Centre(s.Chain[1]), S::Centre(s.Chain[1])); }},
    };
    for (const TGesture& g : unchanged) {
        SCOPED_TRACE(g.Name);
        TGateScheme t;
        TStringList before;
        SaveSchemeToStrings(t.Scheme, before);
        g.Do(t);
        TStringList after;
        SaveSchemeToStrings(t.Scheme, after);
        EXPECT_EQ(after.Lines, before.Lines);
        EXPECT_EQ(t.Scheme.Modified, 0);
    }
}

TEST(EditGateTest, TheGateRepaintsOnceAfterNestedChangesAndKeepsTheMarkOfAChangeThatThrows)
{
    TScheme Scheme;
    int repaints = 0;
    Scheme.Gate.OnRepaint = [&] { ++repaints; };
    Scheme.Gate.Edit(TEditMark::Keep, [&] {
        Scheme.Gate.Edit(TEditMark::Keep, [] {});
        EXPECT_EQ(repaints, 0);
    });
    EXPECT_EQ(repaints, 1);
    EXPECT_THROW(Scheme.Gate.Edit(TEditMark::Set, [] { throw std::runtime_error("bad"); }), std::runtime_error);
    EXPECT_EQ(Scheme.Modified, 1);
    EXPECT_EQ(repaints, 2);
    Scheme.Gate.OnRepaint = nullptr;
}

} // namespace
