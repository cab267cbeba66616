#pragma once
#include <string>

#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "machines/TInductionRotor.h"
#include "machines/TSelsinElement.h"

// The selsyn receiver: the transmitter's windings on a rotor that turns freely under their
// torque against the load of its model type; its angle and torques go out at Output.
class TSelsinRes : public TSelsinElement<TProducer>, public TInductionRotor {
public:
    explicit TSelsinRes(TScheme& scheme);

    void PrepareSimulation() override;
    std::string CheckBeforeRun() override;
    bool WritesExtraParam(int i) const override;
    TValue GetOutputValue() override;

    double OutputValue();
    // Finishes the step just solved at the potentials as they stand, turns the rotor under
    // that step's torque over h, forms the next step at the new angle.
    void Step() override;

    double StepSize = 0.0;
    // The row of vv, taken when the run starts.
    int Choice = 0;

protected:
    double UpdatedAt() const override { return LastTime; }
};

extern const TFormData SelsinResForm;
extern const TElementKind SelsinResKind;
