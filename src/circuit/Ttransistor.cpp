#include "circuit/Ttransistor.h"

#include <cmath>
#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "simulation/TSimulator.h"

namespace {

// The base bar in a circle, the collector lead up, the emitter lead down with its arrow out.
const TPictureData NPNPicture{
    43, 49,
    {PicPen(clBlack), PicBrush(clWhite, bsClear), PicEllipse(6, 6, 43, 43), PicMoveTo(0, 24), PicLineTo(16, 24),
     PicMoveTo(36, 0), PicLineTo(36, 10), PicLineTo(17, 19), PicMoveTo(17, 29), PicLineTo(36, 38), PicLineTo(36, 49),
     PicBrush(clBlack), PicPolygon({{36, 38}, {27, 38}, {31, 32}}), PicPen(clBlack, 2), PicMoveTo(16, 13),
     PicLineTo(16, 36)}};

const TParamDef TransistorRefParams[] = {
    {"Номинальное напряж. К-Э", "Uкэном", VoltageUnits, 10.0, 2, 0},
    {"Напряжение насыщения К-Э", "Uкэнас", VoltageUnits, 1.0, 2, 0},
    {"Номинальный ток коллектора", "Iкном", CurrentUnits, 5.0, 2, 0},
    {"Коэфф. усиления с ОЭ", "Bном", nullptr, 4.0, 0, 0},
    {"Тепловой обратный ток коллектора", "Iкбо", CurrentUnits, 1e-6, 1, 0},
    {"Темп-ра перехода (номинальная)", "Tпном", TemperatureUnits, 423.0, 0, 0},
    {"Темп-ра перехода (рабочая)", "Tпраб", TemperatureUnits, 398.0, 0, 0},
    {"Тип кристалла", "Тип", CrystalUnits, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

// No model rows: the model page shows none, and the file header still carries AutoCalc.
const TParamDef TransistorModelParams[] = {
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate TransistorBranches[] = {
    TBranchTemplate(0, &TTransistor::Collector, FunctionValue(&TTransistor::CollectorConductance), 0.0, 0.0),
    TBranchTemplate(&TTransistor::Base, 0, DynamicValue(&TTransistor::BcConductance), 0.0,
                    DynamicValue(&TTransistor::BcCurrent)),
    TBranchTemplate(&TTransistor::Base, &TTransistor::Emitter, DynamicValue(&TTransistor::BeConductance), 0.0,
                    DynamicValue(&TTransistor::BeCurrent)),
    TBranchTemplate(0, &TTransistor::Emitter, 0.0, 0.0, DynamicValue(&TTransistor::TransportCurrent)),
    TBranchTemplate(),
};

const TFormPart TransistorParts[] = {
    ImagePart(4, 4, 43, 49),
    TerminalPart(&TTransistor::Base, "Base", 0, 24),
    TerminalPart(&TTransistor::Collector, "Collector", 36, 0),
    TerminalPart(&TTransistor::Emitter, "Emitter", 36, 48),
};

const TFormPart BipolarNPNParts[] = {
    PicturePart(&NPNPicture),
};

// One junction's branch values: a leak in reverse, a chord through the origin below LowU, the
// exponential's chord up to Usat, its tangent above.
struct TJunctionValues {
    double G;
    double J;
};

TJunctionValues Junction(double v, double a, double i, double leak, double lowU, double lowI, double usat,
                         double unom, double satI)
{
    if (v > usat)
        return {std::exp(usat / a) * i / a, std::exp(usat / a) * i * usat / a - satI};
    if (v >= lowU)
        return {(std::exp(v / a) - 1.0) * i / v, 0.0};
    if (v >= 0.0)
        return {lowI / lowU, 0.0};
    return {leak / unom, 0.0};
}

} // namespace

const TFormData TransistorForm{.Parent = &BaseElementForm, .ObjectName = "Transistor", .Parts = TransistorParts,
                               .PartCount = static_cast<int>(std::size(TransistorParts))};

const TElementKind TransistorKind{"TTransistor", "Transistor", &NewElement<TTransistor>, &TransistorForm};

const TFormData BipolarNPNForm{.Parent = &TransistorForm, .ObjectName = "BipolarNPN", .Parts = BipolarNPNParts,
                               .PartCount = static_cast<int>(std::size(BipolarNPNParts))};

const TElementKind BipolarNPNKind{"TBipolarNPN", "BipolarNPN", &NewElement<TBipolarNPN>, &BipolarNPNForm};

TTransistor::TTransistor(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = TransistorRefParams;
    ModelParamDefs = TransistorModelParams;
}

TBipolarNPN::TBipolarNPN(TScheme& scheme) : TTransistor(scheme)
{
    DataBase = "Bip_NPN";
}

std::string TTransistor::Fault()
{
    // Iкбо scales both junctions' currents: at 0 the base hangs free, below it the junctions
    // conduct backwards.
    for (const char* name : {"Bном", "Iкном", "Uкэном", "Tпраб", "Iкбо"}) {
        std::string fault = CheckPositive(*this, TransistorCaption, name, ParamValue(*this, name));
        if (!fault.empty())
            return fault;
    }
    // The others enter the equations as they are (Тип does not enter them).
    for (const char* name : {"Uкэнас", "Tпном"}) {
        std::string fault = CheckFinite(*this, TransistorCaption, FindParam(name));
        if (!fault.empty())
            return fault;
    }
    // The collector resistance (Usat - ln 2 * 1.5 * PhiT) / Icnom must be above zero.
    const double phiT = 1.38e-23 * ParamValue(*this, "Tпраб") / 1.6e-19;
    if (!(ParamValue(*this, "Uкэнас") > std::log((1.0 + 1.0) / 1.0) * 1.5 * phiT))
        return ParameterFault(*this, TransistorCaption, "Uкэнас", AboveSaturationText);
    return {};
}

bool TTransistor::CalculateModel()
{
    const std::string fault = Fault();
    if (fault.empty())
        return true;
    AppMessageBox(fault, MB_ICONERROR);
    return false;
}

std::string TTransistor::CheckBeforeRun()
{
    return Fault();
}

void TTransistor::PrepareSimulation()
{
    JunctionM = 1.5;
    InverseB = 1.0;
    Charge = 1.6e-19;
    Boltzmann = 1.38e-23;
    Bn = ParamValue(*this, "Bном");
    Icbo = ParamValue(*this, "Iкбо");
    Tnom = ParamValue(*this, "Tпном");
    Twork = ParamValue(*this, "Tпраб");
    Icnom = ParamValue(*this, "Iкном");
    Usat = ParamValue(*this, "Uкэнас");
    Unom = ParamValue(*this, "Uкэном");
    PhiT = Boltzmann * Twork / Charge;
    IcboW = Icbo;
    CollectorR = (Usat - std::log((InverseB + 1.0) / InverseB) * JunctionM * PhiT) / Icnom;
    LowU = 0.001 * Usat;
    UpdateTime = -1.0;
}

const TBranchTemplate* TTransistor::GetBranches()
{
    return TransistorBranches;
}

double TTransistor::CollectorJunctionVoltage()
{
    return Base->GetPhi() - Scheme.Simulator().GetNodePotential(NodeBase + 0);
}

double TTransistor::EmitterJunctionVoltage()
{
    return Base->GetPhi() - Emitter->GetPhi();
}

void TTransistor::Update()
{
    const double a = JunctionM * PhiT;
    const double t = Scheme.Simulator().ModelTime;
    if (t > UpdateTime) {
        UpdateTime = t;
        EmitterLeak = IcboW * InverseB * (1.0 + Bn) / (Bn * (1.0 + InverseB));
        // 24.5 K per doubling, whatever the crystal.
        Isc = std::pow(2.0, (Twork - Tnom) / 24.5) * IcboW * (1.0 + Bn) / (1.0 + Bn + InverseB);
        Ise = Isc * InverseB / Bn;
        LowIc = (std::exp(LowU / a) - 1.0) * Isc;
        LowIe = (std::exp(LowU / a) - 1.0) * Ise;
        SatIc = (std::exp(Usat / a) - 1.0) * Isc;
        SatIe = (std::exp(Usat / a) - 1.0) * Ise;
    }
    const double ubc = CollectorJunctionVoltage();
    const double ube = EmitterJunctionVoltage();
    const TJunctionValues bc = Junction(ubc, a, Isc, IcboW, LowU, LowIc, Usat, Unom, SatIc);
    const TJunctionValues be = Junction(ube, a, Ise, EmitterLeak, LowU, LowIe, Usat, Unom, SatIe);
    Gbc = bc.G;
    Jbc = bc.J;
    Gbe = be.G;
    Jbe = be.J;
    Jce = InverseB * (ubc * Gbc - Jbc) - Bn * (ube * Gbe - Jbe);
}

double TTransistor::CollectorConductance()
{
    return 1.0 / CollectorR;
}

double TTransistor::BcConductance()
{
    Update();
    return Gbc;
}

double TTransistor::BcCurrent()
{
    Update();
    return Jbc;
}

double TTransistor::BeConductance()
{
    Update();
    return Gbe;
}

double TTransistor::BeCurrent()
{
    Update();
    return Jbe;
}

double TTransistor::TransportCurrent()
{
    Update();
    return Jce;
}
