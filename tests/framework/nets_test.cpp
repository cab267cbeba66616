#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"

namespace {

const std::vector<std::string> NoFaults;

std::vector<TElectricLine*> Chain(TScheme& scheme, TPoint from, TPoint to)
{
    std::vector<TElectricLine*> chain;
    TElectricLine::CreateChain(scheme, from, to, &chain);
    return chain;
}

// The index in Nodes of every wire's net, in the order given.
std::vector<int> NetNumbers(const TScheme& scheme, const std::vector<TElectricLine*>& wires)
{
    std::vector<int> numbers;
    for (TElectricLine* w : wires)
        numbers.push_back(scheme.Nodes.IndexOf(w->Node));
    return numbers;
}

TEST(NetsTest, DeletingTheMiddleOfAChainLeavesTwoNetsAndAnEndOne)
{
    TScheme scheme;
    std::vector<TElectricLine*> c = Chain(scheme, {0, 0}, {100, 40});
    ASSERT_EQ(scheme.Nodes.Count(), 1);
    scheme.DestroyLine(c[1]);
    // End1's side first, then End2's.
    EXPECT_EQ(NetNumbers(scheme, {c[0], c[2]}), (std::vector<int>{0, 1}));
    EXPECT_EQ(NetFaults(scheme), NoFaults);

    TScheme other;
    std::vector<TElectricLine*> d = Chain(other, {0, 0}, {100, 40});
    other.DestroyLine(d[0]);
    EXPECT_EQ(other.Nodes.Count(), 1);
    EXPECT_EQ(NetNumbers(other, {d[1], d[2]}), (std::vector<int>{0, 0}));
}

TEST(NetsTest, FreshNetsFollowTheJunctionsThenTheEnds)
{
    TScheme scheme;
    TElectricLine* before = new TElectricLine(scheme, {500, 500}, false, 10);  // net 0 stays first
    TElectricLine* doomed = new TElectricLine(scheme, {100, 100}, false, 100);
    TElectricLine* a = new TElectricLine(scheme, {100, 0}, true, 100);    // at doomed's start
    TElectricLine* b = new TElectricLine(scheme, {200, 100}, true, 50);   // at its end
    TElectricLine* m = new TElectricLine(scheme, {150, 100}, true, 30);   // in its middle
    for (auto [wire, p] : {std::pair{a, TPoint{100, 100}}, {b, TPoint{200, 100}}, {m, TPoint{150, 100}}}) {
        wire->AttachAt(doomed, p);
        doomed->AttachAt(wire, p);
    }
    ASSERT_EQ(doomed->End1, a);
    ASSERT_EQ(doomed->End2, b);
    ASSERT_EQ(scheme.Nodes.Count(), 2);
    scheme.DestroyLine(doomed);
    EXPECT_EQ(NetNumbers(scheme, {before, m, a, b}), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(NetFaults(scheme), NoFaults);
}

TEST(NetsTest, NumbersShiftWhenAnEarlierNetGoes)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);
    TElectricLine* first = new TElectricLine(scheme, {400, 400}, false, 20);
    TElectricLine* held = new TElectricLine(scheme, {152, 116}, false, 40);
    r->Connector2->ConnectTo(held);
    EXPECT_EQ(r->Connector2->GetNodeID(), 1);
    scheme.DestroyLine(first);
    EXPECT_EQ(r->Connector2->GetNodeID(), 0);
    scheme.DestroyLine(held);
    EXPECT_EQ(r->Connector2->GetNodeID(), -1);
    EXPECT_TRUE(scheme.Nodes.Empty());
}

