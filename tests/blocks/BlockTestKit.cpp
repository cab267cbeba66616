#include "BlockTestKit.h"

#include <stdexcept>

#include "blocks/SignalBlocks.h"
#include "SchemeBuilder.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TPlotter.h"
#include "framework/TStatic.h"
#include "simulation/TSimulator.h"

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

void SetParams(TBaseElement& element, const std::vector<TParamSetting>& settings)
{
    for (const TParamSetting& s : settings)
        SetParam(element, s.Name, s.Value);
}

void PrepareAll(TScheme& scheme)
{
    for (TBaseElement* element : scheme.Elements)
        element->PrepareSimulation();
}

void SetStaticInputs(TScheme& scheme, TStatic& block, int base, const std::vector<double>& rows)
{
    matrix& inputs = scheme.Simulator().StaticInputs;
    inputs.Allocate(base + static_cast<int>(rows.size()), 1);
    for (int i = 0; i < base; ++i)
        inputs[i][0] = 99.0;
    int i = base;
    for (double x : rows)
        inputs[i++][0] = x;
    block.InputBase = base;
}

void ExpectOutputOfRows(const char* className, const std::function<void(TStatic&)>& arrange,
                        const std::vector<double>& rows, double expected, double tolerance)
{
    TScheme scheme;
    auto* before = Make<TStatic>(scheme, "TGain");
    auto* block = Make<TStatic>(scheme, className);
    ASSERT_TRUE(before && block);
    arrange(*block);
    PrepareAll(scheme);
    const TValue value = block->GetOutputValue();
    EXPECT_TRUE(value.IsDynamic());
    SetStaticInputs(scheme, *block, 1, rows);
    EXPECT_NEAR(value.GetValue(), expected, tolerance);
}

double EvaluateAt(TScheme& scheme, TStatic& block, double time, double x)
{
    scheme.Simulator().ModelTime = time;
    SetStaticInputs(scheme, block, 1, {x});
    return block.GetOutputValue().GetValue();
}

void LinkToPlotter(TScheme& scheme, std::initializer_list<TBaseElement*> chain)
{
    TBaseElement* previous = nullptr;
    for (TBaseElement* element : chain) {
        if (previous)
            LinkPins(previous->InfoOutputs[0], element->InfoInputs[0]);
        previous = element;
    }
    TBaseElement* plotter = CreateElementByClassName(scheme, "TPlotter", BlockKinds());
    LinkPins(previous->InfoOutputs[0], plotter->InfoInputs[0]);
}
