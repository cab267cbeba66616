#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// The ground mark: a terminal for drawing, with no equation. The reference node of the
// equations is chosen by number, not by this mark.
class TGround : public TBaseElement {
public:
    using TBaseElement::TBaseElement;

    TConnector* Connector = nullptr;
};

extern const TFormData GroundForm;
extern const TElementKind GroundKind;
