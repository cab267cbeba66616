/*
 * Moves an element, keeping its own width and height.
 */
#include "NetBuilder.h"

#include "framework/TBaseElement.h"

void Place(TBaseElement* element, int left, int top)
{
    element->SetBounds(left, top, element->Width(), element->Height());
}
