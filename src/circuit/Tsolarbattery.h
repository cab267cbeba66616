#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A photoconverter: the current I out of Plus with the conductance 1/Rвн across the terminals.
class TSolarBattery : public TBaseElement {
public:
    explicit TSolarBattery(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    // Once, when the equations are built.
    double Conductance();

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
};

extern const TFormData SolarBatteryForm;
extern const TElementKind SolarBatteryKind;
