#pragma once
#include <string>

#include "framework/TBaseElement.h"

// k/q as the product of Boltzmann's constant and the reciprocal of the elementary charge the
// models are rated with (8.625e-5 V/K).
inline constexpr double BoltzmannOverCharge = 1.38e-23 * 6.25e18;

// The names by which a kind with a pn junction between Anode and Cathode calls its forward
// ratings and its caption in messages: the diode's Uпр/Iпр/Upr_c, the thyristor's Uос/Iос/Uос_c.
struct TJunctionNames {
    const char* Caption;
    const char* ForwardU;
    const char* ForwardI;
    const char* ForwardUc;
};

// What the diode and the thyristor share: the derivation of the three models' parameters from
// the catalogue data, the working fields of the piecewise-linear (0), exponential (1) and
// inertial (2) models, and the inertial model's branches and callbacks, which are the same for
// both kinds (the thyristor's model 2 is a diode).
class TJunctionElement : public TBaseElement {
public:
    TJunctionElement(TScheme& scheme, const TJunctionNames& names);

    // Writes the model parameters of ModelType from the reference ones; false, with a message
    // naming the parameter and nothing written, when a result would be infinite, undefined or
    // a resistance not above zero.
    bool CalculateModel() override;
    // The junction's fields of ModelType.
    void PrepareSimulation() override;
    // Why a run cannot start with the present values (reference ones when AutoCalc is on,
    // then the model rows a run reads), or that ModelType has no table; empty when it can.
    std::string CheckBeforeRun() override;
    // A file may hold any model type: one without a table is kept and refused at Start.
    bool AcceptsModelType(int type) const override;

    double Voltage();

    // The exponential model's conductance before its absolute value is taken.
    double ExpChordConductance(double u) const;
    // The exponential model's parallel current above ExpUpr (the tangent's offset).
    double ExpTangentCurrent() const;

    // Model 2.
    double BaseConductance();
    double LeakageConductance();
    double JunctionCurrent();
    double BarrierConductance();
    double BarrierEmf();
    double DiffusionConductance();
    double DiffusionEmf();

    TConnector* Anode = nullptr;
    TConnector* Cathode = nullptr;
    double ForwardR = 0.0;
    double KneeR = 0.0;
    double LinReverseR = 0.0;
    double KneeU = 0.0;
    double KneeI = 0.0;
    double InFk = 0.0;
    double InM = 0.0;
    double InPhiT = 0.0;
    double InIsn = 0.0;
    double InCj = 0.0;
    double InN = 0.0;
    double InTp = 0.0;
    double ExpPhiT = 0.0;
    double ExpIsr = 0.0;
    double ExpReverseR = 0.0;
    double ExpUpr = 0.0;
    double ExpM = 0.0;
    double LowU = 0.0;
    double LowI = 0.0;
    double BarrierTime = -1.0;
    double BarrierValue = 0.0;
    double DiffusionTime = -1.0;
    double DiffusionValue = 0.0;

protected:
    // The kind's own further copies (the thyristor's gate rows) and its refusals of them.
    virtual void CopyOwnRows() {}
    virtual std::string OwnRowsFault() { return {}; }

    double Param(const char* name);
    void SetParam(const char* name, double value);
    // "Тип": Si (row 0) or Ge.
    bool IsGermanium();
    // The inertial model's saturation current, fixed by the crystal.
    double CrystalIsn();
    std::string Fault(const char* name, const char* reason) const;

    const TJunctionNames& Names;
    // The inertial model's leakage resistance; 0 when there is none.
    double LeakageR = 0.0;
    // The exponential model's Iprr as the run starts.
    double ExpIprr = 0.0;

private:
    struct TDerived;
    std::string Derive(TDerived& d);
    std::string ModelRowsFault();
    double InertialLeakage(double isn);
};

// The inertial model's five branches, on TJunctionElement's terminals and callbacks.
extern const TBranchTemplate InertialJunctionBranches[];
