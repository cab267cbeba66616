#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A three-phase voltage inverter: the input is the resistance Ru between U1 and U2; from an
// internal star point each output carries a sine EMF behind Rg, the three 120 degrees apart,
// of amplitude 4.4 V and frequency k Hz per volt of the input (220 V at 50·k Hz below 1 V).
class TAin : public TBaseElement {
public:
    explicit TAin(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }

    double InputVoltage();
    // At the first phase read of each model time: amplitude, frequency and the angle.
    void Update();
    double PhaseEmfA();
    double PhaseEmfB();
    double PhaseEmfC();
    double OutputConductance();
    double InputConductance();

    TConnector* U1 = nullptr;
    TConnector* U2 = nullptr;
    TConnector* Connector_A = nullptr;
    TConnector* Connector_B = nullptr;
    TConnector* Connector_C = nullptr;
    int WholeK = 0;
    double PhaseA = 0.0;
    double PhaseB = 0.0;
    double PhaseC = 0.0;
    double UpdateTime = -1.0;
    double UpdateAt = 0.0;
    double Amplitude = 0.0;
    double AngularFrequency = 0.0;
    // The angle of phase A, accumulated from the frequency of every step.
    double Angle = 0.0;

private:
    double PhaseEmf(double phase);
};

extern const TFormData AinForm;
extern const TElementKind AinKind;
