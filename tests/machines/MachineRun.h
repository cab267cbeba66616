#pragma once
// Machines driven by hand: the model time and the potentials of their terminals are set
// as a run would set them, and the callbacks read as the engine reads them.
#include <span>
#include <utility>
#include <vector>

#include "circuit/CircuitRun.h"

class TInfoOutput;

// One parameter changed on a fresh element, and what Start says of it.
struct TParamRefusal {
    const char* Name;
    const char* Param;
    double Value;
    const char* Expected; // empty: the run may start
};

class MachineTest : public CircuitTest {
protected:
    // Gives each terminal a net of its own (through a spare resistor), so that its potential
    // can be set.
    void OwnNets(const std::vector<TConnector*>& terminals);
    // An element of the kind with a net of its own on every terminal.
    template <class T>
    T* HandDriven(const TElementKind& kind)
    {
        T* e = Make<T>(kind);
        OwnNets(std::vector<TConnector*>(e->Connectors.begin(), e->Connectors.end()));
        return e;
    }
    // The model time and the potentials of the terminals as the last solution left them.
    void Set(double t, const std::vector<std::pair<TConnector*, double>>& potentials);
    void Set(double t) { S.ModelTime = t; }
    // The angle a machine reads from its input, as the engine fills the consumers' inputs.
    void Angle(double theta)
    {
        S.ConsumerInputs.Allocate(1, 1);
        S.ConsumerInputs.base[0] = theta;
    }

    // Start's check of each case on a fresh element of the kind, the scheme's first.
    void ExpectRefusals(const TElementKind& kind, std::span<const TParamRefusal> cases);

    // Runs the scheme until `until` at steps and points of 1e-5 s with a receiver on the
    // output; its input at every point.
    std::vector<double> Speeds(TInfoOutput* output, double until);

    std::vector<std::pair<TConnector*, double>> Potentials;
};

