#include "BlockTestKit.h"

#include <stdexcept>

#include "blocks/SignalBlocks.h"
#include "framework/TPlotter.h"

const TElementKinds& BlockKinds()
{
    static const TElementKinds kinds = [] {
        TElementKinds made;
        RegisterSignalBlockKinds(made);
        made.Register(PlotterKind);
        return made;
    }();
    return kinds;
}

void SetParam(TBaseElement& element, const char* name, double value)
{
    TParameter* parameter = element.FindParam(name);
    if (!parameter)
        throw std::logic_error(std::string("no parameter ") + name);
    parameter->Value = value;
}

void PrepareAll(TScheme& scheme)
{
    for (TBaseElement* element : scheme.Elements)
        element->PrepareSimulation();
}
