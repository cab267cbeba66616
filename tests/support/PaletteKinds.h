#pragma once

#include <string_view>

#include "framework/TElementKinds.h"
#include "editor/TSchemeFile.h"
#include "framework/TScheme.h"

// Every kind the palette can place, registered once for the tests.
const TElementKinds& PaletteKinds();

// The palette lists the class, each of its rows under that submenu with that caption.
void ExpectPaletteRow(std::string_view className, std::string_view submenu, std::string_view caption);

// An element of the palette's kind `className`, placed at (left, top); null if the kind is unknown.
template <class T>
T* PutPaletteElement(TScheme& scheme, const char* className, int left, int top)
{
    auto* e = dynamic_cast<T*>(CreateNamedElement(scheme, className, PaletteKinds()));
    if (e)
        e->SetBounds(left, top, e->Width(), e->Height());
    return e;
}
