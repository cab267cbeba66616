#pragma once
#include "framework/TElementKinds.h"
#include "machines/TSelsinConsumer.h"

// The selsyn transmitter: the stator couples to phase a, b, c by cos θ, cos(θ + 2π/3),
// cos(θ − 2π/3) of the input's angle.
class TSelsinDat : public TSelsinConsumer {
public:
    explicit TSelsinDat(TScheme& scheme);
};

extern const TFormData SelsinDatForm;
extern const TElementKind SelsinDatKind;
