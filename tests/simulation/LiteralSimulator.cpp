/*
 * Reproduces a simulation run with whole-matrix operators, as a reference for the engine.
 * TLiteralRun keeps the state X and the algebraic unknowns yd, yc and the node potentials, plus
 * saved copies yds, ycs, phis of the current Newton iterate. R builds the stacked residual. Newton
 * forms a forward-difference Jacobian column by column, restoring the saved iterate around every
 * evaluation, and solves with Eliminate. Step advances X by an explicit Euler step and then calls
 * Newton. LiteralSimulate repeats steps, re-solves while the model switches state, and records
 * points.
 */
#include "LiteralSimulator.h"

#include <cmath>
#include <vector>

#include "simulation/TEquationEngine.h"
#include "simulation/TSimModel.h"
#include "simulation/TSimulator.h"

namespace {

bool Finite(const matrix& m)
{
    // Reads the values straight from base across all Count entries.
    for (int p = 0; p < m.Count(); ++p)
        if (!std::isfinite(m.base[p].GetValue()))
            return false;
    return true;
}

matrix Stack(const matrix& a, const matrix& b, const matrix& c)
{
    // Concatenates three column vectors in the order yd, yc, potentials, which is the index order
    // that Perturb uses. Unstack reverses it, so the three targets' counts must add up to x's.
    matrix r(a.ysize + b.ysize + c.ysize, std::size_t{1});
    int p = 0;
    for (const matrix* part : {&a, &b, &c})
        for (int i = 0; i < part->Count(); ++i)
            r(p++) = (*part)(i);
    return r;
}

void Unstack(const matrix& x, matrix& a, matrix& b, matrix& c)
{
    int p = 0;
    for (matrix* part : {&a, &b, &c})
        for (int i = 0; i < part->Count(); ++i)
            (*part)(i) = x(p++);
}

std::vector<double> Values(const matrix& m)
{
    std::vector<double> v;
    for (int p = 0; p < m.Count(); ++p)
        v.push_back(m.base[p].GetValue());
    return v;
}

// The elimination as the algorithm states it, on the matrix of values.
matrix Eliminate(matrix& J, matrix& c)
{
    const int nu = static_cast<int>(J.ysize);
    for (int k = 0; k < nu; ++k) {
        // A zero pivot is replaced by the first lower row that is nonzero in column k, with its c
        // entry swapped too. Rows are not searched for the largest entry.
        if (J[k][k].GetValue() == 0.0)
            for (int r = k + 1; r < nu; ++r)
                if (J[r][k].GetValue() != 0.0) {
                    for (int q = 0; q < nu; ++q) {
                        const TValue t = J[k][q];
                        J[k][q] = J[r][q];
                        J[r][q] = t;
                    }
                    const TValue t = c(k);
                    c(k) = c(r);
                    c(r) = t;
                    break;
                }
        for (int r = k; r < nu; ++r) {
            const double lead = J[r][k].GetValue();
            if (lead == 0.0)
                continue;
            for (int q = k; q < nu; ++q)
                J[r][q] = J[r][q].GetValue() / lead;
            c(r) = c(r).GetValue() / lead;
        }
        // The column is zero from row k down, so there is nothing to eliminate.
        if (J[k][k].GetValue() == 0.0)
            continue;
        for (int r = k + 1; r < nu; ++r) {
            if (J[r][k].GetValue() == 0.0)
                continue;
            for (int q = k; q < nu; ++q)
                J[r][q] = J[r][q].GetValue() - J[k][q].GetValue();
            c(r) = c(r).GetValue() - c(k).GetValue();
        }
    }
    matrix x(nu, 1);
    for (int r = nu - 1; r >= 0; --r) {
        double s = 0.0;
        for (int q = r + 1; q < nu; ++q)
            s += x(q).GetValue() * J[r][q].GetValue();
        // A zero diagonal sets that unknown to 0 instead of dividing.
        x(r) = J[r][r].GetValue() != 0.0 ? (c(r).GetValue() - s) / J[r][r].GetValue() : 0.0;
    }
    return x;
}

class TLiteralRun {
public:
    explicit TLiteralRun(TSimulator& s) : S(s)
    {
        const TEquationCounts& n = s.Counts();
        // X starts from the simulator's current state. The identity I, of size nd, serves the
        // (D·Hd − I) term of the residual.
        X = s.Xk;
        // The incidence and the conductances in full, as the matrix formulas take them.
        Z = s.Z.Dense();
        g = s.g.Dense();
        yd.Allocate(n.nd, 1);
        yc.Allocate(n.ns, 1);
        yds.Allocate(n.nd, 1);
        ycs.Allocate(n.ns, 1);
        phis.Allocate(n.nn, 1);
        I.Allocate(n.nd, n.nd);
        for (int i = 0; i < n.nd; ++i)
            I[i][i] = 1.0;
        S.NodePotentials.Allocate(n.nn, 1);
    }

