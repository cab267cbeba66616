#pragma once
#include "framework/TInfoConnector.h"

class TInfoConnection;
class TInfoOutput;

// A signal input: at most one source.
class TInfoInput : public TInfoConnector {
public:
    // Joins Scheme.AllInputs.
    explicit TInfoInput(TBaseElement& owner);
    ~TInfoInput() override;

    int GetXLinkOffset() const override { return 0; }

    bool IsConnected() const { return Link != nullptr; }
    TInfoOutput* GetSource() const;
    // Drops the old link, then links to output (null leaves the input free).
    void SetSource(TInfoOutput* output);

    TInfoConnection* Link = nullptr;
};
