#pragma once
#include <vector>

#include "simulation/TMatrix.h"
#include "simulation/TSimModel.h"

class TBaseElement;
class TScheme;

// The assembly: reads a scheme through its lists and registries and builds the simulator's
// equations from them. Elements are read through the engine's element interface; which
// registry holds an element says what it is to the equations.
class TSchemeAssembly : public TSimModel {
public:
    explicit TSchemeAssembly(TScheme& scheme) : Scheme(scheme) {}

    void PrepareSimulation() override;
    // Every matrix (except ConsumerInputs, NodePotentials and StaticInputs) and the counts.
    void BuildEquations(TSimulator& sim) override;
    std::string ElementText(const TBaseElement* element) const override;
    std::string UnknownText(int unknown) const override;
    bool CallbackNodes(TBaseElement* element, int nn, std::vector<int>& nodes) override;
    bool CallbacksHeld(TBaseElement* element) override;
    bool StepSolved() override;
    void StepAccepted() override;

    // Classifies the element that feeds an input and writes 1.0 at (row, its registry
    // position) of the matching matrix; false when it is in none of the four registries.
    // The first that holds it decides: producers, voltage sensors, dynamic, static blocks.
    bool ConnectSource(int row, matrix& producers, matrix& sensors, TBaseElement* source, matrix& statics,
                       matrix& dynamics);

    TScheme& Scheme;

private:
    // The coupling registries' elements, in registry order, as the build found them.
    std::vector<TBaseElement*> Sensors, ControlledVoltages, ControlledCurrents;
    // Counts of the last build, for naming its unknowns.
    int DynamicCount = 0, StaticCount = 0;
    // The elements of the last build with a state that follows the steps' solutions.
    std::vector<TBaseElement*> StepStates;
    // Whether each node of the last build holds its potential at 0 (see TSimulator::HeldNodes).
    std::vector<char> Held;

    void BuildSignalLinks(TSimulator& s);
    void BuildDynamicBlocks(TSimulator& s);
    void BuildNodes(TSimulator& s);
    void BuildIslands(TSimulator& s);
    void BuildStaticOrder(TSimulator& s);
    void BuildBranches(TSimulator& s);
    void BuildSensors(TSimulator& s);
    void BuildControlledInputs(TSimulator& s);
};
