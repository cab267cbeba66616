#pragma once
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// The current I leaves at Plus into the circuit and returns at Minus, whatever the voltage.
class TCurrentSource : public TBaseElement {
public:
    explicit TCurrentSource(TScheme& scheme);

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
};

extern const TFormData CurrentSourceForm;
extern const TElementKind CurrentSourceKind;
