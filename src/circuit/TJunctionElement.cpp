#include "circuit/TJunctionElement.h"

#include <cmath>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "platform/Messages.h"

namespace {

// Beyond this argument exp would overflow within a few Newton steps of a junction driven hard
// forward; the junction goes on along the tangent there, as the other models do above Upr_c.
constexpr double LargestExpArgument = 40.0;

double JunctionExp(double x)
{
    if (x <= LargestExpArgument)
        return std::exp(x);
    return std::exp(LargestExpArgument) * (1.0 + (x - LargestExpArgument));
}

bool IsPositive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

} // namespace

const TBranchTemplate InertialJunctionBranches[] = {
    TBranchTemplate(&TJunctionElement::Anode, 0, FunctionValue(&TJunctionElement::BaseConductance), 0.0, 0.0),
    TBranchTemplate(0, &TJunctionElement::Cathode, 0.0, 0.0, DynamicValue(&TJunctionElement::JunctionCurrent)),
    TBranchTemplate(0, &TJunctionElement::Cathode, FunctionValue(&TJunctionElement::LeakageConductance), 0.0, 0.0),
    TBranchTemplate(0, &TJunctionElement::Cathode, DynamicValue(&TJunctionElement::BarrierConductance),
                    DynamicValue(&TJunctionElement::BarrierEmf), 0.0),
    TBranchTemplate(0, &TJunctionElement::Cathode, DynamicValue(&TJunctionElement::DiffusionConductance),
                    DynamicValue(&TJunctionElement::DiffusionEmf), 0.0),
    TBranchTemplate(),
};

struct TJunctionElement::TDerived {
    double PhiNom = 0.0;
    double PhiT = 0.0;
    double Isn = 0.0;
    double Isr = 0.0;
    double Iprr = 0.0;
    double Uo = 0.0;
    double Io = 0.0;
    double Fk = 0.0;
    double LeakageR = 0.0;
    double Rb = 0.0;
};

TJunctionElement::TJunctionElement(TScheme& scheme, const TJunctionNames& names) : TBaseElement(scheme), Names(names)
{
}

double TJunctionElement::Param(const char* name)
{
    return ParamValue(*this, name);
}

void TJunctionElement::SetParam(const char* name, double value)
{
    if (TParameter* parameter = FindParam(name))
        parameter->Value = value;
}

bool TJunctionElement::IsGermanium()
{
    const TParameter* crystal = FindParam("Тип");
    return crystal && crystal->Gain == 1;
}

double TJunctionElement::CrystalIsn()
{
    return IsGermanium() ? 1e-4 : 1e-7;
}

std::string TJunctionElement::Fault(const char* name, const char* reason) const
{
    return ParameterFault(*this, Names.Caption, name, reason);
}

double TJunctionElement::InertialLeakage(double isn)
{
    const double r = Param("Uобр") / (Param("Iобр") - isn);
    return r > 0.0 ? r : 0.0;
}

