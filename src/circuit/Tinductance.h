#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// Backward-Euler companion of an inductance: conductance h/L fixed for the run, parallel
// source current that accumulates minus (h/L) times the voltage of every past step.
class TInductance : public TBaseElement {
public:
    explicit TInductance(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }
    void PrepareSimulation() override;
    // Once, when the equations are built.
    double Conductance();
    // At every read; refreshed at the first read of each step.
    double Current();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    double LastTime = -1.0;
    double LastCurrent = 0.0;
};

extern const TFormData InductanceForm;
extern const TElementKind InductanceKind;
