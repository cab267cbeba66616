#include "machines/MachineUnits.h"

const TUnitGain InertiaUnits[] = {{"кг м2", 1.0}, {nullptr, 0.0}};
const TUnitGain RpmUnits[] = {{"об/мин", 1.0}, {nullptr, 0.0}};
