#pragma once
#include "framework/TElementKinds.h"
#include "machines/TThreePhaseMotor.h"

// The three-phase induction motor with a short-circuited rotor: the stator phases from
// Connector_A, _B, _C to the star point, one output chosen by vv.
class TAtd : public TThreePhaseMotor {
public:
    explicit TAtd(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
};

extern const TFormData AtdForm;
extern const TElementKind AtdKind;
