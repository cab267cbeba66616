#pragma once
#include "blocks/TAmplitudeGenerator.h"
#include "framework/TElementKinds.h"

// A rising sawtooth from 0 toward A1 in every period.
class TPilaP : public TAmplitudeGenerator {
public:
    explicit TPilaP(TScheme& scheme);

    double Shape(double c) const override;
};

extern const TFormData PilaPForm;
extern const TElementKind PilaPKind;
