#include "blocks/TFunctionBlock.h"

TFunctionBlock::TFunctionBlock(TScheme& scheme, TFunction function) : TStatic(scheme), Function(function) {}

TValue TFunctionBlock::GetOutputValue()
{
    return TValue(this, &TFunctionBlock::OutputValue);
}

double TFunctionBlock::OutputValue()
{
    return Function(StaticInputValue(*this, InputBase));
}

TPictureData FunctionPicture(const std::string& text, int height)
{
    int chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    // Centred for the 6-pixel characters of the blocks' small font.
    const int x = (40 - 6 * chars) / 2;
    return TPictureData{40, height,
                        {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, height), PicFont(-11),
                         PicBrush(clWhite, bsClear), PicText(x, (height - 13) / 2, text)}};
}
