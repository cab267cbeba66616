/*
 * Checks two pieces of winding algebra against direct calculations. TWindingCoupling's branch-law
 * helpers are compared with the dense row Y·u + I0 on random data. TThreePhaseInduction's per-step
 * closed forms are compared with one backward-Euler step of the full 6×6 inductance equations,
 * including torque from a central difference of the stator–rotor inductances. A last case pins the
 * uncoupled windings to a plain resistor–inductor branch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "InductionOracle.h"
#include "WindingAlgebra.h"
#include "machines/TThreePhaseInduction.h"
#include "machines/TWindingCoupling.h"

namespace {

using TMatrix6 = TSquare<double, 6>;
using TVector6 = std::array<double, 6>;

// The branch laws give back the winding current whatever the fixed EMF the kind chose.
TEST(WindingCouplingTest, BranchLawsCarryTheWindingCurrent)
{
    // A fixed seed makes the random coefficients the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-5.0, 5.0);
    TWindingCoupling<3> c;
    for (auto& row : c.Y)
        for (double& y : row)
            y = any(random);
    // Diagonal terms are raised to at least 0.5, because SeriesEmf is checked through
    // Y[k][k]·(u[k] + e) and needs a nonzero own conductance.
    for (int k = 0; k < 3; ++k)
        c.Y[k][k] = 0.5 + std::fabs(c.Y[k][k]);
    for (double& i : c.I0)
        i = any(random);
    for (int trial = 0; trial < 20; ++trial) {
        const std::array<double, 3> u{any(random), any(random), any(random)};
        for (std::size_t k = 0; k < 3; ++k) {
            const double expected = c.Y[k][0] * u[0] + c.Y[k][1] * u[1] + c.Y[k][2] * u[2] + c.I0[k];
            EXPECT_NEAR(c.Current(k, u), expected, 1e-12);
            const double e = any(random);
            // For any EMF e, StarCurrent must supply whatever G·(u − e) leaves out of the row, so
            // the sum is independent of e.
            EXPECT_NEAR(c.Y[k][k] * (u[k] - e) + c.StarCurrent(k, u, e), expected, 1e-12);
            EXPECT_NEAR(c.Y[k][k] * (u[k] + c.SeriesEmf(k, u)), expected, 1e-12);
            // The own voltage enters through G alone.
            std::array<double, 3> moved = u;
            // Shifting winding k's own voltage by 3 V must not change FromOthers.
            moved[k] += 3.0;
            EXPECT_NEAR(c.FromOthers(k, moved), c.FromOthers(k, u), 1e-12);
        }
    }
}

// Builds the 6×6 inductance matrix at angle theta from the row-major 36-entry array. The second
// array dl is filled but not used here.
TMatrix6 Inductances(double lc, double lp, double mutual, double theta)
{
    double l[36], dl[36];
    ThreePhaseInductances(lc, lp, mutual, theta, l, dl);
    TMatrix6 m{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            m[i][j] = l[i * 6 + j];
    return m;
}

// Random states: the closed forms are one backward-Euler step of the dense equations.
TEST(ThreePhaseInductionTest, StepIsTheBackwardEulerStepOfTheDenseWindings)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> any(-1.0, 1.0);
    struct TCase {
        double Rc, Lc, Rp, Lp, M, Dt;
    };
    // The third case has zero mutual inductance, so it also covers the uncoupled path.
    for (const TCase& c : {TCase{1.0, 0.002, 20.0, 0.004, 0.001, 1e-5}, TCase{0.3, 0.05, 1.0, 0.04, 0.03, 1e-4},
                           TCase{2.0, 0.01, 5.0, 0.02, 0.0, 1e-5}}) {
        for (int trial = 0; trial < 10; ++trial) {
            SCOPED_TRACE(trial);
            TThreePhaseInduction w;
            w.ResetWindings(c.Rc, c.Lc, c.Rp, c.Lp, c.M, c.Dt);
            TVector6 before{};
            for (double& p : before)
                p = 0.01 * any(random);
            // A random previous flux stands in for the state left by an earlier step.
            w.PsiPrev = before;
            const double theta = 10.0 * any(random);
            // The angle is fixed before the voltages are known. The branch queries and FinishStep
            // then work with this step's matrices.
            w.FormStep(theta, c.Dt);
            TVector6 u{};
            for (double& x : u)
                x = 100.0 * any(random);
            TVector6 branch{};
            for (int k = 0; k < 6; ++k)
                branch[k] = w.BranchConductance(k) * (u[k] - w.BranchEmf(k)) + w.BranchCurrent(k, u);
            const double te = w.FinishStep(u);
            const TVector6 i{w.StatorI[0], w.StatorI[1], w.StatorI[2], w.RotorI[0], w.RotorI[1], w.RotorI[2]};
            // The flux the model keeps must equal L(θ)·i for the currents it returns.
            const TVector6 psi = Times(Inductances(c.Lc, c.Lp, c.M, theta), i);
            const double r[6] = {c.Rc, c.Rc, c.Rc, c.Rp, c.Rp, c.Rp};
            for (int k = 0; k < 6; ++k) {
                EXPECT_NEAR(w.Psi[k], psi[k], 1e-12) << k;
                // Backward Euler: ψ = ψprev + dt·(u − R·i), using the end-of-step currents.
                EXPECT_NEAR(w.Psi[k], before[k] + c.Dt * (u[k] - r[k] * i[k]), 1e-11) << k;
                // A relative tolerance, since the currents vary widely across the random cases.
                EXPECT_NEAR(branch[k], i[k], 1e-9 * (1.0 + std::fabs(i[k]))) << k;
            }
            // Te = is·(dLsr/dθ)·ir.
            const double h = 1e-6;
            // A central difference with h = 1e-6 has error of order h², well inside the tolerance.
            const TMatrix6 up = Inductances(c.Lc, c.Lp, c.M, theta + h), down = Inductances(c.Lc, c.Lp, c.M, theta - h);
            double torque = 0.0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    torque += i[a] * (up[a][3 + b] - down[a][3 + b]) / (2.0 * h) * i[3 + b];
            EXPECT_NEAR(te, torque, 1e-7 * (1.0 + std::fabs(torque)));
        }
    }
}

// Without coupling each phase is its own R-L branch: G = dt/(Rc·dt + Lc), no EMF, no torque.
TEST(ThreePhaseInductionTest, WithoutMutualEachPhaseIsAResistorInductor)
{
    TThreePhaseInduction w;
    w.ResetWindings(1.0, 0.002, 20.0, 0.004, 0.0, 1e-5);
    // 1e-5 / (1 · 1e-5 + 0.002) = 1e-5 / 0.00201 = 0.004975124.
    EXPECT_NEAR(w.BranchConductance(0), 0.004975124, 1e-9);
    const TVector6 u{10.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(w.BranchEmf(0), 0.0);
    EXPECT_NEAR(w.BranchCurrent(0, u), 0.0, 1e-15);
    // With no mutual inductance the torque is exactly 0.
    EXPECT_EQ(w.FinishStep(u), 0.0);
    // 10 V on phase 0 from rest gives G · 10 = 0.04975124 A. Phase 1 stays at 0 because nothing
    // couples into it.
    EXPECT_NEAR(w.StatorI[0], 0.04975124, 1e-8);
    EXPECT_NEAR(w.StatorI[1], 0.0, 1e-15);
}

} // namespace
