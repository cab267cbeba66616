#pragma once
#include "framework/TBaseElement.h"
#include "framework/TFormData.h"

// A signal sink: the engine records its input at every output point. It is in Scheme.Consumers exactly as long as it lives.
class TConsumer : public TBaseElement {
public:
    explicit TConsumer(TScheme& scheme);
    ~TConsumer() override;

    // Its position in Scheme.Consumers, which is its row of the engine's consumer inputs.
    int ConsumerRow() const;

    TInfoInput* Input = nullptr;
};

// The form data of the base, applied after the element base's.
extern const TFormData ConsumerForm;
