#pragma once
// Running a scheme built in code, inside a fresh directory, with a viewer that is not there.
#include <string>
#include <vector>

#include "RunFakes.h"
#include "TTempFolder.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"

class TBlockRun {
public:
    explicit TBlockRun(TScheme& scheme);
    ~TBlockRun();
    TBlockRun(const TBlockRun&) = delete;
    TBlockRun& operator=(const TBlockRun&) = delete;

    // Prepares every element, builds and runs until `duration`; false when the run failed.
    bool Run(double duration);
    // The input of consumer `consumer` at recorded point `point`, and that point's time.
    double Consumer(int point, int consumer = 0) const;
    double Time(int point) const;
    int Points() const;

    // How often the run would have started the viewer.
    int ViewerStarts() const { return Viewer.Starts; }

    // What the run printed.
    std::vector<std::string> Printed() const { return Messages.Printed(); }

private:
    TScheme& Scheme;
    TRecordingMessageService Messages;
    TScopedMessageService MessageScope{Messages};
    TAbsentViewer Viewer;
    TTempFolder Dir{TTempFolder::Current};
};
