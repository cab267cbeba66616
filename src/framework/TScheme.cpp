#include "framework/TScheme.h"

#include "framework/TBaseElement.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "framework/TSchemeReading.h"
#include "framework/TSchemeView.h"
#include "platform/Messages.h"
#include "platform/TControl.h"
#include "simulation/TSchemeAssembly.h"
#include "simulation/TSimulator.h"

TScheme::TScheme()
    : FAssembly(std::make_unique<TSchemeAssembly>(*this)), FSimulator(std::make_unique<TSimulator>(*FAssembly)),
      FArea(std::make_unique<TControlRoot>())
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
        AppMessageBox(text + " (строка " + std::to_string(line + 1) + ")", "Ошибка", MB_ICONERROR);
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
    Modified = 1;
    for (TBaseElement* element : SelectedElements)
        element->MoveBy(dx, dy);
}

void TScheme::SelectNet(TNode* node)
{
    if (!node)
        return;
    for (TElectricLine* line : node->Lines)
        line->Select();
}
