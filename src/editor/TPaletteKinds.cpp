#include "blocks/SignalBlocks.h"
#include "circuit/CircuitKinds.h"
#include "editor/TPalette.h"
#include "framework/TElementKinds.h"
#include "framework/TPlotter.h"
#include "machines/MachineKinds.h"

// The kinds built so far; the palette offers all 77 rows from the start, and a row whose
// kind is not here takes the creation-failure message.
void RegisterPaletteKinds(TElementKinds& kinds)
{
    RegisterSignalBlockKinds(kinds);
    RegisterCircuitKinds(kinds);
    RegisterMachineKinds(kinds);
    kinds.Register(PlotterKind);
}
