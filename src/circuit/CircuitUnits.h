#pragma once
#include <string>

#include "framework/ElementModel.h"
#include "framework/Parameterdefs.h"

class TBaseElement;

// Unit tables of the circuit elements' parameters.
extern const TUnitGain ResistanceUnits[];
extern const TUnitGain CapacitanceUnits[];
extern const TUnitGain InductanceUnits[];
extern const TUnitGain VoltageUnits[];
extern const TUnitGain CurrentUnits[];

// Empty when the parameter can be used as a divisor; else why the run cannot start, naming
// the element (its caption and its position in Elements) and the parameter.
std::string CheckNonZero(const TBaseElement& element, const char* caption, const TParameter* parameter);
