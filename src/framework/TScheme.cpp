#include "framework/TScheme.h"

#include <algorithm>
#include <string>

#include "framework/FrameworkTexts.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TDynamic.h"
#include "framework/TElectricLine.h"
#include "framework/TElementKinds.h"
#include "framework/TNode.h"
#include "framework/TSchemeReading.h"
#include "framework/TSchemeView.h"
#include "platform/Messages.h"
#include "platform/TControl.h"
#include "simulation/TSchemeAssembly.h"
#include "simulation/TSimulator.h"

namespace {
constinit const TElementKinds NoKinds;
} // namespace

TScheme::TScheme() : TScheme(NoKinds) {}

TScheme::TScheme(const TElementKinds& kinds)
    : Kinds(kinds), FAssembly(std::make_unique<TSchemeAssembly>(*this)),
      FSimulator(std::make_unique<TSimulator>(*FAssembly)), FArea(std::make_unique<TControlRoot>())
{
    FArea->SetColor(clWhite);
    // The window gives the area its real extent; until then it takes the mouse anywhere a
    // scheme can reach.
    FArea->SetBounds(0, 0, 32767, 32767);
}

TScheme::~TScheme()
{
    View = nullptr;
    Clear();
    FArea.reset();
}

bool TScheme::PinMode() const
{
    return FArea->ScreenCursor() == crCross;
}

bool TScheme::AddPinMode() const
{
    return View && View->AddPinMode();
}

void TScheme::DestroyElement(TBaseElement* element)
{
    if (!element)
        return;
    if (element->Selected)
        element->SetSelected(false);
    delete element;
}

void TScheme::DestroyLine(TElectricLine* line)
{
    if (!line)
        return;
    if (line->Selected)
        line->Deselect();
    delete line;
}

void TScheme::Clear()
{
    while (!Elements.Empty())
        DestroyElement(Elements.First());
    while (!Lines.Empty())
        DestroyLine(Lines.First());
}

std::string TScheme::CheckBeforeRun() const
{
    for (TBaseElement* element : Elements) {
        std::string reason = element->CheckBeforeRun();
        if (!reason.empty())
            return reason;
    }
    // Each block's order is bounded by its own check, but the state matrix is dense over all
    // of them: many large blocks together would ask for gigabytes before the first step.
    long long states = 0;
    for (TDynamic* block : DynamicBlocks)
        states += block->GetOrder();
    if (states > MaxStates)
        return TooManyStatesText(states, MaxStates);
    return {};
}

TElectricLine* TScheme::GetLine(int i) const
{
    return i >= 0 && i < Lines.Count() ? Lines[i] : nullptr;
}

TElectricLine* TScheme::FileLine(long long n) const
{
    if (Reading)
        return n >= 0 && n < static_cast<long long>(Reading->Lines.size()) ? Reading->Lines[static_cast<std::size_t>(n)]
                                                                           : nullptr;
    return n >= 0 && n < Lines.Count() ? Lines[static_cast<int>(n)] : nullptr;
}

TBaseElement* TScheme::FileElement(long long n) const
{
    if (Reading)
        return n >= 0 && n < static_cast<long long>(Reading->Elements.size())
                   ? Reading->Elements[static_cast<std::size_t>(n)]
                   : nullptr;
    return n >= 0 && n < Elements.Count() ? Elements[static_cast<int>(n)] : nullptr;
}

void TScheme::ReportSkipped(const std::string& text, int line)
{
    if (Reading)
        Reading->Report.Add(text, line);
    else
        AppMessageBox(LineFaultText(text, line), ErrorCaptionText, MB_ICONERROR);
}

void TScheme::ClearSelection()
{
    if (SelectedElements.Empty() && SelectedLines.Empty())
        return;
    while (!SelectedElements.Empty())
        SelectedElements.Last()->SetSelected(false);
    DeselectAllLines();
}

void TScheme::DeselectAllLines()
{
    while (!SelectedLines.Empty())
        SelectedLines.First()->Deselect();
}

void TScheme::DeleteSelectedLines()
{
    while (!SelectedLines.Empty())
        DestroyLine(SelectedLines.First());
}

