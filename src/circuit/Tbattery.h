#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A storage battery: its EMF sits on internal node 0 above Minus behind 10 Ω, Plus joins
// that node through Rвн, and the EMF integrates the voltage across Rвн with the charge or
// the discharge coefficient.
class TBattery : public TBaseElement {
public:
    explicit TBattery(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }
    void PrepareSimulation() override;
    // Once, when the equations are built.
    double Conductance();
    // At every read; refreshed at the first read of each step.
    double EmfValue();

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    double LastTime = -1.0;
    double Emf = 0.0;
};

extern const TFormData BatteryForm;
extern const TElementKind BatteryKind;
