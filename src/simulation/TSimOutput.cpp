#include "simulation/TSimOutput.h"

#include <cstdio>

namespace {

class TStandardSimOutput : public TSimOutput {
public:
    void Print(const std::string& text) override
    {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
};

} // namespace

TSimOutput& StandardSimOutput()
{
    static TStandardSimOutput output;
    return output;
}
