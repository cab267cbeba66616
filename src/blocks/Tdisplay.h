#pragma once
#include "framework/TConsumer.h"
#include "framework/TElementKinds.h"

class TBlockLabel;
class TBlockShape;

// A receiver drawn as a framed "Дисплей"; its input is recorded like a graph receiver's.
class TDisplay : public TConsumer {
public:
    explicit TDisplay(TScheme& scheme);

    void SetSelected(bool v) override;

    TBlockShape* RectShape = nullptr;
    TBlockLabel* DisplayLabel = nullptr;
};

extern const TFormData DisplayForm;
extern const TElementKind DisplayKind;
