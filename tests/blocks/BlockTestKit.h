#pragma once
// Helpers for the signal-block tests: the kinds, parameters, and a scheme built in code.
#include <string>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"

// The signal-block kinds and the graph receiver.
const TElementKinds& BlockKinds();

template <class T>
T* Make(TScheme& scheme, const char* className)
{
    return dynamic_cast<T*>(CreateElementByClassName(scheme, className, BlockKinds()));
}

// Sets the SI value of a parameter the element must have.
void SetParam(TBaseElement& element, const char* name, double value);

// PrepareSimulation on every element, as a run does before its build.
void PrepareAll(TScheme& scheme);
