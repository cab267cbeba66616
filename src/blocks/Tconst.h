#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

class TBlockLabel;
class TBlockShape;

// A constant that shows its value on the block.
class TConst : public TProducer {
public:
    explicit TConst(TScheme& scheme);

    void SetSelected(bool v) override;
    int LoadFromStrings(const char* header, TStringList& lines, int index) override;
    void EditParams() override;
    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();
    // Keeps the frame around the value text.
    void UpdateLabel();

    double K = 0.0;
    TBlockShape* RectShape = nullptr;
    TBlockLabel* NumLabel = nullptr;
};

extern const TFormData ConstForm;
extern const TElementKind ConstKind;
