#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A diode optocoupler as a drawing with parameters and database types; its terminals are
// joined to nothing inside it, so it conducts nothing.
class TOptoPair : public TBaseElement {
public:
    explicit TOptoPair(TScheme& scheme);

    TConnector* InAnode = nullptr;
    TConnector* OutCatode = nullptr;
    TConnector* InCatode = nullptr;
    TConnector* OutAnode = nullptr;
};

extern const TFormData OptoPairForm;
extern const TElementKind OptoPairKind;
