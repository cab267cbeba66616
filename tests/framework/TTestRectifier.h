#pragma once
// A kind for the parameter dialog's tests, shared by the headless and the window tests: every
// sort of parameter row, model parameters for three model types of which two are named, and
// the database "TestRectifiers".
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// Reference rows: Uобр (мВ, В, кВ; 100 В), Iпр (мА, А; 100 мА), Rб (Ом, кОм, МОм; 1 кОм),
// Mat (the choice Si/Ge), T (only °C; 25), N (no unit; 1).
// Model rows: U0 (model 0 only), Rd (models 1 and 2), Rу (every model), K (shown for none).
// CalculateModel: U0 = N * (0.7 for Si, 0.3 for Ge), Rd = Rб / N, Rу = Uобр / (0.001 * Iпр),
// K = 3; it refuses a forward current of 0 or less.
class TTestRectifier : public TBaseElement {
public:
    explicit TTestRectifier(TScheme& scheme);
    bool CalculateModel() override;

    TConnector* Anode = nullptr;
    TConnector* Cathode = nullptr;
    int Calculations = 0;
};

extern const TElementKind TestRectifierKind;
// The kind's own refusal in CalculateModel.
extern const char* const NoForwardCurrentText;

TTestRectifier* CreateTestRectifier(TScheme& scheme);
