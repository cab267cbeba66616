#pragma once
#include <array>

#include "machines/TCrossedPairs.h"
#include "machines/TWindingCoupling.h"

// The crossed pairs with every winding a branch of its own: the step's currents are linear in
// all four winding voltages.
struct TCrossedWindings : TCrossedPairs {
    using TVector = std::array<double, 4>;

    // As a run starts: the parameters, every current, flux and voltage 0, and the
    // coefficients of a first step dt from rest at θ 0 (FormStep turns them to another θ).
    void ResetWindings(const TVector& r, const TVector& l, double m, double dt);
    // The coefficients of the step dt at θ from the fluxes of the step before.
    void FormStep(double theta, double dt);
    // The currents of the step formed last at the winding voltages u; without history the
    // currents that u alone drives.
    TVector SolveStep(const TVector& u, bool history) const;
    // Ends the step formed last at its accepted voltages u: currents and fluxes
    // (PsiPrev := Psi).
    void FinishStep(const TVector& u);

    TVector U{}; // the voltages the last step ended at
    TWindingCoupling<4> Windings;
};
