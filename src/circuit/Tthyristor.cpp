#include "circuit/Tthyristor.h"

#include <cmath>
#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The diode's triangle and bar with the gate lead leaving the cathode side downwards.
const TPictureData ThyristorPicture{
    65, 39,
    {PicPen(clBlack), PicMoveTo(0, 12), PicLineTo(22, 12), PicMoveTo(42, 12), PicLineTo(65, 12), PicMoveTo(42, 16),
     PicLineTo(52, 26), PicLineTo(56, 26), PicLineTo(56, 39), PicBrush(clBlack),
     PicPolygon({{22, 3}, {22, 21}, {40, 12}}), PicPen(clBlack, 2), PicMoveTo(41, 3), PicLineTo(41, 22)}};

const TParamDef ThyristorRefParams[] = {
    {"Обратное напряжение", "Uобр", VoltageUnits, 200.0, 2, 0},
    {"Обратный ток", "Iобр", CurrentUnits, 1e-5, 0, 0},
    {"Напряжение в открытом состоянии", "Uос", VoltageUnits, 1.0, 2, 0},
    {"Ток в открытом состоянии (ном.)", "Iос", CurrentUnits, 4.0, 2, 0},
    {"Отпирающее напряжение", "Uу", VoltageUnits, 2.0, 2, 0},
    {"Отпирающий ток", "Iу", CurrentUnits, 0.01, 1, 0},
    {"Ток удержания", "Iуд", CurrentUnits, 0.0, 0, 0},
    {"Ёмкость перехода", "Cд", CapacitanceUnits, 5.5e-10, 0, 0},
    {"Тип кристалла", "Тип", CrystalUnits, 0.0, 0, 0},
    {"Температура перехода (ном.)", "Tпмакс", TemperatureUnits, 423.0, 0, 0},
    {"Температура перехода (раб.)", "Tpn", TemperatureUnits, 398.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef ThyristorModelParams[] = {
    {"Разность потенциалов", "Fk", VoltageUnits, 0.7, 2, 4},
    {"Напряжение в открытом состоянии", "Uос_c", VoltageUnits, 1.0, 2, 3},
    {"Ток в открытом состоянии (раб.)", "Iprr", CurrentUnits, 10.0, 2, 3},
    {"Отпирающее напряжение", "Uу_c", VoltageUnits, 2.0, 2, 1},
    {"Отпирающий ток", "Iу_c", CurrentUnits, 0.01, 1, 3},
    {"Обратный ток насыщения (ном.)", "isn", CurrentUnits, 1e-5, 0, 0},
    {"Обратный ток насыщения (раб.)", "isr", CurrentUnits, 1e-5, 0, 2},
    {"Сопротивление базы", "rб", ResistanceUnits, 20.0, 0, 4},
    {"Коэффициент качества pn-перехода", "m", nullptr, 1.5, 0, 6},
    {"Степень баръерной ёмкости", "n", nullptr, 1.0, 0, 4},
    {"Время жизни дырок", "tp", TimeUnits, 1e-8, 3, 4},
    {"Тепловой потенциал (ном.)", "Phi_nom", VoltageUnits, 0.0343, 2, 0},
    {"Тепловой потенциал (раб.)", "Phi_t", VoltageUnits, 0.0343, 2, 2},
    {"Напряжение излома ВАХ", "Uo", VoltageUnits, 0.728, 2, 1},
    {"Ток излома ВАХ", "Io", CurrentUnits, 0.1, 2, 1},
    {"Ток удержания", "Iуд_c", CurrentUnits, 0.0, 0, 3},
    {"Температура перехода (раб.)", "Tpn_c", TemperatureUnits, 398.0, 0, 2},
    {"Обратное напряжение", "Uобр_c", VoltageUnits, 200.0, 2, 3},
    {"Обратный ток", "Iобр_c", CurrentUnits, 1e-5, 0, 3},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const ThyristorModelNames[] = {"Кусочно-линейный безинерционный", "Экспоненциальный безинерционный",
                                           nullptr};

const TJunctionNames ThyristorNames{ThyristorCaption, "Uос", "Iос", "Uос_c"};

const TBranchTemplate LinearThyristorBranches[] = {
    TBranchTemplate(&TThyristor::Anode, &TThyristor::Cathode, DynamicValue(&TThyristor::LinConductance),
                    DynamicValue(&TThyristor::LinEmf), DynamicValue(&TThyristor::LinCurrent)),
    TBranchTemplate(&TThyristor::Control, &TThyristor::Cathode, DynamicValue(&TThyristor::ControlConductance), 0.0,
                    0.0),
    TBranchTemplate(),
};

const TBranchTemplate ExponentialThyristorBranches[] = {
    TBranchTemplate(&TThyristor::Anode, &TThyristor::Cathode, DynamicValue(&TThyristor::ExpConductance), 0.0,
                    DynamicValue(&TThyristor::ExpCurrent)),
    TBranchTemplate(&TThyristor::Control, &TThyristor::Cathode, DynamicValue(&TThyristor::ControlConductance), 0.0,
                    0.0),
    TBranchTemplate(),
};

const TFormPart ThyristorParts[] = {
    PicturePart(&ThyristorPicture, 4, 1),
    TerminalPart(&TThyristor::Anode, "Anode", 2, 9),
    TerminalPart(&TThyristor::Cathode, "Cathode", 63, 9),
    TerminalPart(&TThyristor::Control, "Control", 56, 35),
};

} // namespace

const TFormData ThyristorForm{.Parent = &BaseElementForm, .ObjectName = "Thyristor", .Parts = ThyristorParts,
                              .PartCount = static_cast<int>(std::size(ThyristorParts))};

const TElementKind ThyristorKind{"TThyristor", "Thyristor", &NewElement<TThyristor>, &ThyristorForm};

TThyristor::TThyristor(TScheme& scheme) : TJunctionElement(scheme, ThyristorNames)
{
    RefParamDefs = ThyristorRefParams;
    ModelParamDefs = ThyristorModelParams;
    ModelNames = ThyristorModelNames;
    DataBase = "Thyristors";
}

void TThyristor::CopyOwnRows()
{
    SetParam("Uу_c", Param("Uу"));
    SetParam("Iу_c", Param("Iу"));
    SetParam("Iуд_c", Param("Iуд"));
}

// The gate voltage of model 1 is the reference one: its model row is on model 0's page only,
// so a file does not keep it for model 1.
std::string TThyristor::OwnRowsFault()
{
    const char* gateU = ModelType == 0 ? "Uу_c" : "Uу";
    std::string fault = CheckPositive(*this, ThyristorCaption, gateU, Param(gateU));
    if (fault.empty())
        fault = CheckPositive(*this, ThyristorCaption, "Iу_c", Param("Iу_c"));
    return fault;
}

void TThyristor::PrepareSimulation()
{
    TJunctionElement::PrepareSimulation();
    if (ModelType != 0 && ModelType != 1)
        return;
    GateR = Param(ModelType == 0 ? "Uу_c" : "Uу") / Param("Iу_c");
    HoldingI = Param("Iуд_c");
    GateI = Param("Iу_c");
    CurrentG = 1.0 / (ModelType == 0 ? LinReverseR : ExpReverseR);
    Opened = false;
    SwitchedInStep = false;
}

const TBranchTemplate* TThyristor::GetBranches()
{
    switch (ModelType) {
    case 0:
        return LinearThyristorBranches;
    case 1:
        return ExponentialThyristorBranches;
    case 2:
        return InertialJunctionBranches;
    default:
        return nullptr;
    }
}

// A driven gate holds the latch whatever the anode current: releasing it there would have the
// gate fire it again at the next step.
bool TThyristor::Latched(double u, double current) const
{
    const bool fired = (Control->GetPhi() - Cathode->GetPhi()) / GateR >= GateI && u > 0.0;
    return Opened ? fired || !(HoldingI >= current) : fired;
}

double TThyristor::AnodeCurrent(double u)
{
    if (ModelType == 0)
        return LinConductance() * (u + LinEmf()) - LinCurrent();
    return ExpConductance() * u - ExpCurrent();
}

bool TThyristor::StepSolved()
{
    if (SwitchedInStep)
        return false;
    const double u = Voltage();
    const bool opened = Latched(u, AnodeCurrent(u));
    if (opened == Opened)
        return false;
    Opened = opened;
    SwitchedInStep = true;
    return true;
}

void TThyristor::StepAccepted()
{
    SwitchedInStep = false;
}

double TThyristor::LinConductance()
{
    const double u = Voltage();
    CurrentG = Opened ? (u >= KneeU ? 1.0 / ForwardR : 1.0 / KneeR) : 1.0 / LinReverseR;
    return CurrentG;
}

double TThyristor::LinEmf()
{
    return Voltage() >= KneeU && Opened ? -KneeU : 0.0;
}

double TThyristor::LinCurrent()
{
    return Voltage() >= KneeU && Opened ? -KneeI : 0.0;
}

double TThyristor::ControlConductance()
{
    return 1.0 / GateR;
}

double TThyristor::ExpConductance()
{
    const double u = Voltage();
    const double g = Opened ? ExpChordConductance(u) : 1.0 / ExpReverseR;
    CurrentG = std::fabs(g);
    return CurrentG;
}

double TThyristor::ExpCurrent()
{
    return Voltage() > ExpUpr && Opened ? ExpTangentCurrent() : 0.0;
}
