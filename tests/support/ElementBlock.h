#pragma once
#include <cstring>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/TStringList.h"

// The element's block as a scheme file holds it, read into a fresh element of the kind in
// the same scheme; the block's lines go to `block` when asked for.
template <class T>
T* Reloaded(T& element, const TElementKind& kind, TStringList* block = nullptr)
{
    TStringList lines;
    element.SaveToStrings(lines);
    auto* copy = dynamic_cast<T*>(CreateElement(element.Scheme, kind));
    copy->LoadFromStrings(std::strchr(lines[0].c_str(), ':'), lines, 0);
    if (block)
        *block = lines;
    return copy;
}
