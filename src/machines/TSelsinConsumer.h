#pragma once
#include <array>
#include <string>

#include "framework/TConsumer.h"
#include "machines/TSelsinElement.h"

// What the selsyns held at their input's angle share (the transmitter and the receiver in
// transformer mode): the update at that angle and the Start checks. The kinds differ in how
// the stator couples to the phases at an angle.
class TSelsinConsumer : public TSelsinElement<TConsumer> {
public:
    using TCosines = std::array<double, 3> (*)(double theta);

    TSelsinConsumer(TScheme& scheme, const char* caption, const char* dataBase, TCosines cosines);

    void PrepareSimulation() override;
    std::string CheckBeforeRun() override;

    // Finishes the step just solved at the potentials as they stand, forms the next one at
    // the input's angle.
    void Step() override;
    // The input's angle as the engine last handed it over.
    double InputAngle() const;

    double LastTime = 0.0;
    double StepSize = 0.0;
    int ConsumerIndex = 0;

protected:
    double UpdatedAt() const override { return LastTime; }
    // The first step at the angle the input carries as the run starts.
    void FormStart() override;

private:
    TCosines Cosines;
};
