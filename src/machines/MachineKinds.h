#pragma once

class TElementKinds;
struct TElementKind;

// The machine kinds built, for creation by class name.
extern const TElementKind* const MachineKinds[];
extern const int MachineKindCount;
void RegisterMachineKinds(TElementKinds& kinds);
