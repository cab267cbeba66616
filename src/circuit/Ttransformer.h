#pragma once
#include "circuit/TTransformerBase.h"
#include "framework/TElementKinds.h"

// The linear transformer with winding resistances: a magnetizing inductance Lm and the
// resistances r1, r2 of the two windings, with the turns ratio ktr; its model rows follow from
// nameplate and no-load data.
class TTransformer : public TTransformerBase {
public:
    explicit TTransformer(TScheme& scheme);

    double Ratio = 0.0;
    double MagnetizingL = 0.0;
    double WindingR1 = 0.0;
    double WindingR2 = 0.0;

protected:
    std::string Derive(TWindingParams& model) override;
    TWindingParams ModelWindings() override;
    const char* Caption() const override;
};

extern const TFormData TransformerForm;
extern const TElementKind TransformerKind;
