#pragma once
#include "framework/TConsumer.h"
#include "framework/TElementKinds.h"

// The graph receiver: a consumer with its own picture and nothing else.
class TPlotter : public TConsumer {
public:
    using TConsumer::TConsumer;
};

extern const TFormData PlotterForm;
extern const TElementKind PlotterKind;
