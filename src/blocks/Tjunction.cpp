#include "blocks/Tjunction.h"

#include <cstring>
#include <string>

#include "blocks/BlockTexts.h"
#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/TStringList.h"

void MakeJunctionFace(TBaseElement& block, const TJunctionFace& face, TBlockShape*& shape, TBlockLabel*& symbol)
{
    shape = new TBlockShape(block, "Shape", 12, 0, 30, 30);
    symbol = new TBlockLabel(block, face.SymbolName, face.Left, face.Top, face.Width, face.Height, face.Symbol);
    symbol->AutoSize = false;
    // The captions are the symbols themselves ("Σ", "*", "/"); a font of the symbol charset,
    // which "Symbol" finds on many systems, has no Σ at its code and would draw nothing.
    symbol->Font().Name = "Serif";
    symbol->Font().Height = -20;
}

void ShowJunctionSelected(TBlockShape& shape, TBlockLabel& symbol, bool selected)
{
    shape.ShowSelected(selected);
    symbol.Font().Color = selected ? clRed : clBlack;
    symbol.Invalidate();
}

TJunction::TJunction(TScheme& scheme, const TJunctionFace& face) : TStatic(scheme)
{
    MakeJunctionFace(*this, face, Shape, SymbolLabel);
}

void TJunction::SetSelected(bool v)
{
    TStatic::SetSelected(v);
    ShowJunctionSelected(*Shape, *SymbolLabel, v);
}

void TJunction::SaveToStrings(TStringList& lines)
{
    const int before = lines.Count();
    TStatic::SaveToStrings(lines);
    // The block has no parameter lines, so its last line is its header.
    if (InfoInputs.Count() >= 3 && lines.Count() > before) {
        std::string& header = lines[lines.Count() - 1];
        header += '#';
        header += std::to_string(InfoInputs.Count());
    }
}

int TJunction::LoadFromStrings(const char* header, TStringList& lines, int index)
{
    const int next = TStatic::LoadFromStrings(header, lines, index);
    const char* hash = header ? std::strchr(header, '#') : nullptr;
    if (hash) {
        long wanted = StrToL(hash + 1);
        if (wanted > MaxInputs) {
            ShowMessage(InputsCutText(Name, wanted, MaxInputs));
            wanted = MaxInputs;
        }
        while (InfoInputs.Count() < wanted)
            NewInput();
        ArrangeInputs();
    }
    return next;
}

void TJunction::AddInput()
{
    NewInput();
    ArrangeInputs();
}

void TJunction::DeleteInput(TInfoInput* pin)
{
    if (InfoInputs.Count() <= 2) {
        TStatic::DeleteInput(pin);
        return;
    }
    if (!InfoInputs.Contains(pin))
        return;
    DestroyInput(pin);
    // The published pins stay valid: they name the first two inputs that remain.
    Input = InfoInputs[0];
    Input2 = InfoInputs[1];
    ArrangeInputs();
}

TValue TJunction::GetOutputValue()
{
    FRunInputCount = InfoInputs.Count();
    return OutputOfRun();
}

void TJunction::ArrangeInputs()
{
    int top = 0;
    for (TInfoInput* pin : InfoInputs) {
        pin->SetTop(top);
        pin->RedrawConnection();
        top += 12;
    }
    const int height = 12 * InfoInputs.Count();
    SetHeight(height);
    Shape->SetHeight(height);
    Output->SetTop(height / 2 - Output->Height() / 2);
    SymbolLabel->SetTop((height - SymbolLabel->Height()) / 2);
    Output->RedrawConnections();
}
