#pragma once
#include <string>

#include "framework/Parameterdefs.h"

class TBaseElement;

// Unit tables of the circuit elements' parameters.
extern const TUnitGain ResistanceUnits[];
extern const TUnitGain CapacitanceUnits[];
extern const TUnitGain InductanceUnits[];
extern const TUnitGain VoltageUnits[];
extern const TUnitGain CurrentUnits[];

// The SI value of the element's parameter; 0 when it has none of that name (FindParam has
// told the user then).
double CircuitParam(TBaseElement& element, const char* name);
// The simulator's step and model time, as the element's callbacks read them.
double StepOf(const TBaseElement& element);
double ModelTimeOfElement(const TBaseElement& element);

// Empty when the parameter can be used as a divisor; else why the run cannot start, naming
// the element (its caption and its position in Elements) and the parameter.
std::string CheckNonZero(const TBaseElement& element, const char* caption, const TParameter* parameter);
