/*
 * Builds wiring in code the way drawing would. ConnectTerminals lays a chain of wires between two
 * terminals' link points and hands each end wire to its terminal. JoinNet uses it for the first
 * two terminals, then runs each further terminal to the midpoint of the longest wire reachable
 * from that first chain, recording the junction on both wires. LinkPins sets an input's source.
 */
#include "SchemeBuilder.h"

#include <stdexcept>
#include <vector>

#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"

namespace {

// Squared distance, enough to tell which point is nearer without a square root.
long long Dist2(TPoint a, TPoint b)
{
    const long long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The longest wire of the chain that holds the terminal, for a junction in its middle.
TElectricLine* LongestWire(TElectricLine* first)
{
    // Breadth-first walk over JoinedWires, with seen serving as queue and visited list. On a tie
    // the earlier wire is kept, so a lone wire returns itself.
    TElectricLine* best = first;
    std::vector<TElectricLine*> seen{first};
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (TElectricLine* next : seen[i]->JoinedWires()) {
            bool known = false;
            for (TElectricLine* s : seen)
                known = known || s == next;
            if (known)
                continue;
            seen.push_back(next);
            if (next->Length() > best->Length())
                best = next;
        }
    return best;
}

} // namespace

TElectricLine* ConnectTerminals(TConnector* a, TConnector* b)
{
    std::vector<TElectricLine*> chain;
    const TPoint from = a->GetLink();
    if (!TElectricLine::CreateChain(a->Scheme(), from, b->GetLink(), &chain))
        return nullptr;
    // The chain may run either way, so its front is matched against a's link point before the end
    // wires are handed out.
    const bool aAtFront = TElectricLine::FrontEndsAt(chain, from);
    TElectricLine* atA = aAtFront ? chain.front() : chain.back();
    TElectricLine* atB = aAtFront ? chain.back() : chain.front();
    a->ConnectTo(atA);
    b->ConnectTo(atB);
    return atA;
}

void LinkPins(TInfoOutput* output, TInfoInput* input)
{
    input->SetSource(output);
}

void JoinNet(const std::vector<TConnector*>& list)
{
    if (list.size() < 2)
        throw std::logic_error("a net needs two terminals");
    TElectricLine* first = ConnectTerminals(list[0], list[1]);
    if (!first)
        throw std::logic_error("terminals on one point");
    TElectricLine* bus = LongestWire(first);
    const TPoint s = bus->StartPoint(), e = bus->EndPoint();
    // Integer division rounds toward zero: ends (0,0) and (5,10) give the junction (2,5).
    const TPoint junction{(s.x + e.x) / 2, (s.y + e.y) / 2};
    for (std::size_t i = 2; i < list.size(); ++i) {
        const TPoint link = list[i]->GetLink();
        std::vector<TElectricLine*> chain;
        if (!TElectricLine::CreateChain(list[i]->Scheme(), link, junction, &chain))
            throw std::logic_error("terminal on the junction");
        // far is the chain end whose outer point lies nearer the junction, the front on a tie.
        // near, the other end, goes to the terminal. In a one-wire chain both are the same wire.
        TElectricLine* far = Dist2(chain.front()->StartPoint(), junction) <= Dist2(chain.back()->EndPoint(), junction)
                                 ? chain.front()
                                 : chain.back();
        TElectricLine* near = far == chain.front() ? chain.back() : chain.front();
        // The bus takes the new wire first, so that the merged net is the bus's.
        bus->AttachAt(far, junction);
        far->AttachAt(bus, junction);
        list[i]->ConnectTo(near);
    }
}
