#pragma once
#include <array>
#include <cstddef>

// Coupled windings stepped together with the circuit. One backward-Euler step of
//   dψ/dt = u − R·i,   ψ = L(θ)·i
// makes the winding currents linear in the winding voltages,
//   i = Y·u + I0,   Y = dt·(L + R·dt)⁻¹,   I0 = (L + R·dt)⁻¹·ψ′.
// The rule every machine and transformer with coupled windings keeps:
// 1. The update at the first read after the model time advanced finalises the step just
//    solved: the currents from the Y and I0 that step was solved with, at the accepted
//    potentials, then the fluxes, torque and mechanics.
// 2. Then it forms the next step's Y and I0 from the new angle and fluxes with its own dt.
// 3. A winding's branch reads every other winding's voltage at each evaluation from the
//    present potentials (the Newton iterate); only its own conductance Y_kk and its own
//    history stay fixed over the step.
// So each time point solves all windings with the circuit: the machine's currents are the
// circuit's, an open winding carries nothing, and tight couplings do not drift apart a step.
template <std::size_t N>
struct TWindingCoupling {
    using TVector = std::array<double, N>;

    std::array<TVector, N> Y{};
    TVector I0{};

    void Reset()
    {
        Y = {};
        I0 = {};
    }

    // Y and I0 of a step from the step's own solve(u, history), the currents at the winding
    // voltages u: each column of Y is its answer to one winding's volt, I0 its answer to the
    // history alone.
    template <class TSolve>
    void Form(const TSolve& solve)
    {
        for (std::size_t j = 0; j < N; ++j) {
            TVector unit{};
            unit[j] = 1.0;
            const TVector column = solve(unit, false);
            for (std::size_t k = 0; k < N; ++k)
                Y[k][j] = column[k];
        }
        I0 = solve(TVector{}, true);
    }

    // What the other windings' voltages add to winding k's current.
    double FromOthers(std::size_t k, const TVector& u) const
    {
        double sum = 0.0;
        for (std::size_t j = 0; j < N; ++j)
            if (j != k)
                sum += Y[k][j] * u[j];
        return sum;
    }

    double Current(std::size_t k, const TVector& u) const { return Y[k][k] * u[k] + FromOthers(k, u) + I0[k]; }

    TVector Currents(const TVector& u) const
    {
        TVector i{};
        for (std::size_t k = 0; k < N; ++k)
            i[k] = Current(k, u);
        return i;
    }

    // Branch i = G·(u_k − E) + J into the winding, G = Y_kk and E the kind's own fixed EMF:
    // the J that carries the winding's current at the voltages u.
    double StarCurrent(std::size_t k, const TVector& u, double e) const
    {
        return FromOthers(k, u) + I0[k] + Y[k][k] * e;
    }

    // Branch i = G·(u_k + E), G = Y_kk, no parallel current: the E that carries it.
    double SeriesEmf(std::size_t k, const TVector& u) const { return (FromOthers(k, u) + I0[k]) / Y[k][k]; }
};
