/*
 * Computes reference results for the induction motor tests in two ways: steady state from the
 * per-phase equivalent circuit, and a speed trace over time by integrating the phase equations
 * with RK4. AtSlip solves the circuit at one slip, and SlipUnder calls it repeatedly to find the
 * slip that carries a given load. ThreePhaseInductances fills the 6 × 6 L(θ) and ∂L/∂θ in the form
 * a TPhaseModel's Inductance expects. SpeedsByRk4 calls Inductance and Voltage at every RK4 stage
 * and uses Solve to turn fluxes into currents.
 */
#include "InductionOracle.h"

#include <cmath>
#include <complex>

namespace {

using TComplex = std::complex<double>;

// Gaussian elimination with partial pivoting, a is n × n row major; overwrites a and b.
void Solve(std::vector<double>& a, std::vector<double>& b, int n)
{
    // For each column, the row with the largest magnitude at or below the diagonal is swapped into
    // the pivot row, in both a and b, before the rows beneath are eliminated.
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c]))
                p = r;
        for (int k = 0; k < n; ++k)
            std::swap(a[c * n + k], a[p * n + k]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            for (int k = c; k < n; ++k)
                a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    // Back substitution on the upper triangle leaves the solution in b.
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k)
            s -= a[r * n + k] * b[k];
        b[r] = s / a[r * n + r];
    }
}

} // namespace

TPhasors AtSlip(const TEquivalentCircuit& c, double slip)
{
    const TComplex j(0.0, 1.0);
    const TComplex zs = c.Rs + j * c.Omega * c.Ls;
    const TComplex zm = j * c.Omega * c.Lm;
    const TComplex zr = c.Rr / slip + j * c.Omega * c.Lr;
    // The rotor loop gives 0 = zm·is + zr·ir, so ir = −zm·is/zr. Putting this into U = zs·is +
    // zm·ir gives the stator current.
    const TComplex is = c.U / (zs - zm * zm / zr);
    const TComplex ir = -zm * is / zr;
    const double rotor = std::abs(ir);
    // Slip divides both here and in zr, so a slip of zero is not allowed; SlipUnder keeps its
    // lower bound at 1e-12 for that reason.
    return {c.Phases / 2.0 * rotor * rotor * c.Rr / (slip * c.Omega), std::abs(is), rotor};
}

double SlipUnder(const TEquivalentCircuit& c, double load)
{
    // Scans slip from 1e-4 to 1 in steps of 1e-4 and keeps the slip of greatest torque. The
    // bisection then runs only on the rising side below that breakdown slip.
    double peak = 1e-6, best = 0.0;
    for (double s = 1e-4; s <= 1.0; s += 1e-4) {
        const double t = AtSlip(c, s).Torque;
        if (t > best) {
            best = t;
            peak = s;
        }
    }
    double low = 1e-12, high = peak;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (AtSlip(c, mid).Torque < load ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

void ThreePhaseInductances(double lc, double lp, double mutual, double theta, double* l, double* dl)
{
    constexpr double third = 2.0 * 3.14159265358979323846 / 3.0;
    for (int i = 0; i < 36; ++i)
        l[i] = dl[i] = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            l[i * 6 + j] = i == j ? lc : -mutual / 2.0;
            l[(3 + i) * 6 + 3 + j] = i == j ? lp : -mutual / 2.0;
            // The phase shift (j − i) mod 3 is kept non-negative. For example, i = 2, j = 0 gives
            // 1, so C–a leads by 2π/3.
            const int shift = ((j - i) % 3 + 3) % 3;
            const double a = theta + (shift == 1 ? third : shift == 2 ? -third : 0.0);
            // Each stator–rotor term is also written to its transposed rotor–stator slot, so both
            // L and dL stay symmetric. dL is the θ-derivative of M·cos.
            l[i * 6 + 3 + j] = l[(3 + j) * 6 + i] = mutual * std::cos(a);
            dl[i * 6 + 3 + j] = dl[(3 + j) * 6 + i] = -mutual * std::sin(a);
        }
}

std::vector<double> SpeedsByRk4(const TPhaseModel& model, double h, const std::vector<double>& times)
{
    const int n = model.Windings;
    // State: n fluxes, ω, θ.
    std::vector<double> x(static_cast<std::size_t>(n + 2), 0.0);
    std::vector<double> l(static_cast<std::size_t>(n * n)), dl(static_cast<std::size_t>(n * n)), u(static_cast<std::size_t>(n));
    // Solve overwrites its matrix, so L is copied first. The currents i = L⁻¹ψ then give the
    // torque Te = ½·iᵀ(∂L/∂θ)i.
    auto derivative = [&](double t, const std::vector<double>& s) {
        model.Inductance(s[static_cast<std::size_t>(n + 1)], l.data(), dl.data());
        std::vector<double> i(s.begin(), s.begin() + n);
        std::vector<double> a = l;
        Solve(a, i, n);
        model.Voltage(t, u.data());
        std::vector<double> d(static_cast<std::size_t>(n + 2));
        double te = 0.0;
        for (int r = 0; r < n; ++r) {
            d[static_cast<std::size_t>(r)] = u[static_cast<std::size_t>(r)] - model.R[static_cast<std::size_t>(r)] * i[static_cast<std::size_t>(r)];
            for (int k = 0; k < n; ++k)
                te += 0.5 * i[static_cast<std::size_t>(r)] * dl[static_cast<std::size_t>(r * n + k)] * i[static_cast<std::size_t>(k)];
        }
        d[static_cast<std::size_t>(n)] = (te - model.Load) / model.Inertia;
        d[static_cast<std::size_t>(n + 1)] = s[static_cast<std::size_t>(n)];
        return d;
    };
    std::vector<double> speeds;
    double t = 0.0;
    for (double until : times) {
        // Steps are rounded to whole multiples of h, and t carries over between targets. Times
        // must ascend: a time behind t gives a negative count and adds no steps.
        const long steps = std::lround((until - t) / h);
        for (long k = 0; k < steps; ++k) {
            auto add = [&](const std::vector<double>& d, double f) {
                std::vector<double> y = x;
                for (std::size_t q = 0; q < y.size(); ++q)
                    y[q] += f * d[q];
                return y;
            };
            const auto k1 = derivative(t, x);
            const auto k2 = derivative(t + h / 2, add(k1, h / 2));
            const auto k3 = derivative(t + h / 2, add(k2, h / 2));
            const auto k4 = derivative(t + h, add(k3, h));
            for (std::size_t q = 0; q < x.size(); ++q)
                x[q] += h / 6.0 * (k1[q] + 2.0 * k2[q] + 2.0 * k3[q] + k4[q]);
            t += h;
        }
        speeds.push_back(x[static_cast<std::size_t>(n)]);
    }
    return speeds;
}
