#pragma once
#include <initializer_list>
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
extern const TUnitGain PowerUnits[];
// The one unit of the converters' transfer coefficient.
extern const TUnitGain HertzPerVoltUnit[];

// A coefficient truncated toward zero, held within the range of int (a NaN gives 0).
int TruncatedCoefficient(double value);

// "caption (элемент n): what", n being the element's position in Elements.
std::string ElementRefusal(const TBaseElement& element, const char* caption, const std::string& what);
// Why a run cannot start with a model type the kind has no equations for.
std::string UnknownModelType(const TBaseElement& element, const char* caption);
// UnknownModelType for a model type outside the kind's list of names; empty for a kind
// without model types, whose model type nothing reads.
std::string CheckModelType(const TBaseElement& element, const char* caption);
extern const TUnitGain TemperatureUnits[];
// The crystal of a semiconductor, a list of choices: row 0 Si, row 1 Ge.
extern const TUnitGain CrystalUnits[];

// Empty when the parameter can be used as a divisor; else why the run cannot start, naming
// the element (its caption and its position in Elements) and the parameter.
std::string CheckNonZero(const TBaseElement& element, const char* caption, const TParameter* parameter);

// "<caption> (элемент n): параметр <name> <reason>", the form of every refusal of a value.
std::string ParameterFault(const TBaseElement& element, const char* caption, const char* name,
                           const char* reason);
// The refusal of a value that must be a finite number above zero; empty when it is one.
std::string CheckPositive(const TBaseElement& element, const char* caption, const char* name, double value);
// Empty when the parameter is a finite number (or missing).
std::string CheckFinite(const TBaseElement& element, const char* caption, const TParameter* parameter);

// --- Start checks over several parameters (empty: the run may start; else the first fault)

// Every parameter but the one not checked a finite number.
std::string CheckFiniteParams(TBaseElement& element, const char* caption, const char* notChecked = nullptr);
// Each named parameter neither 0 nor non-finite.
std::string CheckNonZeroParams(TBaseElement& element, const char* caption, std::initializer_list<const char*> names);
// The divisors neither 0 nor non-finite, then every parameter finite: what the linear kinds
// need, whose equations hold nothing but their parameters and the divisions by the divisors.
std::string CheckParamValues(TBaseElement& element, const char* caption, std::initializer_list<const char*> divisors);
