#pragma once

class TElementKinds;
struct TElementKind;

// The amplifier, the elements without equations, the sensors and the controlled sources, for
// creation by class name.
extern const TElementKind* const CouplingAndMarkKinds[];
extern const int CouplingAndMarkKindCount;
// The sinusoidal source, the converters and the transformers.
extern const TElementKind* const SupplyAndConverterKinds[];
extern const int SupplyAndConverterKindCount;
// The diode, the electronic switch, the thyristor and the bipolar transistors.
extern const TElementKind* const SemiconductorKinds[];
extern const int SemiconductorKindCount;
// Every circuit kind built: these and the passive elements and sources.
void RegisterCircuitKinds(TElementKinds& kinds);
