/*
 * Defines the static tables used by the test-only element kinds: parameter rows, unit lists,
 * branch templates and form layouts. Each table ends in a null or default-built sentinel row. The
 * element constructors point their base-class fields at these tables. Each TElementKind ties a
 * class name to a factory and a form, and FixtureKinds() registers all of them, plus PlotterKind,
 * once into a registry that Create and CreateResistor use. TTestRectifier::CalculateModel derives
 * its model parameters from its reference parameters and refuses a non-positive forward current.
 */
#include "FixtureKinds.h"

#include <iterator>

#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TPlotter.h"
#include "platform/Messages.h"

namespace {

const TUnitGain OhmUnits[] = {{"Ом", 1.0}, {"кОм", 1000.0}, {nullptr, 0.0}};
const TParamDef ResistorParams[] = {
    {"Сопротивление", "R", OhmUnits, 1000.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

// One branch runs from Connector1 to Connector2, with conductance read through GetG each time the
// value is needed, so a changed R takes effect without rebuilding the template.
const TBranchTemplate ResistorBranches[] = {
    TBranchTemplate(&TTestResistor::Connector1, &TTestResistor::Connector2,
                    FunctionValue(&TTestResistor::GetG), 0.0, 0.0),
    TBranchTemplate(),
};

const TParamDef InternalParams[] = {
    {"Проводимость", "G", nullptr, 0.5, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

// Node numbers 0 and 2 here are the element's own internal nodes, beside the terminal Plus. The
// first branch takes its conductance from parameter "G" by name. The second names "Missing", which
// InternalParams does not define.
const TBranchTemplate InternalBranches[] = {
    TBranchTemplate(&TTestInternal::Plus, 0, "G", 0.0, FunctionValue(&TTestInternal::GetJ)),
    TBranchTemplate(0, 2, "Missing", DynamicValue(&TTestInternal::GetDynamic), 0.0),
    TBranchTemplate(),
};

const TUnitGain VoltUnits[] = {{"В", 1.0}, {"мВ", 0.001}, {nullptr, 0.0}};
const TParamDef DiodeRefParams[] = {
    {"Обратное напряжение", "Uобр", VoltUnits, 100.0, 0, 0},
    {"Ток", "I", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const TParamDef DiodeModelParams[] = {
    {"Сопротивление", "Rd", nullptr, 0.1, 0, 1},
    {"Напряжение", "Ud", nullptr, 0.7, 0, 2},
    {"Общий", "Rs", nullptr, 5.0, 0, -1},
    {"Скрытый", "K", nullptr, 3.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
// The model name list is closed by nullptr in the same way as the parameter tables.
const char* const DiodeModels[] = {"Простая", "Кусочная", nullptr};

const TFormPart ResistorParts[] = {
    PicturePart(&TestResistorPicture, 4, 0),
    TerminalPart(&TTestResistor::Connector1, "Connector1", 0, 4),
    TerminalPart(&TTestResistor::Connector2, "Connector2", 48, 12),
};
// PartCount comes from std::size, so adding a part to ResistorParts needs no second edit.
const TFormData ResistorForm{.Parent = &BaseElementForm, .ObjectName = "TestResistor",
                             .Parts = ResistorParts, .PartCount = static_cast<int>(std::size(ResistorParts))};

// This form adds no parts of its own; the layout comes from its Parent, ResistorForm.
const TFormData RelaidForm{.Parent = &ResistorForm, .ObjectName = "TestRelaid"};

const TFormPart InternalParts[] = {
    TerminalPart(&TTestInternal::Plus, "Plus", 20, 0),
};
const TFormData InternalForm{.Parent = &BaseElementForm, .ObjectName = "TestInternal",
                             .Parts = InternalParts, .PartCount = static_cast<int>(std::size(InternalParts))};

const TFormPart DiodeParts[] = {
    ImagePart(0, 0, 40, 20),
    TerminalPart(&TTestDiode::Anode, "Anode", 0, 6),
    TerminalPart(&TTestDiode::Cathode, "Cathode", 32, 6),
};
const TFormData DiodeForm{.Parent = &BaseElementForm, .ObjectName = "TestDiode", .Parts = DiodeParts,
                          .PartCount = static_cast<int>(std::size(DiodeParts))};

const TFormData SourceForm{.Parent = &ProducerForm, .ObjectName = "TestSource"};
const TFormData GainForm{.Parent = &StaticForm, .ObjectName = "TestGain"};
const TFormData IntegratorForm{.Parent = &DynamicForm, .ObjectName = "TestIntegrator"};
const TFormData SinkForm{.Parent = &ConsumerForm, .ObjectName = "TestSink"};

const TFormPart SumParts[] = {
    InputPart(&TTestSum::Input2, "Input2", 0, 40),
};
const TFormData SumForm{.Parent = &StaticForm, .ObjectName = "TestSum", .Parts = SumParts,
                        .PartCount = static_cast<int>(std::size(SumParts))};

const TFormPart SplitterParts[] = {
    ImagePart(0, 0, 40, 40),
    OutputPart(&TTestSplitter::Out1, "Out1", 40, 4),
    OutputPart(&TTestSplitter::Out2, "Out2", 40, 24),
};
const TFormData SplitterForm{.Parent = &BaseElementForm, .ObjectName = "TestSplitter",
                             .Parts = SplitterParts, .PartCount = static_cast<int>(std::size(SplitterParts))};

const TFormPart SensorParts[] = {
    TerminalPart(&TTestSensor::Plus, "Plus", 0, 20),
    OutputPart(&TTestSensor::Output, "Output", 57, 20),
};
const TFormData SensorForm{.Parent = &BaseElementForm, .ObjectName = "TestSensor", .Parts = SensorParts,
                           .PartCount = static_cast<int>(std::size(SensorParts))};

const TFormData LabelForm{.Parent = &BaseElementForm, .ObjectName = "TestLabel"};

const TUnitGain VoltageUnits[] = {{"мВ", 0.001}, {"В", 1.0}, {"кВ", 1000.0}, {nullptr, 0.0}};
const TUnitGain CurrentUnits[] = {{"мА", 0.001}, {"А", 1.0}, {nullptr, 0.0}};
const TUnitGain ResistanceUnits[] = {{"Ом", 1.0}, {"кОм", 1000.0}, {"МОм", 1e6}, {nullptr, 0.0}};
// Both material choices carry gain 0.0.
const TUnitGain MaterialChoices[] = {{"Si", 0.0}, {"Ge", 0.0}, {nullptr, 0.0}};
const TUnitGain CelsiusOnly[] = {{"°C", 1.0}, {nullptr, 0.0}};

const TParamDef RectifierRefParams[] = {
    {"Обратное напряжение", "Uобр", VoltageUnits, 100.0, 1, 0},
    {"Прямой ток", "Iпр", CurrentUnits, 0.1, 0, 0},
    {"Сопротивление базы", "Rб", ResistanceUnits, 1000.0, 1, 0},
    {"Материал", "Mat", MaterialChoices, 0.0, 0, 0},
    {"Температура", "T", CelsiusOnly, 25.0, 0, 0},
    {"Число диодов", "N", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const TParamDef RectifierModelParams[] = {
    {"Пороговое напряжение", "U0", VoltageUnits, 0.7, 1, 1},
    {"Дифференциальное сопротивление", "Rd", ResistanceUnits, 1000.0, 0, 6},
    {"Сопротивление утечки", "Rу", ResistanceUnits, 1e6, 2, -1},
    {"Коэффициент", "K", nullptr, 3.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const char* const RectifierModels[] = {"Пороговая", "Кусочно-линейная", nullptr};

const TFormData RectifierForm{.Parent = &DiodeForm, .ObjectName = "TestRectifier"};

const TElementKind RectifierKind{"TTestRectifier", "TestRectifier", &NewElement<TTestRectifier>, &RectifierForm};
const TElementKind ResistorKind{"TTestResistor", "TestResistor", &NewElement<TTestResistor>, &ResistorForm};
const TElementKind RelaidKind{"TTestRelaid", "TestRelaid", &NewElement<TTestRelaid>, &RelaidForm};
const TElementKind InternalKind{"TTestInternal", "TestInternal", &NewElement<TTestInternal>, &InternalForm};
const TElementKind DiodeKind{"TTestDiode", "TestDiode", &NewElement<TTestDiode>, &DiodeForm};
const TElementKind SourceKind{"TTestSource", "TestSource", &NewElement<TTestSource>, &SourceForm};
const TElementKind GainKind{"TTestGain", "TestGain", &NewElement<TTestGain>, &GainForm};
const TElementKind SumKind{"TTestSum", "TestSum", &NewElement<TTestSum>, &SumForm};
const TElementKind IntegratorKind{"TTestIntegrator", "TestIntegrator", &NewElement<TTestIntegrator>,
                                  &IntegratorForm};
const TElementKind SinkKind{"TTestSink", "TestSink", &NewElement<TTestSink>, &SinkForm};
const TElementKind SplitterKind{"TTestSplitter", "TestSplitter", &NewElement<TTestSplitter>, &SplitterForm};
const TElementKind SensorKind{"TTestSensor", "TestSensor", &NewElement<TTestSensor>, &SensorForm};
const TElementKind LabelKind{"TTestLabel", "TestLabel", &NewElement<TTestLabel>, &LabelForm};

// Returns a reference so callers can write the parameter. The result of FindParam is dereferenced
// without a check, so the name must exist on the element.
double& ValueOf(TBaseElement& e, const char* name)
{
    return e.FindParam(name)->Value;
}

} // namespace

// Exported so that tests can match the message CalculateModel shows.
const char* const NoForwardCurrentText = "Прямой ток должен быть больше нуля.";

// A zigzag between the two terminal centres (0, 8) and (48, 16) of the picture's box,
// with a text and a small arc so that every kind of record is turned.
const TPictureData TestResistorPicture{
    48,
    24,
    {
        PicPen(clBlack, 1),
        PicMoveTo(0, 8),
        PicLineTo(8, 8),
        PicPolyline({{8, 8}, {14, 2}, {20, 14}, {26, 2}, {32, 14}, {40, 16}}),
        PicLineTo(48, 16),
        PicRectangle(10, 18, 20, 23),
        PicArc(30, 0, 40, 10, 40, 5, 30, 5),
        PicFont(-8),
        PicText(2, 14, "R"),
    },
};

TTestResistor::TTestResistor(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = ResistorParams;
}

const TBranchTemplate* TTestResistor::GetBranches()
{
    return ResistorBranches;
}

// A missing R or R = 0 gives conductance 0 instead of dividing by zero; R = 1000 gives 0.001.
double TTestResistor::GetG()
{
    TParameter* r = FindParam("R");
    return r && r->Value != 0.0 ? 1.0 / r->Value : 0.0;
}

void TTestRelaid::Loaded()
{
    // The base Loaded runs first, and Connector2 is moved afterwards so the form data cannot
    // overwrite the new position.
    TTestResistor::Loaded();
    Connector2->SetBounds(48, 0, 8, 8);
}

void TTestRelaid::MoveSecondTerminal(int left, int top)
{
    Connector2->SetBounds(left, top, 8, 8);
    // Records the moved terminal as the new base layout, so later layout changes start from (left,
    // top).
    RecordBaseLayout();
}

TTestInternal::TTestInternal(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = InternalParams;
}

const TBranchTemplate* TTestInternal::GetBranches()
{
    return InternalBranches;
}

TTestDiode::TTestDiode(TScheme& scheme) : TBaseElement(scheme)
{
    DataBase = "TestDiodes";
    RefParamDefs = DiodeRefParams;
    ModelParamDefs = DiodeModelParams;
    ModelNames = DiodeModels;
}

bool TTestDiode::CalculateModel()
{
    // Counts every call and always accepts.
    ++Calculations;
    return true;
}

TTestRectifier::TTestRectifier(TScheme& scheme) : TTestDiode(scheme)
{
    DataBase = "TestRectifiers";
    RefParamDefs = RectifierRefParams;
    ModelParamDefs = RectifierModelParams;
    ModelNames = RectifierModels;
}

bool TTestRectifier::CalculateModel()
{
    // The count is raised before the check, so refused calls are counted as well.
    ++Calculations;
    const double forward = ValueOf(*this, "Iпр");
    if (forward <= 0.0) {
        AppMessageBox(NoForwardCurrentText, MB_ICONERROR);
        return false;
    }
    const double n = ValueOf(*this, "N");
    // With N = 2: Si (Gain 0) gives U0 = 1.4 and Ge gives 0.6. With Rб = 1000, Rd = 500. With the
    // defaults Uобр = 100 and Iпр = 0.1, Rу = 100 / 0.0001 = 1e6.
    ValueOf(*this, "U0") = n * (FindParam("Mat")->Gain == 0 ? 0.7 : 0.3);
    ValueOf(*this, "Rd") = ValueOf(*this, "Rб") / n;
    ValueOf(*this, "Rу") = ValueOf(*this, "Uобр") / (0.001 * forward);
    ValueOf(*this, "K") = 3.0;
    return true;
}

const TElementKinds& FixtureKinds()
{
    // The lambda runs once, on the first call; later calls return the same registry.
    static const TElementKinds kinds = [] {
        const TElementKind* const all[] = {&ResistorKind, &RelaidKind,   &InternalKind, &DiodeKind,
                                           &SourceKind,   &GainKind,     &SumKind,      &IntegratorKind,
                                           &SinkKind,     &SplitterKind, &SensorKind,   &LabelKind,
                                           &RectifierKind, &PlotterKind};
        TElementKinds made;
        // The count comes from the array itself, so adding a kind to `all` is the only edit
        // needed.
        made.RegisterKinds(all, static_cast<int>(std::size(all)));
        return made;
    }();
    return kinds;
}

TTestResistor* CreateResistor(TScheme& scheme, int left, int top)
{
    auto* r = Create<TTestResistor>(scheme, "TTestResistor");
    // Only the position changes; the width and height are the ones the element already has after
    // creation.
    r->SetBounds(left, top, r->Width(), r->Height());
    return r;
}

TTestRectifier* CreateTestRectifier(TScheme& scheme)
{
    return Create<TTestRectifier>(scheme, "TTestRectifier");
}
