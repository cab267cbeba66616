#pragma once

class TInfoInput;
class TInfoOutput;

// One link from an output to an input; the input owns it.
class TInfoConnection {
public:
    // Appends the input to the output's Inputs.
    TInfoConnection(TInfoOutput* source, TInfoInput* dest);
    ~TInfoConnection();
    TInfoConnection(const TInfoConnection&) = delete;
    TInfoConnection& operator=(const TInfoConnection&) = delete;

    TInfoOutput* Source;
    TInfoInput* Dest;
};
