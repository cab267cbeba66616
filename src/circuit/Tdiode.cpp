#include "circuit/Tdiode.h"

#include <cmath>
#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The triangle pointing from the anode to the bar of the cathode, with the leads.
const TPictureData DiodePicture{
    62, 24,
    {PicPen(clBlack), PicMoveTo(0, 11), PicLineTo(21, 11), PicMoveTo(40, 11), PicLineTo(62, 11), PicBrush(clBlack),
     PicPolygon({{21, 2}, {21, 20}, {39, 11}}), PicPen(clBlack, 2), PicMoveTo(40, 2), PicLineTo(40, 21)}};

const TParamDef DiodeRefParams[] = {
    {"Обратное напряжение", "Uобр", VoltageUnits, 200.0, 2, 0},
    {"Обратный ток", "Iобр", CurrentUnits, 1e-5, 0, 0},
    {"Прямое напряжение", "Uпр", VoltageUnits, 1.0, 2, 0},
    {"Прямой ток (ном.)", "Iпр", CurrentUnits, 10.0, 2, 0},
    {"Ёмкость перехода", "Cд", CapacitanceUnits, 5.5e-10, 0, 0},
    {"Тип кристалла", "Тип", CrystalUnits, 0.0, 0, 0},
    {"Температура перехода (ном.)", "Tпмакс", TemperatureUnits, 423.0, 0, 0},
    {"Температура перехода (раб.)", "Tpn", TemperatureUnits, 398.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef DiodeModelParams[] = {
    {"Разность потенциалов", "Fk", VoltageUnits, 0.7, 2, 4},
    {"Прямое напряжение", "Upr_c", VoltageUnits, 1.0, 2, 3},
    {"Прямой ток (раб.)", "Iprr", CurrentUnits, 10.0, 2, 1},
    {"Обратный ток насыщения (ном.)", "isn", CurrentUnits, 1e-5, 0, 0},
    {"Обратный ток насыщения (раб.)", "isr", CurrentUnits, 1e-5, 0, 2},
    {"Сопротивление базы", "rб", ResistanceUnits, 20.0, 0, 4},
    {"Коэффициент качества pn-перехода", "m", nullptr, 1.5, 0, 6},
    {"Степень баръерной ёмкости", "n", nullptr, 1.0, 0, 4},
    {"Время жизни дырок", "tp", TimeUnits, 1e-8, 3, 4},
    {"Тепловой потенциал (раб.)", "Phi_t", VoltageUnits, 0.0343, 2, 0},
    {"Тепловой потенциал (ном.)", "Phi_nom", VoltageUnits, 0.0343, 2, 0},
    {"Напряжение излома ВАХ", "Uo", VoltageUnits, 0.728, 2, 1},
    {"Ток излома ВАХ", "Io", CurrentUnits, 0.1, 2, 1},
    {"Температура перехода (раб.)", "Tpn_c", TemperatureUnits, 398.0, 0, 2},
    {"Обратное напряжение", "Uобр_c", VoltageUnits, 200.0, 2, 3},
    {"Обратный ток", "Iобр_c", CurrentUnits, 1e-5, 0, 3},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const DiodeModelNames[] = {"Кусочно-линейный безинерционный", "Экспоненциальный безинерционный", nullptr};

const TJunctionNames DiodeNames{DiodeCaption, "Uпр", "Iпр", "Upr_c"};

const TBranchTemplate LinearDiodeBranches[] = {
    TBranchTemplate(&TDiode::Anode, &TDiode::Cathode, DynamicValue(&TDiode::LinConductance),
                    DynamicValue(&TDiode::LinEmf), DynamicValue(&TDiode::LinCurrent)),
    TBranchTemplate(),
};

const TBranchTemplate ExponentialDiodeBranches[] = {
    TBranchTemplate(&TDiode::Anode, &TDiode::Cathode, DynamicValue(&TDiode::ExpConductance), 0.0,
                    DynamicValue(&TDiode::ExpCurrent)),
    TBranchTemplate(),
};

const TFormPart DiodeParts[] = {
    PicturePart(&DiodePicture, 4, 1),
    TerminalPart(&TDiode::Anode, "Anode", 0, 8),
    TerminalPart(&TDiode::Cathode, "Cathode", 61, 8),
};

} // namespace

const TFormData DiodeForm{.Parent = &BaseElementForm, .ObjectName = "Diode", .Parts = DiodeParts,
                          .PartCount = static_cast<int>(std::size(DiodeParts))};

const TElementKind DiodeKind{"TDiode", "Diode", &NewElement<TDiode>, &DiodeForm};

TDiode::TDiode(TScheme& scheme) : TJunctionElement(scheme, DiodeNames)
{
    RefParamDefs = DiodeRefParams;
    ModelParamDefs = DiodeModelParams;
    ModelNames = DiodeModelNames;
    DataBase = "Diodes";
}

const TBranchTemplate* TDiode::GetBranches()
{
    switch (ModelType) {
    case 0:
        return LinearDiodeBranches;
    case 1:
        return ExponentialDiodeBranches;
    case 2:
        return InertialJunctionBranches;
    default:
        return nullptr;
    }
}

double TDiode::LinConductance()
{
    const double u = Voltage();
    if (u < 0.0)
        return 1.0 / LinReverseR;
    return u < KneeU ? 1.0 / KneeR : 1.0 / ForwardR;
}

double TDiode::LinEmf()
{
    return Voltage() >= KneeU ? -KneeU : 0.0;
}

double TDiode::LinCurrent()
{
    return Voltage() >= KneeU ? -KneeI : 0.0;
}

double TDiode::ExpConductance()
{
    return std::fabs(ExpChordConductance(Voltage()));
}

double TDiode::ExpCurrent()
{
    return Voltage() > ExpUpr ? ExpTangentCurrent() : 0.0;
}
