#pragma once
#include "blocks/TFramedValueBlock.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

class TBlockLabel;
class TBlockShape;

// A constant that shows its value on the block.
class TConst : public TFramedValueBlock<TProducer> {
public:
    explicit TConst(TScheme& scheme);

    TValue GetOutputValue() override;

    double OutputValue();

    TBlockShape* RectShape = nullptr;
    TBlockLabel* NumLabel = nullptr;

protected:
    TBlockShape& Frame() override { return *RectShape; }
    TBlockLabel& ValueText() override { return *NumLabel; }
    // The output stays at the frame's right side.
    void PlacePins(int oldFrameWidth) override;
};

extern const TFormData ConstForm;
extern const TElementKind ConstKind;
