#include "blocks/SignalBlocks.h"
#include "circuit/CircuitKinds.h"
#include "editor/TPalette.h"
#include "framework/TElementKinds.h"
#include "framework/TPlotter.h"
#include "machines/MachineKinds.h"

// Every kind the palette offers; a class name that no kind here has (one a scheme file
// names) takes the creation-failure message.
void RegisterPaletteKinds(TElementKinds& kinds)
{
    RegisterSignalBlockKinds(kinds);
    RegisterCircuitKinds(kinds);
    RegisterMachineKinds(kinds);
    kinds.Register(PlotterKind);
    for (const TPaletteRow& row : PaletteRows())
        kinds.SetCaption(row.ClassName, row.Caption);
}
