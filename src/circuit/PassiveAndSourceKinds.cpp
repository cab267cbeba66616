#include "circuit/PassiveAndSourceKinds.h"

#include <iterator>

#include "circuit/Tbattery.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tcurrentsource.h"
#include "circuit/Tinductance.h"
#include "circuit/Tresistor.h"
#include "circuit/Tsolarbattery.h"
#include "circuit/Tvoltagesource.h"

const TElementKind* const PassiveAndSourceKinds[] = {
    &ResistorKind, &CapacitorKind, &InductanceKind, &VoltageSourceKind, &CurrentSourceKind, &SolarBatteryKind,
    &BatteryKind,
};

const int PassiveAndSourceKindCount = static_cast<int>(std::size(PassiveAndSourceKinds));

void RegisterPassiveAndSourceKinds(TElementKinds& kinds)
{
    kinds.RegisterKinds(PassiveAndSourceKinds, PassiveAndSourceKindCount);
}
