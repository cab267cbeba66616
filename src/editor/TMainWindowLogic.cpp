#include "editor/TMainWindowLogic.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "editor/TStatusTexts.h"
#include "framework/TBaseElement.h"
#include "framework/TElectricLine.h"
#include "framework/TElementParams.h"
#include "framework/TScheme.h"
#include "platform/Check.h"
#include "platform/Messages.h"
#include "platform/TControl.h"
#include "simulation/TSimThread.h"
#include "simulation/TSimulator.h"

namespace {

std::unique_ptr<TWorkerThread> PrepareRun(TScheme& scheme)
{
    const std::string reason = scheme.CheckBeforeRun();
    if (!reason.empty())
        throw ERefusal(reason);
    return std::make_unique<TSimThread>(scheme.Simulator());
}

bool Overlap(const TRect& a, const TRect& b)
{
    return std::min(a.Right, b.Right) - std::max(a.Left, b.Left) > 0 &&
           std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top) > 0;
}

} // namespace

TMainWindowLogic::TMainWindowLogic(TScheme& scheme, TRunController::TPoster post)
    : Scheme(scheme), Run(std::move(post), [&scheme] { return PrepareRun(scheme); })
{
    Scheme.View = this;
    TControlRoot& area = Scheme.Area();
    area.OnShowHint = [this](THintInfo& info) { ShowNodeHint(info); };
    area.OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) { AreaMouseDown(b, s, x, y); };
    area.OnMouseMove = [this](TControl*, TShiftState s, int x, int y) { AreaMouseMove(s, x, y); };
    area.OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, int x, int y) { AreaMouseUp(b, s, x, y); };
    Run.OnStateChanged = [this] { RunStateChanged(); };
    Scheme.Gate.RunExists = [this] { return Run.RunExists(); };
}

TMainWindowLogic::~TMainWindowLogic()
{
    Run.OnStateChanged = nullptr;
    Run.Close();
    Scheme.Gate.RunExists = nullptr;
    TControlRoot& area = Scheme.Area();
    area.OnShowHint = nullptr;
    area.OnMouseDown = nullptr;
    area.OnMouseMove = nullptr;
    area.OnMouseUp = nullptr;
    if (Scheme.View == this)
        Scheme.View = nullptr;
}

TWindowState TMainWindowLogic::State() const
{
    return {Run.State(), SaveEnabled, !Scheme.SelectedElements.Empty()};
}

bool TMainWindowLogic::Locked() const { return !Scheme.Gate.Open(); }

void TMainWindowLogic::CommandsChanged()
{
    if (OnCommandsChanged)
        OnCommandsChanged();
}

void TMainWindowLogic::RunStateChanged()
{
    if (Locked()) {
        TControlRoot& area = Scheme.Area();
        area.SetCaptureControl(nullptr);
        area.SetScreenCursor(crDefault);
        Banding = false;
        BandShown = false;
    }
    CommandsChanged();
}

TBaseElement* TMainWindowLogic::CreateElement(std::string_view className)
{
    TBaseElement* element = nullptr;
    Scheme.Gate.Edit(TEditMark::Set, [&] { element = CreateNamedElement(Scheme, className, Scheme.Kinds); });
    return element;
}

TBaseElement* TMainWindowLogic::PaletteItemClick(std::string_view className, TPoint cursor)
{
    TBaseElement* element = nullptr;
    Scheme.Gate.Edit(TEditMark::Set, [&] {
        element = CreateElement(className);
        if (!element)
            return;
        const int width = element->Width();
        const int height = element->Height();
        const TPlacement place = PaletteDropPlacement(cursor.x, cursor.y, width, height);
        element->SetBounds(place.Left, place.Top, width, height);
        element->BeginElementDrag(width / 2, height / 2);
    });
    return element;
}

void TMainWindowLogic::ShowNodeHint(THintInfo& info) const
{
    const TControl* control = info.HintControl;
    if (!control || typeid(*control) != typeid(TElectricLine))
        return;
    const auto* wire = static_cast<const TElectricLine*>(control);
    const int node = wire->Node ? Scheme.Nodes.IndexOf(wire->Node) : -1;
    TSimulator& sim = Scheme.Simulator();
    info.HintStr = NodeHintText(node, sim.Counts().nn, [&sim](int n) { return sim.PublishedNodePotential(n); });
}

bool TMainWindowLogic::ReplaceScheme(const std::function<void()>& load)
{
    const bool replaced = Scheme.Gate.Edit(TEditMark::Clear, [&] {
        Scheme.ClearSelection();
        Scheme.Clear();
        if (load)
            load();
    });
    CommandsChanged();
    return replaced;
}

void TMainWindowLogic::DeleteSelected()
{
    if (!Scheme.Gate.Edit(TEditMark::Set, [this] {
            Scheme.DeleteSelectedLines();
            while (!Scheme.SelectedElements.Empty())
                Scheme.DestroyElement(Scheme.SelectedElements.Last());
        }))
        return;
    CommandsChanged();
}

