/*
 * Declares the sine source. PrepareSimulation copies the A, w and phi parameters into the fields
 * that OutputValue reads at each model time.
 */
#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// A sine of the model time: A·sin(w·t + phi).
class TSinusoid : public TProducer {
public:
    explicit TSinusoid(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double A = 0.0;
    double w = 0.0;
    double phi = 0.0;
};

extern const TFormData SinusoidForm;
extern const TElementKind SinusoidKind;
