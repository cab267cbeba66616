#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "simulation/TMatrix.h"
#include "simulation/TPointStore.h"
#include "simulation/TSparseMatrix.h"

class TEquationEngine;
class TSimModel;
class TStringList;
class TViewerStarter;

// Sizes of the equations of the last build.
struct TEquationCounts {
    int np = 0;  // producers
    int nv = 0;  // voltage sensors
    int nd = 0;  // dynamic blocks
    int ns = 0;  // static blocks
    int ni = 0;  // static-block inputs
    int nc = 0;  // consumers
    int ncv = 0; // controlled EMFs
    int ncc = 0; // controlled current sources
    int nx = 0;  // states
    int nn = 0;  // node unknowns (every node but the reference)
    int nb = 0;  // branches
    int m = 0;   // ordinary branches
    int Unknowns() const { return nd + ns + nn; }
};

// What a run did, for tests and the benchmark.
struct TRunStatistics {
    long Steps = 0;
    long NewtonIterations = 0;
    long Jacobians = 0;
    long Residuals = 0;
    // Steps that the first method could not finish and the second try took over; once it
    // has, it solves every later step of the run, counted in SecondTrySteps.
    long SecondTryStarts = 0;
    long SecondTrySteps = 0;
    long SecondTryUpdates = 0;
};

// The scheme's simulation engine: has its model build the equations, runs them, writes the
// result files and starts the viewer.
class TSimulator {
public:
    explicit TSimulator(TSimModel& model);
    ~TSimulator();
    TSimulator(const TSimulator&) = delete;
    TSimulator& operator=(const TSimulator&) = delete;

    // Every element's PrepareSimulation.
    void PrepareSimulation();
    // Every matrix from the current model (except ConsumerInputs and NodePotentials), then
    // "debug.txt". Call PrepareSimulation first.
    void BuildEquations();
    // "debug.txt": evaluates every Dynamic value once at ModelTime -1. False when the file
    // could not be written; the next Simulate then fails with the reason.
    bool DumpMatrices();
    // One line per row: a tab and the value per column (Dynamic ones in "<>"), then ";".
    static void WriteMatrix(std::string& out, const matrix& m);
    static void WriteMatrix(std::string& out, const TSparseMatrix& m);

    // The run. False when it was refused or failed; LastFailure then says why. Whenever the
    // run began, the result files are written as it records, and the viewer is started on
    // them unless they could not be written; a run whose files fail ends there.
    bool Simulate();

    // Row n of NodePotentials, 0.0 for the reference node and beyond the last run's size.
    // For element callbacks on the running thread; other threads use the published copy.
    double GetNodePotential(int n) const
    {
        return NodePotentials.HasRow(n) ? NodePotentials.base[n].Value : 0.0;
    }
    // During a run of a successful build, whose nets cannot change (the scheme is locked),
    // each terminal holds the node that build found for it.
    bool NetsAsBuilt() const { return FNetsAsBuilt; }

    void SaveParams(TStringList& lines) const;
    // Reads key=value lines from start on; returns the index of the first line that is empty,
    // has no '=', or lies past the end. A value beyond the range of double leaves its
    // parameter as it was; the index of its line goes to *refused.
    int LoadParams(const TStringList& lines, int start, std::vector<int>* refused = nullptr);
    // Empty when a run can start with these parameters, else the message that names the
    // parameter at fault.
    std::string ValidateParams() const;

    // Safe to read from any thread during a run; updated once per step.
    double PublishedModelTime() const { return FPublishedTime.load(std::memory_order_acquire); }
    double PublishedNodePotential(int n) const;
    std::vector<double> PublishedNodePotentials() const;

    const TEquationCounts& Counts() const { return FCounts; }
    const TRunStatistics& Statistics() const { return FStatistics; }
    const TPointStore& Points() const { return FPoints; }

    TSimModel& Model;

