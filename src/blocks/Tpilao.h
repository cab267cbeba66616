#pragma once
#include "blocks/TAmplitudeGenerator.h"
#include "framework/TElementKinds.h"

// A falling sawtooth from A1 toward 0 in every period.
class TPilaO : public TAmplitudeGenerator {
public:
    explicit TPilaO(TScheme& scheme);

    double Shape(double c) const override;
};

extern const TFormData PilaOForm;
extern const TElementKind PilaOKind;
