#pragma once
#include <array>

#include "framework/TFormData.h"

// The form both controlled sources share: the picture above the input pin, Plus at the top
// and Minus at the bottom.
template <class C>
std::array<TFormPart, 4> ControlledSourceParts(const TPictureData* picture)
{
    return {PicturePart(picture, 8, 4), TerminalPart(&C::Plus, "Plus", 19, 0),
            TerminalPart(&C::Minus, "Minus", 19, 46), InputPart(&C::Input, "Input", 0, 20)};
}
