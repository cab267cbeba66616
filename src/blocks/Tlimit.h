#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// Saturation: x held between L and H (with H below L every x above H gives H, any other L).
class TLimit : public TStatic {
public:
    explicit TLimit(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double H = 0.0;
    double L = 0.0;
};

extern const TFormData LimitForm;
extern const TElementKind LimitKind;
