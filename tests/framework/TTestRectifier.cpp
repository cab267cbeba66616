#include "TTestRectifier.h"

#include <iterator>

#include "framework/TFormData.h"
#include "platform/Messages.h"

namespace {

const TUnitGain VoltageUnits[] = {{"мВ", 0.001}, {"В", 1.0}, {"кВ", 1000.0}, {nullptr, 0.0}};
const TUnitGain CurrentUnits[] = {{"мА", 0.001}, {"А", 1.0}, {nullptr, 0.0}};
const TUnitGain ResistanceUnits[] = {{"Ом", 1.0}, {"кОм", 1000.0}, {"МОм", 1e6}, {nullptr, 0.0}};
const TUnitGain MaterialChoices[] = {{"Si", 0.0}, {"Ge", 0.0}, {nullptr, 0.0}};
const TUnitGain CelsiusOnly[] = {{"°C", 1.0}, {nullptr, 0.0}};

const TParamDef RefParams[] = {
    {"Обратное напряжение", "Uобр", VoltageUnits, 100.0, 1, 0},
    {"Прямой ток", "Iпр", CurrentUnits, 0.1, 0, 0},
    {"Сопротивление базы", "Rб", ResistanceUnits, 1000.0, 1, 0},
    {"Материал", "Mat", MaterialChoices, 0.0, 0, 0},
    {"Температура", "T", CelsiusOnly, 25.0, 0, 0},
    {"Число диодов", "N", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const TParamDef ModelParams[] = {
    {"Пороговое напряжение", "U0", VoltageUnits, 0.7, 1, 1},
    {"Дифференциальное сопротивление", "Rd", ResistanceUnits, 1000.0, 0, 6},
    {"Сопротивление утечки", "Rу", ResistanceUnits, 1e6, 2, -1},
    {"Коэффициент", "K", nullptr, 3.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const char* const ModelNames[] = {"Пороговая", "Кусочно-линейная", nullptr};

const TFormPart Parts[] = {
    ImagePart(0, 0, 40, 20),
    TerminalPart(&TTestRectifier::Anode, "Anode", 0, 6),
    TerminalPart(&TTestRectifier::Cathode, "Cathode", 32, 6),
};
const TFormData Form{.Parent = &BaseElementForm, .ObjectName = "TestRectifier", .Parts = Parts,
                     .PartCount = static_cast<int>(std::size(Parts))};

double& ValueOf(TBaseElement& e, const char* name)
{
    return e.FindParam(name)->Value;
}

} // namespace

const char* const NoForwardCurrentText = "Прямой ток должен быть больше нуля.";

const TElementKind TestRectifierKind{"TTestRectifier", "TestRectifier", &NewElement<TTestRectifier>, &Form};

TTestRectifier::TTestRectifier(TScheme& scheme) : TBaseElement(scheme)
{
    DataBase = "TestRectifiers";
    RefParamDefs = RefParams;
    ModelParamDefs = ModelParams;
    TBaseElement::ModelNames = ::ModelNames;
}

bool TTestRectifier::CalculateModel()
{
    ++Calculations;
    const double forward = ValueOf(*this, "Iпр");
    if (forward <= 0.0) {
        AppMessageBox(NoForwardCurrentText, MB_ICONERROR);
        return false;
    }
    const double n = ValueOf(*this, "N");
    ValueOf(*this, "U0") = n * (FindParam("Mat")->Gain == 0 ? 0.7 : 0.3);
    ValueOf(*this, "Rd") = ValueOf(*this, "Rб") / n;
    ValueOf(*this, "Rу") = ValueOf(*this, "Uобр") / (0.001 * forward);
    ValueOf(*this, "K") = 3.0;
    return true;
}

TTestRectifier* CreateTestRectifier(TScheme& scheme)
{
    return dynamic_cast<TTestRectifier*>(CreateElement(scheme, TestRectifierKind));
}
