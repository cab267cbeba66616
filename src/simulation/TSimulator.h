#pragma once
#include "simulation/TMatrix.h"

class TScheme;

// The scheme's simulation engine: builds the equations from the scheme and runs them.
class TSimulator {
public:
    explicit TSimulator(TScheme& scheme) : Scheme(scheme) {}

    // Row n of NodePotentials, 0.0 for the reference node and beyond the last run's size.
    double GetNodePotential(int n) const
    {
        return n >= 0 && n < NodePotentials.ysize ? NodePotentials(n).Value : 0.0;
    }

    TScheme& Scheme;

    int StaticInputCount = 0;
    matrix StaticInputs;
    matrix ConsumerInputs;
    matrix NodePotentials;

    double h = 1e-5;
    double T = 1.0;
    double pr = 1e-7;
    double TNC = 1e-6;
    double GS = 0.01;
    double ModelTime = -1.0;
    bool StopFlag = false;
};
