#pragma once
// Circuit schemes built in code from the real kinds, run in a fresh directory with a viewer
// that is not there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunFakes.h"
#include "TTempFolder.h"

#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

// What one Newton update leaves in a linear circuit: the forward-difference Jacobian (pr
// 1e-7 against conductances up to 100 S) is exact to about 1e-9 relative.
inline constexpr double NewtonSlack = 1e-7;

class TVoltageSin;

// Root mean square of v over the recorded points with from <= t < to.
template <class F>
double Rms(const TSimulator& s, double from, double to, F v)
{
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < s.Points().Count(); ++i) {
        const double t = s.Points().Time(i);
        if (t >= from - 1e-12 && t < to - 1e-12) {
            sum += v(i) * v(i);
            ++n;
        }
    }
    return n ? std::sqrt(sum / n) : NAN;
}

// A reference parameter of a kind as the kind creates it.
struct TParamCase {
    const TElementKind* Kind;
    const char* Name;
    double Default;
    int Gain;
    const char* Unit; // null: no unit table
};

// The element's parameter of that name holds the default value and unit.
void ExpectDefault(TBaseElement& element, const TParamCase& c);

class CircuitTest : public ::testing::Test {
protected:
    CircuitTest();
    ~CircuitTest() override;

    template <class T>
    T* Make(const TElementKind& kind, double value = NAN, const char* param = nullptr)
    {
        T* e = dynamic_cast<T*>(CreateElement(Scheme, kind));
        // Spread out, so that every wire has a length.
        e->SetBounds(150 * Placed, 100 * (Placed % 3), e->Width(), e->Height());
        ++Placed;
        if (param)
            e->FindParam(param)->Value = value;
        return e;
    }

    // A sine source of that amplitude and initial phase in degrees, at its default 50 Hz behind
    // its 0.01 Ω.
    TVoltageSin* Sine(double amplitude, double degrees = 0.0);

    void Prepare();
    bool Run();

    // The potential of the terminal's net at a recorded point; 0 on the reference node.
    double At(int point, const TConnector* terminal) const;
    // The input of the consumer at that position of Consumers at a recorded point.
    double Consumer(int point, int consumer = 0) const;

    // The current directory while the test runs: runs write their files there.
    TTempFolder Folder{TTempFolder::Current};
    const std::string& Dir = Folder.Path;
    TRecordingMessageService Messages;
    TScopedMessageService MessageScope{Messages};
    TScheme Scheme;
    TSimulator& S = Scheme.Simulator();
    TAbsentViewer Viewer;
    int Placed = 0;
};
