#pragma once
#include "circuit/TTransformerBase.h"
#include "framework/TElementKinds.h"

// The linear transformer with full losses and leakage: besides the winding resistances the
// leakage inductances Ls1, Ls2 and the iron-loss resistance rm in series with Lm; its model
// rows follow from nameplate, no-load and short-circuit data, the iron loss scaled to the
// working frequency.
class TTransformator : public TTransformerBase {
public:
    explicit TTransformator(TScheme& scheme);

    double Ratio = 0.0;
    double MagnetizingL = 0.0;
    double LeakageL1 = 0.0;
    double LeakageL2 = 0.0;
    double MagnetizingR = 0.0;
    double WindingR1 = 0.0;
    double WindingR2 = 0.0;

protected:
    std::string Derive(TWindingParams& model) override;
    void StoreModel(const TWindingParams& model) override;
    TWindingParams ModelWindings() override;
    const char* Caption() const override;
};

extern const TFormData TransformatorForm;
extern const TElementKind TransformatorKind;
