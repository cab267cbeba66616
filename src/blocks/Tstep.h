#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// A step of height h after the delay t.
class TStep : public TProducer {
public:
    explicit TStep(TScheme& scheme);

    void PrepareSimulation() override;
    // A Static h when the delay is not positive: the step is there from time 0 on.
    TValue GetOutputValue() override;

    double OutputValue();

    double h = 0.0;
    double t = 0.0;
};

extern const TFormData StepForm;
extern const TElementKind StepKind;
