#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A cable with its plug: drawn and saved with its voltage, but it joins nothing: its two
// terminals stay in their own nets and no current flows between them.
class TCable : public TBaseElement {
public:
    explicit TCable(TScheme& scheme);

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
};

extern const TFormData CableForm;
extern const TElementKind CableKind;
