#include "blocks/Tgpsp.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <limits>
#include <mutex>
#include <random>
#include <utility>

#include "blocks/BlockTexts.h"
#include "blocks/SignalBlockSupport.h"
#include "framework/FrameworkTexts.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"

namespace {

// A box with a random staircase.
const TPictureData GPSPPicture{
    38, 27,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 38, 27), PicMoveTo(2, 22), PicLineTo(36, 22),
     PicPen(clNavy),
     PicPolyline({{3, 18}, {9, 18}, {9, 8}, {15, 8}, {15, 15}, {21, 15}, {21, 5}, {27, 5}, {27, 12}, {35, 12}})}};

const TParamDef GPSPParams[] = {
    {"Максимальное значение", "max", nullptr, 1.0, 0, 0},
    {"Минимальное значение ", "min", nullptr, 1.0, 0, 0},
    {"Период, мс", "T1", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart GPSPParts[] = {
    PicturePart(&GPSPPicture, 48, 16),
    OutputPart(&TGPSP::Output, "Output", 84, 23),
};

// Every block draws from one generator, so that two blocks seeded in the same second
// still give different sequences; runs may use it from the worker thread.
struct TSharedGenerator {
    std::mutex Mutex;
    std::mt19937_64 Engine;
};

TSharedGenerator& Generator()
{
    static TSharedGenerator generator;
    return generator;
}

// Beyond 2^53 thousandths the 0.001 grid cannot be held in a double anyway.
constexpr double GridLimit = 9007199254740992.0;

// trunc(x) toward zero, kept within ±limit; NaN gives 0.
std::int64_t TruncClamped(double x, double limit)
{
    if (std::isnan(x))
        return 0;
    return static_cast<std::int64_t>(std::trunc(std::clamp(x, -limit, limit)));
}

} // namespace

const TFormData GPSPForm{.Parent = &ProducerForm, .ObjectName = "GPSP", .Parts = GPSPParts,
                         .PartCount = static_cast<int>(std::size(GPSPParts))};

const TElementKind GPSPKind{"TGPSP", "GPSP", &NewElement<TGPSP>, &GPSPForm};

TGPSP::TGPSP(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = GPSPParams;
}

void TGPSP::PrepareSimulation()
{
    Period = ParamValue(*this, "T1");
    Max = ParamValue(*this, "max");
    Min = ParamValue(*this, "min");
    Drawn = false;
    const std::uint64_t seed =
        Scheme.SeedSource ? Scheme.SeedSource() : static_cast<std::uint64_t>(std::time(nullptr));
    TSharedGenerator& generator = Generator();
    const std::lock_guard<std::mutex> lock(generator.Mutex);
    generator.Engine.seed(seed);
}

TValue TGPSP::GetOutputValue()
{
    return TValue(this, &TGPSP::OutputValue);
}

std::uint64_t TGPSP::Random(std::uint64_t n)
{
    if (n == 0)
        return 0;
    // Draws in the incomplete last block of n values are thrown away, so no value is favoured.
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = top - (top % n + 1) % n;
    TSharedGenerator& generator = Generator();
    const std::lock_guard<std::mutex> lock(generator.Mutex);
    std::uint64_t r = generator.Engine();
    while (r > limit)
        r = generator.Engine();
    return r % n;
}

double TGPSP::OutputValue()
{
    std::int64_t k = 0;
    if (Period > 0.0 && std::isfinite(Period))
        k = TruncClamped(ModelTimeOf(*this) * 1000.0 / Period, 4.0e18);
    if (!Drawn || k != LastPeriod) {
        std::int64_t a = TruncClamped(Max * 1000.0, GridLimit);
        std::int64_t b = TruncClamped(Min * 1000.0, GridLimit);
        if (a < b)
            std::swap(a, b);
        const auto count = static_cast<std::uint64_t>(a - b) + 1;
        HeldValue = static_cast<double>(b + static_cast<std::int64_t>(Random(count))) * 0.001;
        Drawn = true;
    }
    LastPeriod = k;
    return HeldValue;
}

std::string TGPSP::CheckBeforeRun()
{
    const double period = ParamValue(*this, "T1");
    if (period > 0.0 && std::isfinite(period))
        return {};
    return ElementTitle(*this, GpspCaption) + PeriodNotPositiveText;
}
