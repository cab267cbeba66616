// Within one evaluation of the equations, what a kind's callback gives depends on the
// potentials it is read at, never on which of the kind's callbacks the engine read first.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "PaletteKinds.h"
#include "TTempFolder.h"
#include "editor/TPalette.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

// One element of the kind, every terminal on a net of its own, built for a run and its
// callbacks read at model time 0 with potentials of both signs, in the given order.
std::vector<std::uint64_t> ReadCallbacks(std::string_view className, bool reversed, int repeats)
{
    TScheme scheme(PaletteKinds());
    TBaseElement* element = PutPaletteElement<TBaseElement>(scheme, std::string(className).c_str(), 100, 100);
    if (!element)
        return {};
    for (TConnector* terminal : element->Connectors) {
        const TPoint from = terminal->GetLink();
        std::vector<TElectricLine*> chain;
        if (!TElectricLine::CreateChain(scheme, from, {from.x + 40, from.y + 40}, &chain))
            continue;
        terminal->ConnectTo(TElectricLine::FrontEndsAt(chain, from) ? chain.front() : chain.back());
    }
    element->PrepareSimulation();
    TSimulator& s = scheme.Simulator();
    s.BuildEquations();
    std::vector<const TValue*> callbacks;
    for (int k = 0; k < s.Counts().nb; ++k)
        if (s.g.At(k, k).IsDynamic())
            callbacks.push_back(&s.g.At(k, k));
    for (const matrix* m : {&s.En, &s.Jn})
        for (int k = 0; k < m->Count(); ++k)
            if (m->base[k].IsDynamic())
                callbacks.push_back(&m->base[k]);
    s.ModelTime = 0.0;
    s.NodePotentials.Allocate(s.Counts().nn, 1);
    const double potentials[] = {7.0, -3.5, 0.8, 2.2, -0.4, 12.0};
    for (int i = 0; i < s.Counts().nn; ++i)
        s.NodePotentials(i) = potentials[i % 6];
    std::vector<std::uint64_t> values(callbacks.size());
    for (int pass = 0; pass < repeats; ++pass)
        for (std::size_t r = 0; r < callbacks.size(); ++r) {
            const std::size_t k = reversed ? callbacks.size() - 1 - r : r;
            values[k] = std::bit_cast<std::uint64_t>(callbacks[k]->GetValue());
        }
    return values;
}

TEST(CallbackOrderTest, EveryKindGivesTheSameValuesInEitherOrderAndOnEveryRead)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TTempFolder dir{TTempFolder::Current};
    int kindsWithCallbacks = 0;
    for (const TPaletteRow& row : PaletteRows()) {
        SCOPED_TRACE(std::string(row.ClassName));
        const std::vector<std::uint64_t> forward = ReadCallbacks(row.ClassName, false, 1);
        EXPECT_EQ(ReadCallbacks(row.ClassName, true, 1), forward);
        EXPECT_EQ(ReadCallbacks(row.ClassName, false, 3), forward);
        if (!forward.empty())
            ++kindsWithCallbacks;
    }
    // The circuit's and the machines' kinds with callbacks in their branches.
    EXPECT_GT(kindsWithCallbacks, 20);
}

} // namespace
