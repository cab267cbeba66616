#pragma once
// Element kinds for the editor window's tests only.
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// A bare box of 68 x 16 with no pins and no terminals.
class TTestBox : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
};

// A current source of 1.5 A with a conductance of 1 S from Connector1 to Connector2: the net
// on Connector1 settles at 1.5 V above the one on Connector2.
class TTestCurrentSource : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
    const TBranchTemplate* GetBranches() override;

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
};

// A source whose current is not a number: the run that uses it fails at its first step.
class TTestNanSource : public TTestCurrentSource {
public:
    using TTestCurrentSource::TTestCurrentSource;
    const TBranchTemplate* GetBranches() override;
};

// Its parameter dialog (a right click) fails, as a broken command would.
class TTestFaulty : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
    void EditParams() override;
};

// Registers the kinds above.
void RegisterEditorTestKinds(TElementKinds& kinds);