std::string TJunctionElement::Derive(TDerived& d)
{
    const double uF = Param(Names.ForwardU);
    const double iF = Param(Names.ForwardI);
    const double m = Param("m");
    const double tpn = Param("Tpn");
    if (!IsPositive(iF))
        return Fault(Names.ForwardI, PositiveFiniteText);
    if (ModelType == 2) {
        if (!IsPositive(m))
            return Fault("m", PositiveFiniteText);
        if (!IsPositive(tpn))
            return Fault("Tpn", PositiveFiniteText);
        d.PhiT = tpn * BoltzmannOverCharge;
        d.Isn = CrystalIsn();
        d.Fk = m * d.PhiT * std::log(iF / d.Isn + 1.0);
        d.LeakageR = InertialLeakage(d.Isn);
        // Without leakage the whole forward current flows through the base resistance.
        const double through = d.LeakageR > 0.0 ? iF - uF / d.LeakageR : iF;
        d.Rb = (uF - d.Fk) / through;
        if (!IsPositive(d.Rb))
            return Fault("rб", BaseResistanceText);
        return {};
    }
    const double tmax = Param("Tпмакс");
    if (!IsPositive(Param("Iобр")))
        return Fault("Iобр", PositiveFiniteText);
    if (!IsPositive(Param("Uобр")))
        return Fault("Uобр", PositiveFiniteText);
    if (!IsPositive(m))
        return Fault("m", PositiveFiniteText);
    if (!IsPositive(tmax))
        return Fault("Tпмакс", PositiveFiniteText);
    if (!IsPositive(tpn))
        return Fault("Tpn", PositiveFiniteText);
    const double steps = IsGermanium() ? 6.0 : 8.0;
    d.PhiNom = tmax * BoltzmannOverCharge;
    d.PhiT = tpn * BoltzmannOverCharge;
    d.Isn = iF / std::exp(uF / (m * d.PhiNom));
    d.Isr = d.Isn * std::pow(2.0, (tpn - tmax) / steps);
    d.Iprr = d.Isr * std::exp(uF / (m * d.PhiT));
    if (!IsPositive(d.Isn) || !IsPositive(d.Isr) || !IsPositive(d.Iprr))
        return Fault(Names.ForwardU, SaturationCurrentText);
    if (ModelType == 0) {
        const double a = m * d.PhiT;
        if (!(uF > a))
            return Fault(Names.ForwardU, AboveThermalText);
        const double b = std::log(uF / a);
        d.Uo = (-4e8 * uF + 982404601.0 * a + 2e8 * a * b) * (-2.5e-9 * uF) / (uF - a);
        d.Io = 0.02 * d.Iprr;
        if (!IsPositive((uF - d.Uo) / (d.Iprr - d.Io)) || !IsPositive(d.Uo / d.Io))
            return Fault(Names.ForwardU, KinkResistanceText);
    }
    return {};
}

bool TJunctionElement::CalculateModel()
{
    if (ModelType < 0 || ModelType > 2)
        return true;
    TDerived d;
    const std::string fault = Derive(d);
    if (!fault.empty()) {
        AppMessageBox(fault, MB_ICONERROR);
        return false;
    }
    if (ModelType == 2) {
        SetParam("Phi_t", d.PhiT);
        SetParam("isn", d.Isn);
        SetParam("Fk", d.Fk);
        LeakageR = d.LeakageR;
        SetParam("rб", d.Rb);
        return true;
    }
    SetParam("Uобр_c", Param("Uобр"));
    SetParam("Iобр_c", Param("Iобр"));
    SetParam(Names.ForwardUc, Param(Names.ForwardU));
    if (ModelType == 1)
        SetParam("Tpn_c", Param("Tpn"));
    SetParam("Phi_nom", d.PhiNom);
    SetParam("Phi_t", d.PhiT);
    SetParam("isn", d.Isn);
    SetParam("isr", d.Isr);
    SetParam("Iprr", d.Iprr);
    if (ModelType == 0) {
        SetParam("Uo", d.Uo);
        SetParam("Io", d.Io);
    }
    CopyOwnRows();
    return true;
}

void TJunctionElement::PrepareSimulation()
{
    switch (ModelType) {
    case 0: {
        const double uo = Param("Uo");
        const double io = Param("Io");
        KneeU = uo;
        KneeI = io;
        LinReverseR = Param("Uобр_c") / Param("Iобр_c");
        ForwardR = (Param(Names.ForwardUc) - uo) / (Param("Iprr") - io);
        KneeR = uo / io;
        break;
    }
    case 1:
        ExpUpr = Param(Names.ForwardUc);
        ExpIsr = Param("isr");
        ExpM = Param("m");
        ExpReverseR = Param("Uобр_c") / Param("Iобр_c");
        ExpPhiT = Param("Tpn_c") * BoltzmannOverCharge;
        ExpIprr = ExpIsr * std::exp(ExpUpr / (ExpM * ExpPhiT));
        SetParam("Iprr", ExpIprr);
        LowU = 0.001 * ExpUpr;
        LowI = std::exp(LowU / (ExpM * ExpPhiT)) * ExpIsr;
        break;
    case 2:
        DiffusionTime = BarrierTime = -1.0;
        DiffusionValue = BarrierValue = 0.0;
        InFk = Param("Fk");
        InM = Param("m");
        // Phi_t and isn follow from Tpn and the crystal: with AutoCalc off a file does not
        // keep them, and the run must be the one before saving.
        InPhiT = Param("Tpn") * BoltzmannOverCharge;
        InIsn = CrystalIsn();
        InCj = Param("Cд");
        InN = Param("n");
        InTp = Param("tp");
        LeakageR = InertialLeakage(InIsn);
        break;
    default:
        break;
    }
}

