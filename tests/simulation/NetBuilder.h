#pragma once
#include "SchemeBuilder.h"

class TBaseElement;

// Puts the element at (left, top) of the scheme area.
void Place(TBaseElement* element, int left, int top);