    // The residual; the order of the statements matters, since F reads StaticInputs.
    matrix R()
    {
        TSimulator& s = S;
        const TEquationCounts& n = s.Counts();
        matrix& phi = s.NodePotentials;
        const matrix r1 = s.C * X + (s.D * s.Hc) * yc + (s.D * s.Hd - I) * yd + (s.D * s.G) * s.Un +
                          ((s.D * s.Ge) * s.Mf) * phi;
        s.StaticInputs = s.Qc * yc + s.Qd * yd + s.P * s.Un + (s.Pe * s.Mf) * phi;
        const matrix r2 = yc - s.F;
        const matrix ue = s.Mec * yc + s.Med * yd + s.Meu * s.Un + (s.Mev * s.Mf) * phi;
        const matrix uj = s.Mjc * yc + s.Mjd * yd + s.Mju * s.Un + (s.Mjv * s.Mf) * phi;
        matrix Ev(n.nb, 1), Jv(n.nb, 1);
        // The first m branches take their own sources. The controlled EMFs and currents computed
        // just above then overwrite their branch ranges.
        for (int k = 0; k < n.m; ++k) {
            Ev(k) = s.En(k);
            Jv(k) = s.Jn(k);
        }
        for (int i = 0; i < n.ncv; ++i)
            Ev(s.FirstControlledEmfBranch + i) = ue(i);
        for (int i = 0; i < n.ncc; ++i)
            Jv(s.FirstControlledCurrentBranch + i) = uj(i);
        // The nodal balance −Z·g·Zᵀ·φ + Z·(g·Ev − Jv), written with the dense incidence and
        // conductance matrices.
        matrix r3 = ((-Z) * g * Transpose(Z)) * phi + Z * (g * Ev - Jv);
        // A held node's row has no branch: its equation is its potential.
        for (int i : s.HeldNodes)
            r3(i) = phi(i);
        ++s.MutableStatistics().Residuals;
        return Stack(r1, r2, r3);
    }

    // Index j runs over the stacked unknowns. For nd = 2 and ns = 1, j = 2 shifts yc(0) and j = 3
    // shifts the first node potential.
    void Perturb(int j, double delta)
    {
        const TEquationCounts& n = S.Counts();
        if (j < n.nd)
            yd(j) = yd(j).GetValue() + delta;
        else if (j < n.nd + n.ns)
            yc(j - n.nd) = yc(j - n.nd).GetValue() + delta;
        else
            S.NodePotentials(j - n.nd - n.ns) = S.NodePotentials(j - n.nd - n.ns).GetValue() + delta;
    }

    // Loads the saved iterate, so every Jacobian column differs from the base residual in exactly
    // one unknown.
    void Restore()
    {
        yd = yds;
        yc = ycs;
        S.NodePotentials = phis;
    }

