#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// A ramp of slope h that starts at the delay t.
class TRamp : public TProducer {
public:
    explicit TRamp(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double h = 0.0;
    double t = 0.0;
};

extern const TFormData RampForm;
extern const TElementKind RampKind;
