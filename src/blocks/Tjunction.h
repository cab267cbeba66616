#pragma once
#include "framework/TStatic.h"

// What the summator and the multiplier share: two or more inputs, added and deleted in pin
// mode, their count kept in the scheme file after "#".
class TJunction : public TStatic {
public:
    explicit TJunction(TScheme& scheme);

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

protected:
    // The block's inputs as the last build counted them.
    int RunInputCount() const { return FRunInputCount; }
    virtual TValue OutputOfRun() = 0;

private:
    int FRunInputCount = 0;
};