void TScheme::MoveSelected(int dx, int dy)
{
    Gate.Edit(TEditMark::Set, [&] {
        MoveElements(std::vector<TBaseElement*>(SelectedElements.begin(), SelectedElements.end()), dx, dy);
    });
}

void TScheme::MoveElements(const std::vector<TBaseElement*>& elements, int dx, int dy)
{
    KeepWiresOnTerminals([&] {
        for (TBaseElement* element : elements)
            element->MoveBy(dx, dy);
    });
}

namespace {

struct THold {
    TConnector* Terminal;
    TPoint Offset;  // the wire's point of the terminal less its link point
};

std::vector<THold> WireHolds(const TTypedList<TConnector>& terminals)
{
    std::vector<THold> holds;
    for (TConnector* terminal : terminals) {
        TPoint held;
        if (terminal->Line && terminal->Line->PointOf(terminal, held))
            holds.push_back({terminal, held - terminal->GetLink()});
    }
    return holds;
}

// The wires from terminal to the next terminal when they join only end to end, with no
// junction on the way: such a run is the whole of its net and can be drawn anew as a whole.
std::vector<TElectricLine*> PlainRun(TConnector* terminal, TConnector*& far)
{
    std::vector<TElectricLine*> run;
    TElectricLine* wire = terminal->Line;
    const TControl* from = terminal;
    while (wire && wire->Attachments.empty() && (wire->End1 == from || wire->End2 == from)) {
        if (std::find(run.begin(), run.end(), wire) != run.end())
            return {};
        run.push_back(wire);
        TControl* next = wire->End1 == from ? wire->End2 : wire->End1;
        if (TConnector* end = AsConnector(next)) {
            far = end->Line == wire && end != terminal ? end : nullptr;
            return far ? run : std::vector<TElectricLine*>{};
        }
        TElectricLine* line = AsLine(next);
        if (!line || (line->End1 != wire && line->End2 != wire))
            return {};
        from = wire;
        wire = line;
    }
    return {};
}

void ConnectChain(const std::vector<TElectricLine*>& chain, TConnector* terminal)
{
    const TPoint link = terminal->GetLink();
    terminal->ConnectTo(TElectricLine::FrontEndsAt(chain, link) ? chain.front() : chain.back());
}

// The terminal's wire left it: a plain run to another terminal is drawn anew between the
// two; otherwise a chain joins the point the wire held to the terminal.
void Rejoin(TScheme& scheme, TConnector* terminal)
{
    TElectricLine* wire = terminal->Line;
    TPoint held;
    if (!wire || !wire->PointOf(terminal, held))
        return;
    std::vector<TElectricLine*> chain;
    TConnector* far = nullptr;
    const std::vector<TElectricLine*> run = PlainRun(terminal, far);
    if (!run.empty()) {
        for (TElectricLine* line : run)
            scheme.DestroyLine(line);
        if (!TElectricLine::CreateChain(scheme, terminal->GetLink(), far->GetLink(), &chain))
            return;
        ConnectChain(chain, terminal);
        ConnectChain(chain, far);
        return;
    }
    if (!TElectricLine::CreateChain(scheme, held, terminal->GetLink(), &chain))
        return;
    wire->Detach(terminal);
    terminal->Line = nullptr;
    ConnectChain(chain, terminal);
    TElectricLine* joint = TElectricLine::FrontEndsAt(chain, terminal->GetLink()) ? chain.back() : chain.front();
    joint->AttachAt(wire, held);
    wire->AttachAt(joint, held);
}

} // namespace

void TScheme::KeepWiresOnTerminals(const std::function<void()>& change)
{
    const std::vector<THold> before = WireHolds(AllConnectors);
    change();
    for (const THold& hold : before) {
        TConnector* terminal = hold.Terminal;
        if (!AllConnectors.Contains(terminal))
            continue;
        TPoint held;
        if (terminal->Line && terminal->Line->PointOf(terminal, held) && held - terminal->GetLink() != hold.Offset)
            Rejoin(*this, terminal);
    }
}

void TScheme::SelectNet(TNode* node)
{
    if (!node)
        return;
    for (TElectricLine* line : node->Lines)
        line->Select();
}
