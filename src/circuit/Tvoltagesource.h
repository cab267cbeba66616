#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// EMF E from Minus to Plus behind its internal resistance Rвн.
class TVoltageSource : public TBaseElement {
public:
    explicit TVoltageSource(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    // Once, when the equations are built.
    double Conductance();

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
};

extern const TFormData VoltageSourceForm;
extern const TElementKind VoltageSourceKind;
