#include "machines/MachineKinds.h"

#include <iterator>

#include "framework/TElementKinds.h"
#include "machines/TAtd.h"
#include "machines/TAtdpet.h"
#include "machines/TIadd.h"
#include "machines/TPovTr.h"
#include "machines/TSelsinDat.h"
#include "machines/TSelsinRes.h"
#include "machines/TSelsinResTrans.h"
#include "machines/Tmechanical.h"
#include "machines/Tmotor.h"
#include "machines/Tnvarmotor.h"
#include "machines/Tvarmotor.h"

const TElementKind* const MachineKinds[] = {
    &MotorKind,
    &VarMotorKind,
    &NVarMotorKind,
    &MechanicalKind,
    &AtdKind,
    &AtdpetKind,
    &IaddKind,
    &SelsinDatKind,
    &SelsinResTransKind,
    &SelsinResKind,
    &PovTrKind,
};

const int MachineKindCount = static_cast<int>(std::size(MachineKinds));

void RegisterMachineKinds(TElementKinds& kinds)
{
    kinds.RegisterKinds(MachineKinds, MachineKindCount);
}
