#pragma once
#include <string>

// Where a run's messages go. The run happens on a worker thread and must not touch the user
// interface, so it prints here; the default writes to standard output.
class TSimOutput {
public:
    virtual ~TSimOutput() = default;
    virtual void Print(const std::string& text) = 0;
};

// Standard output, flushed after every message so that it interleaves with the viewer's.
TSimOutput& StandardSimOutput();
