#pragma once
// Machines driven by hand: the model time and the potentials of their terminals are set
// as a run would set them, and the callbacks read as the engine reads them.
#include <utility>
#include <vector>

#include "circuit/CircuitRun.h"

class TInfoOutput;

class MachineTest : public CircuitTest {
protected:
    // Gives each terminal a net of its own (through a spare resistor), so that its potential
    // can be set.
    void OwnNets(std::initializer_list<TConnector*> terminals);
    // The model time and the potentials of the terminals as the last solution left them.
    void Set(double t, const std::vector<std::pair<TConnector*, double>>& potentials);
    void Set(double t) { S.ModelTime = t; }

    // Runs the scheme until `until` at steps and points of 1e-5 s with a receiver on the
    // output; its input at every point.
    std::vector<double> Speeds(TInfoOutput* output, double until);

    std::vector<std::pair<TConnector*, double>> Potentials;
};

