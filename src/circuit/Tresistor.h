#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A fixed conductance 1/R between its terminals.
class TResistor : public TBaseElement {
public:
    explicit TResistor(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    // Once, when the equations are built.
    double Conductance();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
};

extern const TFormData ResistorForm;
extern const TElementKind ResistorKind;
