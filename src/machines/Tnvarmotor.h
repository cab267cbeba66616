#pragma once
#include "machines/Tvarmotor.h"

// The separately excited DC motor with a saturating field: the field's flux linkage follows a
// fixed magnetisation curve at the present field current, less a transverse and a
// longitudinal armature reaction, and the winding's inductance is the secant flux per ampere.
// CalculateModel finds the nominal point on the curve from the saturation coefficient Knas.
class TNVarMotor : public TVarMotor {
public:
    explicit TNVarMotor(TScheme& scheme);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool WritesExtraParam(int i) const override;

    void FieldStep() override;
    void AcceptField() override;
    double ArmatureCoupling() override;

    double FieldPsi = 0.0;
    double FieldPsiPrev = 0.0;
    double CurveX = 0.0;
    double CurvePhi = 0.0;
    double FluxFactor = 0.0;
    double FieldInductance = 0.0;
    double SmallCurrentRatio = 0.0;
    double InitialSlope = 0.0;
    double TransverseReactionBase = 0.0;
    double TransverseWeight = 0.0;
    double TransverseReaction = 0.0;
    double LongitudinalReaction = 0.0;

private:
    // The field current, the curve and the flux linkage from FieldVoltage with the companion
    // and the reactions of the update.
    void FieldFlux();

    // The armature current the field update's reactions take: that of the step before.
    double ReactionCurrent = 0.0;
    // The nominal values and data the updates use, taken when the run starts.
    double NominalFieldCurrent = 0.0;
    double NominalX = 0.0;
    double NominalPhi = 0.0;
    double NominalPsi = 0.0;
    double NominalPsiAd = 0.0;
    double RatedCurrent = 0.0;
    double RatedSpeed = 0.0;
    double LongitudinalShare = 0.0;
};

// The magnetisation curve Φ(x) = x·N(x)/D(x), odd in x, and its secant N(x)/D(x).
double MagnetisationCurve(double x);
double CurveSecant(double x);

extern const TFormData NVarMotorForm;
extern const TElementKind NVarMotorKind;
