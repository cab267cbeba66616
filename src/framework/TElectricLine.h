#pragma once
#include <vector>

class TConnector;
class TNode;
class TScheme;

// One straight wire segment; joined wires share one net.
class TElectricLine {
public:
    // Joins Scheme.Lines and starts a net of its own.
    explicit TElectricLine(TScheme& scheme);
    virtual ~TElectricLine();
    TElectricLine(const TElectricLine&) = delete;
    TElectricLine& operator=(const TElectricLine&) = delete;

    // The terminal forgets nothing here: the wire forgets the terminal.
    void Detach(TConnector* terminal);
    // The terminal takes this wire (it gives up an old one).
    void Hold(TConnector* terminal);

    TScheme& Scheme;
    TNode* Node = nullptr;
    bool Selected = false;

private:
    std::vector<TConnector*> Terminals;
};
