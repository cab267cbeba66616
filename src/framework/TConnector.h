#pragma once
#include <string>

class TBaseElement;
class TElectricLine;
class TScheme;

// The electric terminal of an element: it holds at most one wire, whose net is the
// terminal's node in the simulation.
class TConnector {
public:
    // Joins the scheme's AllConnectors; the element owns the terminal.
    explicit TConnector(TBaseElement& owner);
    virtual ~TConnector();
    TConnector(const TConnector&) = delete;
    TConnector& operator=(const TConnector&) = delete;

    bool IsConnected() const { return Line != nullptr; }
    // The index of the wire's net in Scheme.Nodes; -1 when free (or the net is not listed).
    int GetNodeID() const;
    // 0.0 when free, else the simulator's potential of GetNodeID().
    double GetPhi() const;

    TBaseElement& GetElement() const { return Owner; }
    TScheme& Scheme() const;

    TElectricLine* Line = nullptr;
    std::string Net;
    bool Dragging = false;

private:
    TBaseElement& Owner;
};
