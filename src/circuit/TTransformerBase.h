#pragma once
#include <string>

#include "circuit/TWindingCore.h"
#include "framework/TBaseElement.h"

// What the two single-phase transformers share: winding I between in and z1, winding II
// between out and z2 (in and out the like-polarity ends), one branch each, computed by the
// winding core from the kind's model rows.
class TTransformerBase : public TBaseElement {
public:
    using TBaseElement::TBaseElement;

    // The model rows from the reference rows (model type 0); a refusal shows its message and
    // leaves the rows as they were.
    bool CalculateModel() override;
    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }

    double Conductance1();
    double Conductance2();
    // The first read after the model time advanced takes the last step's currents as the
    // history; every read then uses the other winding's present voltage. The equation dump
    // reads what the last evaluation left (0 after the preparation).
    double Emf1();
    double Emf2();
    void Update();

    TConnector* in = nullptr;
    TConnector* z1 = nullptr;
    TConnector* out = nullptr;
    TConnector* z2 = nullptr;
    double WindingU[2] = {};
    double WindingG[2] = {};
    double WindingE[2] = {};
    double LastTime = 0.0;
    TWindingCore Core;

protected:
    // The winding model of the kind's model rows.
    virtual TWindingParams ModelWindings() = 0;
    virtual const char* Caption() const = 0;
    // Empty when the reference rows give a model, which `model` then holds; else why not.
    virtual std::string Derive(TWindingParams& model) = 0;
    // The derived model into the model rows: ktr, Lm, r1 and r2.
    virtual void StoreModel(const TWindingParams& model);
    // Why a reference value gives no model unless it is a finite number above zero; empty
    // when it is one.
    std::string RatingFault(const char* name);
    void SetModelParam(const char* name, double value);

private:
    double WindingVoltage1() const;
    double WindingVoltage2() const;
};
