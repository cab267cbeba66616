#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TStatic.h"

// A parameterless block that applies one elementary function to its single input. Outside
// the function's domain the library's NaN or infinity comes out as it is, so the run ends
// there with a message instead of recording a made-up value.
class TFunctionBlock : public TStatic {
public:
    using TFunction = double (*)(double);

    TFunctionBlock(TScheme& scheme, TFunction function);

    void PrepareSimulation() override {}
    TValue GetOutputValue() override;

    double OutputValue();

private:
    TFunction Function;
};

// The picture of a member: a box with the function's name.
TPictureData FunctionPicture(const std::string& text, int height = 26);
