#include "framework/TScheme.h"

#include "framework/TBaseElement.h"
#include "framework/TElectricLine.h"
#include "simulation/TSimulator.h"

TScheme::TScheme() : FSimulator(std::make_unique<TSimulator>(*this)) {}

TScheme::~TScheme()
{
    Clear();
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
    SelectedLines.Remove(line);
    line->Selected = false;
    delete line;
}

void TScheme::Clear()
{
    while (!Elements.Empty())
        DestroyElement(Elements.First());
    while (!Lines.Empty())
        DestroyLine(Lines.First());
}
