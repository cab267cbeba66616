#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// An input resistance between Uin and GndIn, and between Uout and GndOut a source of -K times
// the input voltage behind the output resistance. The source is controlled by the input
// voltage of the potentials being solved, as the circuit's controlled sources are: feedback
// from the output to the input is solved within the step. Taken from the previous step's
// input, as once, any loop gain above 1 grew without bound.
//
// Its model rows repeat the names of its reference rows. They are kept apart: the
// calculation copies the reference rows into them, a run uses them, and a scheme file gives
// each name's first line to the reference row and its second to the model row.
class TAmplifier : public TBaseElement {
public:
    explicit TAmplifier(TScheme& scheme);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    std::string CheckBeforeRun() override;

    double InputConductance();
    double OutputConductance();
    double OutputEmf();

    // The model row of that name (Rin, Rout, K).
    TParameter* ModelParam(const char* name);

    // In the order of the kind's published fields, which is also their order in link lines.
    TConnector* Uin = nullptr;
    TConnector* GndIn = nullptr;
    TConnector* GndOut = nullptr;
    TConnector* Uout = nullptr;
    double Emf = 0.0;
    double InConductance = 0.0;
    double OutConductance = 0.0;
    double InResistance = 0.0;
    double OutResistance = 0.0;
    double Amplification = 0.0;
};

extern const TFormData AmplifierForm;
extern const TElementKind AmplifierKind;
