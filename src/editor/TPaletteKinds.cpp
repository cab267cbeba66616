#include "blocks/SignalBlocks.h"
#include "circuit/CircuitKinds.h"
#include "editor/TPalette.h"
#include "framework/TElementKinds.h"
#include "framework/TPlotter.h"

// The kinds built so far; the palette offers all 77 rows from the start, and a row whose
// kind is not here takes the creation-failure message.
void RegisterPaletteKinds(TElementKinds& kinds)
{
    RegisterSignalBlockKinds(kinds);
    RegisterCircuitKinds(kinds);
    kinds.Register(PlotterKind);
}
