#include "machines/MachineKinds.h"

#include <iterator>

#include "framework/TElementKinds.h"
#include "machines/Tmotor.h"

const TElementKind* const MachineKinds[] = {
    &MotorKind,
};

const int MachineKindCount = static_cast<int>(std::size(MachineKinds));

void RegisterMachineKinds(TElementKinds& kinds)
{
    kinds.RegisterKinds(MachineKinds, MachineKindCount);
}
