#include "PaletteKinds.h"

#include "editor/TPalette.h"

const TElementKinds& PaletteKinds()
{
    static const TElementKinds kinds = [] {
        TElementKinds k;
        RegisterPaletteKinds(k);
        return k;
    }();
    return kinds;
}
