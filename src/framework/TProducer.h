#pragma once
#include "framework/TBaseElement.h"
#include "framework/TFormData.h"

// A signal source. It is in Scheme.Producers exactly as long as it lives.
class TProducer : public TBaseElement {
public:
    explicit TProducer(TScheme& scheme);
    ~TProducer() override;

    // The block's output, as a rule Dynamic and bound to one of the block's functions.
    virtual TValue GetOutputValue() = 0;

    TInfoOutput* Output = nullptr;
};

// The form data of the base, applied after the element base's.
extern const TFormData ProducerForm;
