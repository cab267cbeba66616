#pragma once
// Element kinds made for the framework tests only; they are not in the palette.
#include "framework/TBaseElement.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"

// A two-terminal element with terminals at the middle of its left and right edges and
// one branch G = 1/R between them.
class TTestResistor : public TBaseElement {
public:
    explicit TTestResistor(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    double GetG();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
};

// An element whose branches use its internal nodes 0 and 2, a parameter and a callback.
class TTestInternal : public TBaseElement {
public:
    explicit TTestInternal(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    double GetJ() { return 2.5; }
    double GetDynamic() { return Counter += 1.0; }

    TConnector* Plus = nullptr;
    double Counter = 0.0;
};

class TTestSource : public TProducer {
public:
    using TProducer::TProducer;
    TValue GetOutputValue() override { return TValue(1.0); }
};

class TTestGain : public TStatic {
public:
    using TStatic::TStatic;
    TValue GetOutputValue() override { return TValue(2.0); }
};

class TTestIntegrator : public TDynamic {
public:
    using TDynamic::TDynamic;
};

class TTestSink : public TConsumer {
public:
    using TConsumer::TConsumer;
};

extern const TElementKind TestResistorKind;
extern const TElementKind TestInternalKind;
extern const TElementKind TestSourceKind;
extern const TElementKind TestGainKind;
extern const TElementKind TestIntegratorKind;
extern const TElementKind TestSinkKind;

// A registry holding the fixture kinds (and the plotter).
const TElementKinds& FixtureKinds();

template <class T>
T* Create(TScheme& scheme, const char* className)
{
    return dynamic_cast<T*>(CreateElementByClassName(scheme, className, FixtureKinds()));
}