    // Converged means every residual entry lies strictly inside ±TNC. A set StopFlag also ends the
    // loop with success. After MaxNewtonUpdates updates without convergence it returns false.
    bool Newton()
    {
        TSimulator& s = S;
        const int nu = s.Counts().Unknowns();
        for (int updates = 0;; ++updates) {
            ++s.MutableStatistics().NewtonIterations;
            Restore();
            matrix c = R();
            if (s.PauseHook)
                s.PauseHook();
            if (!Finite(c))
                return false;
            bool converged = true;
            for (int i = 0; i < nu; ++i)
                if (c(i).GetValue() >= s.TNC || -c(i).GetValue() >= s.TNC)
                    converged = false;
            if (converged || s.StopFlag)
                return true;
            if (updates == TEquationEngine::MaxNewtonUpdates)
                return false;
            ++s.MutableStatistics().Jacobians;
            matrix J(nu, nu);
            for (int j = 0; j < nu; ++j) {
                Perturb(j, s.pr);
                const matrix d = R();
                if (!Finite(d))
                    return false;
                // Forward difference: column j = (R(x + pr·e_j) − R(x)) / pr.
                const matrix col = (d - c) * (1 / s.pr);
                if (!Finite(col))
                    return false;
                for (int i = 0; i < nu; ++i)
                    J[i][j] = col(i);
                Restore();
            }
            const matrix x = Stack(yds, ycs, phis);
            // Solving J·x_new = J·x − c gives x_new = x − J⁻¹c, so Eliminate returns the next
            // iterate itself, not a correction.
            c = J * x - c;
            const matrix xnew = Eliminate(J, c);
            if (!Finite(xnew))
                return false;
            // The new iterate goes into the saved copies, and the next Restore loads it.
            Unstack(xnew, yds, ycs, phis);
        }
    }

    bool Step()
    {
        TSimulator& s = S;
        ++s.MutableStatistics().Steps;
        // Xk holds the previous state. The derivative is taken there, with the algebraic unknowns
        // from the last solve, and the new X is Xk + h·dX.
        s.Xk = X;
        matrix& phi = s.NodePotentials;
        const matrix dX = s.A * s.Xk + (s.B * s.Hc) * yc + (s.B * s.Hd) * yd + (s.B * s.G) * s.Un +
                          ((s.B * s.Ge) * s.Mf) * phi;
        X = dX * s.h + s.Xk;
        return Finite(X) && Newton();
    }

    void FillConsumerInputs()
    {
        TSimulator& s = S;
        // Computed from the accepted solution. Consumers such as TInputFollower read these values
        // during the next step.
        s.ConsumerInputs = s.N * s.Un + s.Nc * yc + s.Nd * yd + (s.Ne * s.Mf) * s.NodePotentials;
    }

    void Record()
    {
        TSimulator& s = S;
        // Copied into vectors because the point store takes raw arrays.
        const std::vector<double> a = Values(yd), b = Values(yc), c = Values(s.NodePotentials),
                                  d = Values(s.ConsumerInputs);
        s.MutablePoints().Record(s.ModelTime, a.data(), b.data(), c.data(), d.data());
    }

private:
    TSimulator& S;
    matrix X, yd, yc, yds, ycs, phis, I, Z, g;
};

} // namespace

bool LiteralSimulate(TSimulator& s)
{
    s.LastFailure.clear();
    s.MutableStatistics() = TRunStatistics{};
    // Invalid parameters return false before FinishRun is reached.
    if (!s.ValidateParams().empty())
        return false;
    s.ModelTime = 0.0;
    TLiteralRun run(s);
    s.PreparePoints();
    double nextPoint = 0.0;
    bool completed = true;
    while (!s.StopFlag && s.ModelTime < s.T) {
        if (!run.Step()) {
            completed = false;
            break;
        }
        // The switching kinds decide from the solution; the step is solved again with the
        // states they switched to, from the solution it had.
        bool solved = true;
        // Newton starts from the iterate the last solve left and is repeated as long as the model
        // reports that it switched.
        while (solved && s.Model.StepSolved())
            solved = run.Newton();
        if (!solved) {
            completed = false;
            break;
        }
        s.Model.StepAccepted();
        run.FillConsumerInputs();
        // nextPoint advances by GS for each point, not to the current time. With h = 0.5 and GS =
        // 0.75, points are recorded at t = 0, 1.0, 1.5 and 2.5.
        if (s.ModelTime >= nextPoint) {
            nextPoint += s.GS;
            run.Record();
        }
        // Time advances only after the step has been accepted and recorded, so each point carries
        // the time its step was solved at.
        s.ModelTime += s.h;
        if (s.PauseHook)
            s.PauseHook();
    }
    return s.FinishRun(completed);
}
