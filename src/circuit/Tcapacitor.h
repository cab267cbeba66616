#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// Backward-Euler companion of a capacitance: conductance C/h fixed for the run, series EMF
// minus the voltage of the previous step.
class TCapacitor : public TBaseElement {
public:
    explicit TCapacitor(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }
    void PrepareSimulation() override;
    // Once, when the equations are built.
    double Conductance();
    // At every read; refreshed at the first read of each step.
    double Emf();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    double LastTime = -1.0;
    double LastEmf = 0.0;
};

extern const TFormData CapacitorForm;
extern const TElementKind CapacitorKind;