void TMainWindowLogic::EnterPinMode(bool add)
{
    Scheme.Gate.Edit(TEditMark::Set, [&] {
        Scheme.Area().SetScreenCursor(crCross);
        FAddPinMode = add;
    });
}

void TMainWindowLogic::ChangeSelected(const std::function<void(TBaseElement&)>& change)
{
    Scheme.Gate.Edit(TEditMark::Set, [&] {
        Scheme.KeepWiresOnTerminals([&] {
            for (TBaseElement* element : std::vector<TBaseElement*>(Scheme.SelectedElements.begin(), Scheme.SelectedElements.end()))
                change(*element);
        });
    });
}

void TMainWindowLogic::RotateSelected()
{
    ChangeSelected([](TBaseElement& element) { element.SetAngle(element.Angle() + 90); });
}

void TMainWindowLogic::FlipSelected(bool leftRight)
{
    ChangeSelected([leftRight](TBaseElement& element) {
        if (leftRight)
            element.SetXFlip(!element.XFlip());
        else
            element.SetYFlip(!element.YFlip());
    });
}

void TMainWindowLogic::Refresh()
{
    Scheme.Area().Invalidate();
}

void TMainWindowLogic::DrawFocus(TPoint a, TPoint b)
{
    // Drawn by inversion: the same rectangle twice leaves the screen as it was.
    const TRect r = TRect{a.x, a.y, b.x, b.y}.Normalized();
    Scheme.Area().PaintDirect([&r](TCanvas& canvas) { canvas.DrawFocusRect(r); });
}

void TMainWindowLogic::AreaMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TControlRoot& area = Scheme.Area();
    if (area.ScreenCursor() == crCross)
        area.SetScreenCursor(crDefault);
    if (button != mbLeft || shift.Contains(ssShift))
        return;
    Scheme.Gate.Edit(TEditMark::Keep, [&] {
        Scheme.ClearSelection();
        BandStart = {x, y};
        BandEnd = {x + 1, y + 1};
        Banding = true;
        BandShown = false;
    });
}

void TMainWindowLogic::AreaMouseMove(TShiftState, int x, int y)
{
    if (!Banding)
        return;
    // Only a band that is on the screen is erased: inverting one that never was drawn
    // would leave it behind.
    if (BandShown)
        DrawFocus(BandStart, BandEnd);
    DrawFocus(BandStart, {x, y});
    BandShown = true;
    BandEnd = {x, y};
}

void TMainWindowLogic::AreaMouseUp(TMouseButton button, TShiftState, int x, int y)
{
    if (button != mbLeft || !Banding)
        return;
    if (BandShown)
        DrawFocus(BandStart, BandEnd);
    BandShown = false;
    Banding = false;
    BandEnd = {x, y};
    SelectInBand();
}

void TMainWindowLogic::SelectInBand()
{
    Scheme.Gate.Edit(TEditMark::Keep, [this] { SelectBand(); });
}

void TMainWindowLogic::SelectBand()
{
    Scheme.ClearSelection();
    // A band dragged leftwards or upwards selects as well as one dragged the usual way.
    const TRect band = TRect{BandStart.x, BandStart.y, BandEnd.x, BandEnd.y}.Normalized();
    for (TBaseElement* element : std::vector<TBaseElement*>(Scheme.Elements.begin(), Scheme.Elements.end()))
        if (Overlap(element->BoundsRect(), band))
            element->SetSelected(true);
    for (TElectricLine* line : std::vector<TElectricLine*>(Scheme.Lines.begin(), Scheme.Lines.end()))
        if (Overlap(line->BoundsRect(), band))
            line->Select();
}

void TMainWindowLogic::DrawWirePreview(TColor color, TPenMode mode, TPoint from, TPoint to)
{
    const int m = from.x - 1 + (to.x - from.x - 1) / 2;
    Scheme.Area().PaintDirect([&](TCanvas& canvas) {
        canvas.Pen.Color = color;
        canvas.Pen.Mode = mode;
        canvas.MoveTo(from.x - 1, from.y);
        canvas.LineTo(m, from.y);
        canvas.LineTo(m, to.y);
        canvas.LineTo(to.x, to.y);
    });
}

void TMainWindowLogic::TrackSignalLine(bool show, TPoint point)
{
    if (LinkShown)
        DrawWirePreview(clWhite, pmXor, LinkStart, LinkEnd);
    else {
        LinkStart = point;
        LinkShown = true;
    }
    if (show) {
        LinkEnd = point;
        DrawWirePreview(clWhite, pmXor, LinkStart, LinkEnd);
        return;
    }
    LinkShown = false;
}

bool TMainWindowLogic::AddPinMode() const { return FAddPinMode; }

void TMainWindowLogic::EnableRotateItems(bool) { CommandsChanged(); }

void TMainWindowLogic::EditParams(TBaseElement& element)
{
    if (!Scheme.Gate.Open())
        return;
    // An OK that changed the element counts for the save question.
    Scheme.Gate.Gesture([&] { return EditElementParams(element); });
}
