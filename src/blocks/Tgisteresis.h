#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// A relay with hysteresis: it switches on (output H_y) when the input rises above H_x and off
// (output L_y) when it falls to L_x or below. Every run starts switched off.
//
// Its state follows the solutions of the steps, not Newton's iterates: through a step's
// iterations and Jacobian columns the output is the level of the state the step began with,
// a constant, so the iteration is that of a fixed source. The input of the solution decides
// the switching; a step whose solution switches the relay is solved again with the new level,
// and the relay switches no more within that step. An overshooting iterate therefore never
// turns it, and inside a loop (relay, source, inductor, sensor back to the relay) each solve
// of a step has a solution, where a switching iterate could cycle between two levels neither
// of which is consistent.
class TGisteresis : public TStatic {
public:
    explicit TGisteresis(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;
    // An upper threshold below the lower one would flip the output at every evaluation
    // inside the band, and Newton's iteration would never settle.
    std::string CheckBeforeRun() override;

    // The level of the present state, whatever the input.
    double OutputValue();
    bool HasStepState() const override { return true; }
    bool StepSolved() override;
    void StepAccepted() override;

    double H_x = 0.0;
    double L_x = 0.0;
    double H_y = 0.0;
    double L_y = 0.0;
    double LastOutput = 0.0;
    // Kept apart from the output levels, so that an inverting relay (H_y below L_y) or
    // levels closer than any tolerance still remember their state.
    bool SwitchedOn = false;
    // The relay switched within the step in progress.
    bool SwitchedInStep = false;
};

extern const TFormData GisteresisForm;
extern const TElementKind GisteresisKind;
