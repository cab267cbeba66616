#include "framework/TElectricLine.h"

#include <algorithm>

#include "framework/TConnector.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"

TElectricLine::TElectricLine(TScheme& scheme) : Scheme(scheme)
{
    Scheme.Lines.Add(this);
    Node = new TNode(Scheme);
    Node->Lines.Add(this);
}

TElectricLine::~TElectricLine()
{
    Scheme.Lines.Remove(this);
    Scheme.SelectedLines.Remove(this);
    for (TConnector* terminal : Terminals)
        terminal->Line = nullptr;
    Node->Lines.Remove(this);
    if (Node->Lines.Empty()) {
        Scheme.Nodes.Remove(Node);
        delete Node;
    }
}

void TElectricLine::Detach(TConnector* terminal)
{
    Terminals.erase(std::remove(Terminals.begin(), Terminals.end(), terminal), Terminals.end());
}

void TElectricLine::Hold(TConnector* terminal)
{
    if (terminal->Line)
        terminal->Line->Detach(terminal);
    terminal->Line = this;
    Terminals.push_back(terminal);
}
