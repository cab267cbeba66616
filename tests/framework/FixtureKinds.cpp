#include "FixtureKinds.h"

#include <iterator>

#include "framework/TFormData.h"
#include "framework/TPlotter.h"

namespace {

const TUnitGain OhmUnits[] = {{"Ом", 1.0}, {"кОм", 1000.0}, {nullptr, 0.0}};
const TParamDef ResistorParams[] = {
    {"Сопротивление", "R", OhmUnits, 1000.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate ResistorBranches[] = {
    TBranchTemplate(&TTestResistor::Connector1, &TTestResistor::Connector2,
                    FunctionValue(&TTestResistor::GetG), 0.0, 0.0),
    TBranchTemplate(),
};

const TParamDef InternalParams[] = {
    {"Проводимость", "G", nullptr, 0.5, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate InternalBranches[] = {
    TBranchTemplate(&TTestInternal::Plus, 0, "G", 0.0, FunctionValue(&TTestInternal::GetJ)),
    TBranchTemplate(0, 2, "Missing", DynamicValue(&TTestInternal::GetDynamic), 0.0),
    TBranchTemplate(),
};

const TFormPart ResistorParts[] = {
    ImagePart(0, 0),
    TerminalPart(&TTestResistor::Connector1, "Connector1", 0, 12),
    TerminalPart(&TTestResistor::Connector2, "Connector2", 56, 12),
};
const TFormData ResistorForm{.Parent = &BaseElementForm, .ObjectName = "TestResistor",
                             .Parts = ResistorParts, .PartCount = static_cast<int>(std::size(ResistorParts))};

const TFormPart InternalParts[] = {
    TerminalPart(&TTestInternal::Plus, "Plus", 20, 0),
};
const TFormData InternalForm{.Parent = &BaseElementForm, .ObjectName = "TestInternal",
                             .Parts = InternalParts, .PartCount = static_cast<int>(std::size(InternalParts))};

const TFormData SourceForm{.Parent = &ProducerForm, .ObjectName = "TestSource"};
const TFormData GainForm{.Parent = &StaticForm, .ObjectName = "TestGain"};
const TFormData IntegratorForm{.Parent = &DynamicForm, .ObjectName = "TestIntegrator"};
const TFormData SinkForm{.Parent = &ConsumerForm, .ObjectName = "TestSink"};

} // namespace

TTestResistor::TTestResistor(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = ResistorParams;
}

const TBranchTemplate* TTestResistor::GetBranches()
{
    return ResistorBranches;
}

double TTestResistor::GetG()
{
    TParameter* r = FindParam("R");
    return r && r->Value != 0.0 ? 1.0 / r->Value : 0.0;
}

TTestInternal::TTestInternal(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = InternalParams;
}

const TBranchTemplate* TTestInternal::GetBranches()
{
    return InternalBranches;
}

const TElementKind TestResistorKind{"TTestResistor", "TestResistor", &NewElement<TTestResistor>, &ResistorForm};
const TElementKind TestInternalKind{"TTestInternal", "TestInternal", &NewElement<TTestInternal>, &InternalForm};
const TElementKind TestSourceKind{"TTestSource", "TestSource", &NewElement<TTestSource>, &SourceForm};
const TElementKind TestGainKind{"TTestGain", "TestGain", &NewElement<TTestGain>, &GainForm};
const TElementKind TestIntegratorKind{"TTestIntegrator", "TestIntegrator", &NewElement<TTestIntegrator>,
                                      &IntegratorForm};
const TElementKind TestSinkKind{"TTestSink", "TestSink", &NewElement<TTestSink>, &SinkForm};

const TElementKinds& FixtureKinds()
{
    static const TElementKinds kinds = [] {
        const TElementKind* const all[] = {&TestResistorKind, &TestInternalKind, &TestSourceKind,
                                           &TestGainKind,     &TestIntegratorKind, &TestSinkKind,
                                           &PlotterKind};
        TElementKinds made;
        made.RegisterKinds(all, static_cast<int>(std::size(all)));
        return made;
    }();
    return kinds;
}