    // The equations, in the order the engine has always kept them.
    int StaticInputCount = 0;
    matrix A, B, C, D;
    matrix Hc, Hd, G, Ge;
    matrix Mf;
    matrix F;
    matrix Qc, Qd, P, Pe;
    matrix Un;
    // Kept sparse: a few entries per row, as many rows as nodes and branches.
    TSparseMatrix Z;
    TSparseMatrix g;
    matrix Mec, Med, Mjc, Mjd, Meu, Mju;
    // A voltage sensor linked straight to a controlled source's input.
    matrix Mev, Mjv;
    matrix En, Jn;
    matrix ConsumerInputs;
    matrix N, Ne, Nc, Nd;
    matrix NodePotentials;
    int FirstControlledEmfBranch = 0;
    int FirstControlledCurrentBranch = 0;
    // Node rows that hold their potential at 0 instead of a balance of currents: the
    // references of the parts of the circuit that share no branch with the reference node.
    std::vector<int> HeldNodes;
    // The static blocks in the order in which their links feed each other, those on a loop
    // last: the order in which a step can start from their outputs.
    std::vector<int> StaticOrder;

    double h = 1e-5;
    double T = 1.0;
    double pr = 1e-7;
    double TNC = 1e-6;
    double GS = 0.01;
    double ModelTime = -1.0;
    std::atomic<bool> StopFlag{false};
    // The engine's plain form (every Jacobian column from a whole residual, the dense
    // elimination) and its fast form give the same numbers; a large scheme takes the fast
    // one, a small one the quicker of the two on its first Jacobians. These force one form,
    // for comparing them.
    bool DenseEngine = false;
    bool FastEngine = false;

    matrix Xk;
    matrix StaticInputs;

    // The recorded points are also kept in memory, to be read through Points() after the
    // run; a run otherwise only streams them to the result files.
    bool KeepPoints = false;

    // Who starts the viewer (null: the program file beside this one).
    TViewerStarter* Viewer = nullptr;
    // Called at every step and every Newton convergence test; a pause blocks inside it.
    std::function<void()> PauseHook;
    // Why the last run failed or was refused, for the window to show; empty after success.
    std::string LastFailure;
    // Called on the running thread as a run fails, before its results are written and the
    // viewer started.
    std::function<void(const std::string& failure)> FailureHook;

    // Used by the run; public for the literal reference in the tests.
    void RecordFailure(const std::string& text);
    // "Name (элемент n)", n being the element's position in the scheme, for messages.
    std::string ElementText(const TBaseElement* element) const;
    void Publish(const double* potentials, int count);
    void StartViewer();
    // Opens the result files for the points of a run.
    void PreparePoints();
    // Puts the result files in place and starts the viewer; the run's result.
    bool FinishRun(bool completed);
    TPointStore& MutablePoints() { return FPoints; }
    // For the model's build.
    TEquationCounts& MutableCounts() { return FCounts; }
    TRunStatistics& MutableStatistics() { return FStatistics; }

    // Solutions of one step again after kinds switched on its solution.
    static constexpr int MaxSolvesAgain = 16;

private:
    void ClearEquations();
    bool RunSteps();

    TEquationCounts FCounts;
    bool FBuilt = false;
    bool FNetsAsBuilt = false;
    std::string DumpFailure;
    TRunStatistics FStatistics;
    TPointStore FPoints;
    std::unique_ptr<TEquationEngine> Engine;

    std::atomic<double> FPublishedTime{-1.0};
    mutable std::mutex PublishedMutex;
    std::vector<double> FPublishedPotentials;
};

// The five run parameters in the order of the scheme file and the dialog.
struct TRunParams {
    double T, h, pr, TNC, GS;
};
// Empty when a run can start with these values, else the message that names the parameter
// at fault; its position in TRunParams goes to *field. The dialog and Start check alike.
std::string ValidateRunParams(const TRunParams& params, int* field = nullptr);
