#include "CircuitRun.h"

#include "circuit/TVoltageSin.h"

CircuitTest::CircuitTest()
{
    S.Viewer = &Viewer;
    S.KeepPoints = true;
}

CircuitTest::~CircuitTest()
{
    S.Viewer = nullptr;
}

TVoltageSin* CircuitTest::Sine(double amplitude, double degrees)
{
    auto* source = Make<TVoltageSin>(VoltageSinKind, amplitude, "E");
    TParameter* phi = source->FindParam("phi");
    phi->Gain = 1;
    phi->Value = degrees * phi->Def->Units[1].Factor;
    return source;
}

void CircuitTest::Prepare()
{
    for (TBaseElement* e : Scheme.Elements)
        e->PrepareSimulation();
    S.BuildEquations();
}

bool CircuitTest::Run()
{
    Prepare();
    return S.Simulate();
}

double CircuitTest::At(int point, const TConnector* terminal) const
{
    const TEquationCounts& n = S.Counts();
    const int node = terminal->IsConnected() ? terminal->GetNodeID() : n.nn;
    // The reference node has no column: its potential is 0.
    return node < n.nn ? S.Points().Values(point)[n.nd + n.ns + node] : 0.0;
}

double CircuitTest::Consumer(int point, int consumer) const
{
    const TEquationCounts& n = S.Counts();
    return S.Points().Values(point)[n.nd + n.ns + n.nn + consumer];
}

void ExpectDefault(TBaseElement& element, const TParamCase& c)
{
    SCOPED_TRACE(c.Name);
    const TParameter* p = element.FindParam(c.Name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Value, c.Default);
    EXPECT_EQ(p->Gain, c.Gain);
    if (c.Unit)
        EXPECT_STREQ(p->Def->Units[p->Gain].Prefix, c.Unit);
    else
        EXPECT_EQ(p->Def->Units, nullptr);
}
