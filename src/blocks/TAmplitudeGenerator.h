#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/Parameterdefs.h"
#include "framework/TProducer.h"

// A periodic source set by its amplitude A1 and frequency w alone (the triangle and the two
// sawtooth pulses); each kind gives its shape over the phase.
class TAmplitudeGenerator : public TProducer {
public:
    // caption: the kind's name in the messages that refuse a run.
    TAmplitudeGenerator(TScheme& scheme, const char* caption);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;
    std::string CheckBeforeRun() override;

    double OutputValue();
    // The output at phase c of the period.
    virtual double Shape(double c) const = 0;

    double A1 = 0.0;
    double w = 0.0;

private:
    const char* Caption;
};

// "Амплитуда " and "Частота", the parameters of every such kind.
extern const TParamDef AmplitudeGeneratorParams[];
