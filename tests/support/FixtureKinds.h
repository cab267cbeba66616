#pragma once
// Element kinds made for the tests only; they are not in the palette.
#include "framework/TBaseElement.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TStatic.h"

// A two-terminal element 56 x 24: picture 48 x 24 at (4, 0), Connector1 at (0, 4) and
// Connector2 at (48, 12) (not symmetric, so that a wrong turn or mirror shows), one
// branch G = 1/R between them.
class TTestResistor : public TBaseElement {
public:
    explicit TTestResistor(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    double GetG();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
};

// A resistor that lays out its own terminals: its Loaded moves Connector2 to (48, 0) after
// the form data, as kinds that arrange their children themselves do.
class TTestRelaid : public TTestResistor {
public:
    using TTestResistor::TTestResistor;
    void Loaded() override;
    // Moves Connector2 in the present layout, outside Loaded, and takes the new base.
    void MoveSecondTerminal(int left, int top);
};

// An element whose branches use its internal nodes 0 and 2, a parameter and callbacks.
class TTestInternal : public TBaseElement {
public:
    explicit TTestInternal(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    double GetJ() { return 2.5; }
    double GetDynamic() { return Counter += 1.0; }

    TConnector* Plus = nullptr;
    double Counter = 0.0;
};

// A kind with every optional part of the scheme-file header: model parameters, a database
// ("TestDiodes") and two model types.
class TTestDiode : public TBaseElement {
public:
    explicit TTestDiode(TScheme& scheme);
    bool CalculateModel() override;

    TConnector* Anode = nullptr;
    TConnector* Cathode = nullptr;
    int Calculations = 0;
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

// A static block with two inputs that can add and delete inputs.
class TTestSum : public TStatic {
public:
    using TStatic::TStatic;
    TValue GetOutputValue() override { return TValue(0.0); }
    void AddInput() override { NewInput(); }
    void DeleteInput(TInfoInput* pin) override { DestroyInput(pin); }
    void DeleteOutput(TInfoOutput* pin) override { DestroyOutput(pin); }

    TInfoInput* Input2 = nullptr;
};

class TTestIntegrator : public TDynamic {
public:
    using TDynamic::TDynamic;
};

class TTestSink : public TConsumer {
public:
    using TConsumer::TConsumer;
};

// Two outputs and no input: an input fed by its second output is saved as "n:1".
class TTestSplitter : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
    TInfoOutput* Out1 = nullptr;
    TInfoOutput* Out2 = nullptr;
};

// A terminal and an output pin: neither pin layout nor turning.
class TTestSensor : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
    TConnector* Plus = nullptr;
    TInfoOutput* Output = nullptr;
};

// Only its picture.
class TTestLabel : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
};

// The parameter dialog's kind, for the headless and the window tests, on the diode's form:
// every sort of parameter row, model parameters for three model types of which two are
// named, and the database "TestRectifiers".
// Reference rows: Uобр (мВ, В, кВ; 100 В), Iпр (мА, А; 100 мА), Rб (Ом, кОм, МОм; 1 кОм),
// Mat (the choice Si/Ge), T (only °C; 25), N (no unit; 1).
// Model rows: U0 (model 0 only), Rd (models 1 and 2), Rу (every model), K (shown for none).
// CalculateModel: U0 = N * (0.7 for Si, 0.3 for Ge), Rd = Rб / N, Rу = Uобр / (0.001 * Iпр),
// K = 3; it refuses a forward current of 0 or less.
class TTestRectifier : public TTestDiode {
public:
    explicit TTestRectifier(TScheme& scheme);
    bool CalculateModel() override;
};

// The kind's own refusal in CalculateModel.
extern const char* const NoForwardCurrentText;

extern const TPictureData TestResistorPicture;

// A registry holding the fixture kinds (and the plotter).
const TElementKinds& FixtureKinds();

template <class T>
T* Create(TScheme& scheme, const char* className)
{
    return dynamic_cast<T*>(CreateElementByClassName(scheme, className, FixtureKinds()));
}

TTestRectifier* CreateTestRectifier(TScheme& scheme);

// A resistor whose element box starts at (left, top).
TTestResistor* CreateResistor(TScheme& scheme, int left, int top);
