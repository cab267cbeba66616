#pragma once
// Helpers for the signal-block tests: the kinds, parameters, and a scheme built in code.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "framework/TStatic.h"


// The signal-block kinds and the graph receiver.
const TElementKinds& BlockKinds();

template <class T>
T* Make(TScheme& scheme, const char* className)
{
    return dynamic_cast<T*>(CreateElementByClassName(scheme, className, BlockKinds()));
}

// Sets the SI value of a parameter the element must have.
void SetParam(TBaseElement& element, const char* name, double value);

struct TParamSetting {
    const char* Name;
    double Value;
};
void SetParams(TBaseElement& element, const std::vector<TParamSetting>& settings);

// PrepareSimulation on every element, as a run does before its build.
void PrepareAll(TScheme& scheme);

// The static-input vector as a build leaves it and the residual fills it: the block under
// test owns the rows from `base` on; the rows before it belong to a block before it and
// hold a value that must never reach the tested block.
void SetStaticInputs(TScheme& scheme, TStatic& block, int base, const std::vector<double>& rows);

// A static block of that class behind a gain, arranged, then prepared with the scheme: its
// output is a callback, and with `rows` from row 1 of the static inputs on it reads
// `expected` within `tolerance`.
void ExpectOutputOfRows(const char* className, const std::function<void(TStatic&)>& arrange,
                        const std::vector<double>& rows, double expected, double tolerance);

// The output of a static block behind another one (its input in row 1) at that model time,
// as the run's first evaluation at that time reads it.
double EvaluateAt(TScheme& scheme, TStatic& block, double time, double x);

// Links each element's output to the next one's input and the last one's output to a new
// graph receiver.
void LinkToPlotter(TScheme& scheme, std::initializer_list<TBaseElement*> chain);

// A static block of kind T behind a gain, so that its input is row 1 of the static inputs.
template <class T, const TElementKind& Kind>
class TStaticBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Make<TStatic>(scheme, "TGain");
        block = dynamic_cast<T*>(CreateElement(scheme, Kind));
        ASSERT_NE(block, nullptr);
    }

    double At(double time, double x) { return EvaluateAt(scheme, *block, time, x); }

    TScheme scheme;
    T* block = nullptr;
};
