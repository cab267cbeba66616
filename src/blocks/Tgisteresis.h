#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// A relay with hysteresis: it switches on (output H_y) when the input rises above H_x and off
// (output L_y) when it falls to L_x or below. Every run starts switched off.
class TGisteresis : public TStatic {
public:
    explicit TGisteresis(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;
    // An upper threshold below the lower one would flip the output at every evaluation
    // inside the band, and Newton's iteration would never settle.
    std::string CheckBeforeRun() override;

    // The state follows every evaluation of the run, Newton's included; the evaluation of
    // the build's dump, before time 0, changes nothing.
    double OutputValue();

    double H_x = 0.0;
    double L_x = 0.0;
    double H_y = 0.0;
    double L_y = 0.0;
    double LastOutput = 0.0;
    // Kept apart from the output levels, so that an inverting relay (H_y below L_y) or
    // levels closer than any tolerance still remember their state.
    bool SwitchedOn = false;
};

extern const TFormData GisteresisForm;
extern const TElementKind GisteresisKind;
