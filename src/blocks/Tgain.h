#pragma once
#include "blocks/TFramedValueBlock.h"
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

class TBlockLabel;
class TBlockShape;

// The proportional block K·x; its coefficient is shown on the block.
class TGain : public TFramedValueBlock<TStatic> {
public:
    explicit TGain(TScheme& scheme);

    TValue GetOutputValue() override;

    double OutputValue();

    TBlockShape* Shape = nullptr;
    TBlockLabel* ValueLabel = nullptr;

protected:
    TBlockShape& Frame() override { return *Shape; }
    TBlockLabel& ValueText() override { return *ValueLabel; }
    // The pins stay at the frame's sides.
    void PlacePins(int oldFrameWidth) override;
};

extern const TFormData GainForm;
extern const TElementKind GainKind;
