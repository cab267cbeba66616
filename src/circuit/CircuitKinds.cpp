#include "circuit/CircuitKinds.h"

#include <iterator>

#include "circuit/PassiveAndSourceKinds.h"
#include "circuit/TControlledCurrent.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSin.h"
#include "circuit/TVoltageSummator.h"
#include "circuit/Tamper.h"
#include "circuit/Tain.h"
#include "circuit/Tamplifier.h"
#include "circuit/Tcable.h"
#include "circuit/Tground.h"
#include "circuit/Ttransformator.h"
#include "circuit/Ttransformer.h"
#include "circuit/Ttvf.h"
#include "circuit/Toptopair.h"
#include "circuit/Tdiode.h"
#include "circuit/Tswitch.h"
#include "circuit/Tthyristor.h"
#include "circuit/Ttransistor.h"

const TElementKind* const CouplingAndMarkKinds[] = {
    &AmplifierKind,         &GroundKind, &CableKind,          &OptoPairKind,
    &VoltageSummatorKind,   &AmperKind,  &ControlledVoltageKind, &ControlledCurrentKind,
};

const int CouplingAndMarkKindCount = static_cast<int>(std::size(CouplingAndMarkKinds));

const TElementKind* const SupplyAndConverterKinds[] = {
    &VoltageSinKind,
    &TvfKind,
    &AinKind,
    &TransformerKind,
    &TransformatorKind,
};

const int SupplyAndConverterKindCount = static_cast<int>(std::size(SupplyAndConverterKinds));

const TElementKind* const SemiconductorKinds[] = {
    &DiodeKind, &SwitchKind, &ThyristorKind, &TransistorKind, &BipolarNPNKind,
};

const int SemiconductorKindCount = static_cast<int>(std::size(SemiconductorKinds));

void RegisterCircuitKinds(TElementKinds& kinds)
{
    RegisterPassiveAndSourceKinds(kinds);
    kinds.RegisterKinds(CouplingAndMarkKinds, CouplingAndMarkKindCount);
    kinds.RegisterKinds(SupplyAndConverterKinds, SupplyAndConverterKindCount);
    kinds.RegisterKinds(SemiconductorKinds, SemiconductorKindCount);
}
