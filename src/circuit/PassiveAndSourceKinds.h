#pragma once

class TElementKinds;
struct TElementKind;

// The resistor, capacitor, inductance and the four sources, for creation by class name.
extern const TElementKind* const PassiveAndSourceKinds[];
extern const int PassiveAndSourceKindCount;
void RegisterPassiveAndSourceKinds(TElementKinds& kinds);
