#pragma once
#include "framework/TStatic.h"

class TBlockLabel;
class TBlockShape;

// The frame and the symbol of an arithmetic junction, as its form gives them.
struct TJunctionFace {
    const char* SymbolName;
    const char* Symbol;
    int Left;
    int Top;
    int Width;
    int Height;
};

// Builds the frame and the symbol label on the block.
void MakeJunctionFace(TBaseElement& block, const TJunctionFace& face, TBlockShape*& shape, TBlockLabel*& symbol);
// A selected junction has a red frame and a red symbol.
void ShowJunctionSelected(TBlockShape& shape, TBlockLabel& symbol, bool selected);

// What the summator and the multiplier share: two or more inputs, added and deleted in pin
// mode, their count kept in the scheme file after "#".
class TJunction : public TStatic {
public:
    TJunction(TScheme& scheme, const TJunctionFace& face);

    void SetSelected(bool v) override;
    void SaveToStrings(TStringList& lines) override;
    int LoadFromStrings(const char* header, TStringList& lines, int index) override;
    void AddInput() override;
    void DeleteInput(TInfoInput* pin) override;
    // Remembers how many inputs the build counted: the output reads exactly those rows.
    TValue GetOutputValue() override;

    // Inputs 12 pixels apart, the frame and the output around them.
    void ArrangeInputs();

    // More inputs than this in a file are taken for damage.
    static constexpr int MaxInputs = 256;

    TInfoInput* Input2 = nullptr;
    TBlockShape* Shape = nullptr;
    TBlockLabel* SymbolLabel = nullptr;

protected:
    // The block's inputs as the last build counted them.
    int RunInputCount() const { return FRunInputCount; }
    virtual TValue OutputOfRun() = 0;

private:
    int FRunInputCount = 0;
};
