#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// An ideal relay: H from x = 0 up, L below.
class TRelay : public TStatic {
public:
    explicit TRelay(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double H = 0.0;
    double L = 0.0;
};

extern const TFormData RelayForm;
extern const TElementKind RelayKind;
