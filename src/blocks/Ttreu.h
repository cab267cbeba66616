#pragma once
#include "blocks/TAmplitudeGenerator.h"
#include "framework/TElementKinds.h"

// A triangle of amplitude A1: up to A1 at a quarter of the period, down to -A1 at three
// quarters, back to 0. The peaks belong to the pieces that reach them, so they read +-A1.
class TTreu : public TAmplitudeGenerator {
public:
    explicit TTreu(TScheme& scheme);

    double Shape(double c) const override;
};

extern const TFormData TreuForm;
extern const TElementKind TreuKind;
