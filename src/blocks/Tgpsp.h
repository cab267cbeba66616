#pragma once
#include <cstdint>
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// A random staircase: a new value on the 0.001 grid between min and max in every period.
class TGPSP : public TProducer {
public:
    explicit TGPSP(TScheme& scheme);

    // Copies the parameters and seeds the generator that every such block shares, from the
    // scheme's seed source.
    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();
    // 0 for n = 0, else a draw in 0 .. n - 1 with every value equally likely.
    static std::uint64_t Random(std::uint64_t n);

    // Empty when the block can run; otherwise the reason, naming the block.
    std::string CheckBeforeRun() override;

    double Period = 0.0;
    double Max = 0.0;
    double Min = 0.0;
    std::int64_t LastPeriod = 0;
    double HeldValue = 0.0;
    // Cleared before each run, so that the first period of the run draws a value.
    bool Drawn = false;
};

extern const TFormData GPSPForm;
extern const TElementKind GPSPKind;
