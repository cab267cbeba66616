#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// Dead zone with saturation: 0 for ld <= x <= rd; beyond it x, cut to hl from above
// and raised to ll from below.
class TDeadLimit : public TStatic {
public:
    explicit TDeadLimit(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double ld = 0.0;
    double rd = 0.0;
    double hl = 0.0;
    double ll = 0.0;
};

extern const TFormData DeadLimitForm;
extern const TElementKind DeadLimitKind;
