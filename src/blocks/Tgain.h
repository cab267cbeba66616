#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

class TBlockLabel;
class TBlockShape;

// The proportional block K·x; its coefficient is shown on the block.
class TGain : public TStatic {
public:
    explicit TGain(TScheme& scheme);

    void SetSelected(bool v) override;
    int LoadFromStrings(const char* header, TStringList& lines, int index) override;
    void EditParams() override;
    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();
    // Keeps the frame around the value text and the pins at its sides.
    void UpdateLabel();

    double K = 0.0;
    TBlockShape* Shape = nullptr;
    TBlockLabel* ValueLabel = nullptr;
};

extern const TFormData GainForm;
extern const TElementKind GainKind;
