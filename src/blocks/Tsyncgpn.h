#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// A sawtooth of slope Kr from the start of the run, back to 0 whenever the input crosses zero
// upward. The first evaluation at a new model time decides the state for that time.
class TSyncGPN : public TStatic {
public:
    explicit TSyncGPN(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double Kr = 0.0;
    double PrevInput = 0.0;
    double PrevTime = 0.0;
    double RampValue = 0.0;
    double StartTime = 0.0;
};

extern const TFormData SyncGPNForm;
extern const TElementKind SyncGPNKind;