std::string TJunctionElement::ModelRowsFault()
{
    auto ratio = [this](const char* num, const char* den) -> std::string {
        if (!IsPositive(Param(den)))
            return Fault(den, PositiveFiniteText);
        if (!IsPositive(Param(num) / Param(den)))
            return Fault(num, PositiveFiniteText);
        return {};
    };
    switch (ModelType) {
    case 0: {
        std::string fault = ratio("Uобр_c", "Iобр_c");
        if (fault.empty())
            fault = ratio("Uo", "Io");
        if (fault.empty() && !IsPositive(Param("Iprr") - Param("Io")))
            fault = Fault("Iprr", AboveIoText);
        if (fault.empty() && !IsPositive((Param(Names.ForwardUc) - Param("Uo")) / (Param("Iprr") - Param("Io"))))
            fault = Fault(Names.ForwardUc, AboveUoText);
        return fault;
    }
    case 1: {
        std::string fault = ratio("Uобр_c", "Iобр_c");
        if (fault.empty() && !IsPositive(Param("m")))
            fault = Fault("m", PositiveFiniteText);
        if (fault.empty() && !IsPositive(Param("Tpn_c")))
            fault = Fault("Tpn_c", PositiveFiniteText);
        if (fault.empty() &&
            !std::isfinite(std::exp(Param(Names.ForwardUc) / (Param("m") * Param("Tpn_c") * BoltzmannOverCharge))))
            fault = Fault(Names.ForwardUc, InfiniteForwardText);
        return fault;
    }
    default:
        if (!IsPositive(Param("m")))
            return Fault("m", PositiveFiniteText);
        if (!IsPositive(Param("Tpn")))
            return Fault("Tpn", PositiveFiniteText);
        if (!IsPositive(Param("rб")))
            return Fault("rб", PositiveFiniteText);
        return {};
    }
}

std::string TJunctionElement::CheckBeforeRun()
{
    if (ModelType < 0 || ModelType > 2)
        return UnknownModelType(*this, Names.Caption);
    std::string fault;
    if (AutoCalc) {
        TDerived d;
        fault = Derive(d);
    } else {
        fault = ModelRowsFault();
    }
    if (fault.empty() && ModelType != 2)
        fault = OwnRowsFault();
    return fault;
}

bool TJunctionElement::AcceptsModelType(int) const
{
    return true;
}

double TJunctionElement::Voltage()
{
    return Anode->GetPhi() - Cathode->GetPhi();
}

double TJunctionElement::ExpChordConductance(double u) const
{
    const double a = ExpM * ExpPhiT;
    if (u >= LowU)
        return u > ExpUpr ? std::exp(ExpUpr / a) * ExpIsr / a : ExpIsr * std::exp(u / a) / u;
    return u > 0.0 ? LowI / LowU : 1.0 / ExpReverseR;
}

double TJunctionElement::ExpTangentCurrent() const
{
    const double a = ExpM * ExpPhiT;
    return std::exp(ExpUpr / a) * ExpIsr * ExpUpr / a - ExpIprr;
}

double TJunctionElement::BaseConductance()
{
    return 1.0 / Param("rб");
}

double TJunctionElement::LeakageConductance()
{
    return LeakageR > 0.0 ? 1.0 / LeakageR : 0.0;
}

double TJunctionElement::JunctionCurrent()
{
    return -InIsn * (JunctionExp(Voltage() / (InM * InPhiT)) - 1.0);
}

double TJunctionElement::BarrierConductance()
{
    const double u = Voltage();
    if (u >= InFk)
        return 0.0;
    return InCj * std::pow(InFk / (InFk - u), InN) / StepOf(*this);
}

double TJunctionElement::BarrierEmf()
{
    const double t = ModelTimeOf(*this);
    if (t > BarrierTime) {
        BarrierTime = t;
        BarrierValue = -Voltage();
    }
    return BarrierValue;
}

double TJunctionElement::DiffusionConductance()
{
    const double a = InM * InPhiT;
    return (InIsn * (JunctionExp(Voltage() / a) - 1.0) + InIsn) * InTp / a / StepOf(*this);
}

double TJunctionElement::DiffusionEmf()
{
    const double t = ModelTimeOf(*this);
    if (t > DiffusionTime) {
        DiffusionTime = t;
        DiffusionValue = -Voltage();
    }
    return DiffusionValue;
}
