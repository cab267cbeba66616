#pragma once
// Element kinds made for the engine's tests; each states its equations in the plainest form.
// The sensor and the controlled sources are the circuit's own kinds: the engine knows them by
// their coupling, which a copy would have to inherit from them anyway.
#include <limits>
#include <string>
#include <vector>

#include "framework/TBaseElement.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"
#include "RunFakes.h"
#include "simulation/TViewerStarter.h"

// Connector1 at (0, 20) and Connector2 at (60, 20): the form of the two-terminal fixtures.
class TTwoTerminalFixture : public TBaseElement {
public:
    using TBaseElement::TBaseElement;

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
};

// One branch Connector1 -> Connector2 whose G, E and J are the parameters of those names.
class TFixedBranch : public TTwoTerminalFixture {
public:
    explicit TFixedBranch(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    void Set(double g, double e, double j);
};

// Backward-Euler capacitor: G = C/h once, J = (C/h)·u of the last step, refreshed at the
// first evaluation of each step.
class TCompanionCapacitor : public TTwoTerminalFixture {
public:
    explicit TCompanionCapacitor(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    void PrepareSimulation() override;
    double Conductance();
    double Current();

    double LastTime = -1.0;
    double LastCurrent = 0.0;
};

// An exponential junction Connector1 -> Connector2, i = Is·(exp(u/Vt) - 1), read from the
// potentials of every evaluation, so that Newton needs several iterations.
class TExponentialBranch : public TTwoTerminalFixture {
public:
    using TTwoTerminalFixture::TTwoTerminalFixture;
    const TBranchTemplate* GetBranches() override;
    // Reads nothing but its terminals' potentials, so the engine may leave out its reads in
    // the columns of other nodes.
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    double Current();

    double Is = 1e-12;
    double Vt = 0.025;
};

// A source behind an internal node: Minus -> internal 0 with G 0.1 and E, then internal 0
// -> Plus with G = 1/R.
class TInternalSource : public TBaseElement {
public:
    explicit TInternalSource(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
};

// A conductance whose J counts its reads: one read per evaluation is the engine's promise.
class TCountingBranch : public TTwoTerminalFixture {
public:
    using TTwoTerminalFixture::TTwoTerminalFixture;
    const TBranchTemplate* GetBranches() override;
    // Its constant J may be declared held, which lets the engine leave out its reads.
    bool CallbacksHeldWithinModelTime() const override { return Held; }
    double Current();

    long Reads = 0;
    bool Held = false;
};

// Output a + b·t, and from the time NotANumberFrom on a NaN.
class TRampProducer : public TProducer {
public:
    explicit TRampProducer(TScheme& scheme) : TProducer(scheme) {}
    TValue GetOutputValue() override;
    double Value();

    double a = 0.0;
    double b = 1.0;
    bool Constant = false;
    double NotANumberFrom = std::numeric_limits<double>::infinity();
};

// Output k times the sum of its inputs.
class TGainBlock : public TStatic {
public:
    explicit TGainBlock(TScheme& scheme) : TStatic(scheme) {}
    TValue GetOutputValue() override;
    double Value();

    double k = 1.0;
};

// State-space block of any order with matrices given as rows.
class TStateBlock : public TDynamic {
public:
    explicit TStateBlock(TScheme& scheme) : TDynamic(scheme) {}
    int GetOrder() override { return Order; }
    matrix GetA() override { return Rows(a, Order, Order, &TStateBlock::A0); }
    matrix GetB() override { return Rows(b, Order, 1, &TStateBlock::B0); }
    matrix GetC() override { return Rows(c, 1, Order, &TStateBlock::C0); }
    matrix GetD() override { return Rows(d, 1, 1, &TStateBlock::D0); }
    // With Bound set, the first entry of each matrix is a callback giving the same number.
    double A0() { return a[0]; }
    double B0() { return b[0]; }
    double C0() { return c[0]; }
    double D0() { return d[0]; }
    double GetInitialState(int i) override { return i < static_cast<int>(x0.size()) ? x0[static_cast<std::size_t>(i)] : 0.0; }

    int Order = 1;
    std::vector<double> a{0.0}, b{1.0}, c{1.0}, d{0.0}, x0;
    bool Bound = false;

private:
    matrix Rows(const std::vector<double>& v, int rows, int cols, double (TStateBlock::*first)());
};

class TProbe : public TConsumer {
public:
    explicit TProbe(TScheme& scheme) : TConsumer(scheme) {}
};

// A consumer whose input drives a branch Connector1 -> Connector2 (G 1, E the input), read
// as a machine reads its angle: once per model time, at the first read after it advanced.
// Seen holds the input of every such update.
class TInputFollower : public TConsumer {
public:
    explicit TInputFollower(TScheme& scheme) : TConsumer(scheme) {}
    const TBranchTemplate* GetBranches() override;
    void PrepareSimulation() override;
    double Emf();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    double LastTime = 0.0;
    double Held = 0.0;
    std::vector<double> Seen;
};

extern const TElementKind FixedBranchKind, CompanionCapacitorKind, ExponentialBranchKind, InternalSourceKind,
    CountingBranchKind, RampProducerKind, GainBlockKind, TwoInputGainKind, StateBlockKind, ProbeKind,
    InputFollowerKind;

template <class T>
T* Make(TScheme& scheme, const TElementKind& kind, int left = 0, int top = 0)
{
    T* element = dynamic_cast<T*>(CreateElement(scheme, kind));
    if (element)
        element->SetBounds(left, top, element->Width(), element->Height());
    return element;
}

// 10 V behind 1 kΩ (a fixed branch of 1 mS) into the companion capacitor of 1 µF, at rest.
TCompanionCapacitor* ChargingCapacitor(TScheme& scheme);

// Stands for the viewer: counts its starts and finds "graf.grp" as the viewer would.
class TFakeViewer : public TViewerStarter {
public:
    bool StartAndWait(std::string& error) override;

    int Starts = 0;
    bool Fails = false;
    std::string GraphSeen;
};
