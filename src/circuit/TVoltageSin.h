#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// The EMF E·sin(w·t + phi) from Minus to Plus behind its internal resistance Rvn.
class TVoltageSin : public TBaseElement {
public:
    explicit TVoltageSin(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }
    // Once, when the equations are built.
    double InternalConductance();
    // Computed at the first read of each model time; the equation dump reads 0.
    double Emf();

    TConnector* Minus = nullptr;
    TConnector* Plus = nullptr;
    double Amplitude = 0.0;
    double AngularFrequency = 0.0;
    double InitialPhase = 0.0;
    double InternalR = 0.0;
    double UpdateTime = -1.0;
    double EmfValue = 0.0;
};

extern const TFormData VoltageSinForm;
extern const TElementKind VoltageSinKind;
