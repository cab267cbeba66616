#pragma once
#include "circuit/TJunctionElement.h"
#include "framework/TElementKinds.h"

// A semiconductor diode between Anode and Cathode: piecewise-linear (0) and exponential (1)
// models without inertia, offered by the dialog, and the inertial model 2 that only a scheme
// file selects.
class TDiode : public TJunctionElement {
public:
    explicit TDiode(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;

    double LinConductance();
    double LinEmf();
    double LinCurrent();
    double ExpConductance();
    double ExpCurrent();
};

extern const TFormData DiodeForm;
extern const TElementKind DiodeKind;
