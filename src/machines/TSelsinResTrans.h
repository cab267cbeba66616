#pragma once
#include <array>

#include "framework/TElementKinds.h"
#include "machines/TSelsinConsumer.h"

// The selsyn receiver in transformer mode: the transmitter's coupling turned by a quarter
// turn, cos(θ + π/2), cos(θ + 7π/6), cos(θ − π/6), so its stator winding carries the error
// between its input's angle and the field the phases bring.
class TSelsinResTrans : public TSelsinConsumer {
public:
    explicit TSelsinResTrans(TScheme& scheme);
};

// The coupling cosines of the transformer mode at the angle θ.
std::array<double, 3> QuarterTurnedCosines(double theta);

extern const TFormData SelsinResTransForm;
extern const TElementKind SelsinResTransKind;
