#pragma once
#include <string>

class TElementKinds;
class TScheme;
struct TElementKind;

// The signal-block kinds of this folder, for creation by class name.
extern const TElementKind* const SignalBlockKinds[];
extern const int SignalBlockKindCount;
void RegisterSignalBlockKinds(TElementKinds& kinds);

// The check a run's preparation makes before building: the first reason, in element order,
// why a signal block cannot run (a transfer function without denominator, a generator
// without period or frequency, a hysteresis with its thresholds crossed), or empty when
// every block can.
std::string CheckSignalBlocksBeforeRun(TScheme& scheme);