TEST(NetsTest, LoopsSplitIntoOneNetWithoutGhosts)
{
    TScheme scheme;
    TElectricLine* top = new TElectricLine(scheme, {0, 0}, false, 100);
    TElectricLine* right = new TElectricLine(scheme, {100, 0}, true, 100);
    TElectricLine* bottom = new TElectricLine(scheme, {0, 100}, false, 100);
    TElectricLine* left = new TElectricLine(scheme, {0, 0}, true, 100);
    TElectricLine* tail = new TElectricLine(scheme, {50, 100}, true, 60);
    auto join = [](TElectricLine* x, TElectricLine* y, TPoint p) {
        x->AttachAt(y, p);
        y->AttachAt(x, p);
    };
    join(top, right, {100, 0});
    join(right, bottom, {100, 100});
    join(bottom, left, {0, 100});
    join(left, top, {0, 0});
    join(tail, bottom, {50, 100});
    ASSERT_EQ(scheme.Nodes.Count(), 1);
    // The top's two neighbours are still joined through the bottom: one net, not two.
    scheme.DestroyLine(top);
    EXPECT_EQ(scheme.Nodes.Count(), 1);
    EXPECT_EQ(NetFaults(scheme), NoFaults);
    // The bottom holds the tail in its middle and both sides at its ends: three nets.
    scheme.DestroyLine(bottom);
    EXPECT_EQ(NetNumbers(scheme, {tail, left, right}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(NetFaults(scheme), NoFaults);
}

TEST(NetsTest, TwoWiresFromTwoTerminalsJoinedAtATShareOneNode)
{
    TScheme scheme;
    TTestView view;
    scheme.View = &view;
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);  // Connector2 at (152, 116)
    TTestResistor* r2 = CreateResistor(scheme, 100, 300);  // Connector2 at (152, 316)
    DrawWire(scheme, r1->Connector2, {260, 116});
    ASSERT_EQ(scheme.Nodes.Count(), 1);
    // Up from the second terminal, released 4 px below the first wire: a T at (200, 116).
    DrawWire(scheme, r2->Connector2, {200, 120});
    ASSERT_EQ(scheme.Lines.Count(), 4);
    EXPECT_EQ(scheme.Lines[1]->Attachments.size(), 0u);
    EXPECT_EQ(scheme.Lines[0]->Attachments.size(), 1u);
    EXPECT_EQ(scheme.Nodes.Count(), 1);
    EXPECT_EQ(r2->Connector2->GetNodeID(), r1->Connector2->GetNodeID());
    EXPECT_EQ(NetFaults(scheme), NoFaults);
    EXPECT_EQ(WiringFaults(scheme), NoFaults);
    scheme.View = nullptr;
}

// Seeded random editing: wires drawn with the mouse (snapping onto terminals and wires,
// closing loops), wires joined in code, deleted wires and elements, moved, turned and
// mirrored elements. After every edit the nets must be the connected groups of wires.
TEST(NetsTest, RandomEditsKeepNetsEqualToTheConnectedGroups)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        TScheme scheme;
        TTestView view;
        scheme.View = &view;
        std::vector<TTestResistor*> elements;
        auto place = [&]() {
            const int slot = pick(16);
            elements.push_back(CreateResistor(scheme, 40 + 160 * (slot % 4), 40 + 120 * (slot / 4)));
        };
        for (int i = 0; i < 8; ++i)
            place();
        auto terminal = [&]() {
            TTestResistor* e = elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))];
            return pick(2) ? e->Connector1 : e->Connector2;
        };
        for (int step = 0; step < 300; ++step) {
            const int op = pick(10);
            if (op < 3) {
                // Towards another terminal, a little off.
                TConnector* to = terminal();
                DrawWire(scheme, terminal(), to->GetLink() + TPoint{pick(21) - 10, pick(21) - 10});
            } else if (op < 5 && !scheme.Lines.Empty()) {
                // Towards a point near some wire's axis.
                TElectricLine* w = scheme.Lines[pick(scheme.Lines.Count())];
                const TPoint s = w->StartPoint();
                const int along = w->Length() > 0 ? pick(w->Length()) : 0;
                const int across = pick(17) - 8;
                const TPoint target = w->Vertical ? TPoint{s.x + across, s.y + along} : TPoint{s.x + along, s.y + across};
                DrawWire(scheme, terminal(), target);
            } else if (op == 5) {
                ConnectTerminals(terminal(), terminal());
            } else if (op < 8 && !scheme.Lines.Empty()) {
                scheme.DestroyLine(scheme.Lines[pick(scheme.Lines.Count())]);
            } else if (op == 8) {
                TTestResistor* e = elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))];
                const int change = pick(4);
                if (change == 0)
                    e->MoveBy(pick(31) - 15, pick(31) - 15);
                else
                    TurnOrMirror(*e, change - 1);
            } else if (elements.size() > 2) {
                const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(elements.size())));
                scheme.DestroyElement(elements[i]);
                elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
                place();
            }
            ASSERT_EQ(NetFaults(scheme), NoFaults) << "step " << step << " op " << op;
            ASSERT_EQ(WiringFaults(scheme, false), NoFaults) << "step " << step << " op " << op;
            for (TElectricLine* w : scheme.Lines)
                ASSERT_GE(w->Length(), 0) << "step " << step;
        }
        scheme.View = nullptr;
    }
}

} // namespace
