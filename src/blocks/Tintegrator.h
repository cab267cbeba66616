#pragma once
#include "framework/TDynamic.h"
#include "framework/TElementKinds.h"

// The pure integrator y = IC + ∫u dt, a state-space block of order 1.
class TIntegrator : public TDynamic {
public:
    explicit TIntegrator(TScheme& scheme);

    int GetOrder() override;
    matrix GetA() override;
    matrix GetB() override;
    matrix GetC() override;
    matrix GetD() override;
    // The parameter IC itself, read when the engine builds its equations.
    double GetInitialState(int i) override;
};

extern const TFormData IntegratorForm;
extern const TElementKind IntegratorKind;
