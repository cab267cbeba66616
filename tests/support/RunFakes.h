#pragma once
// Stand-ins for the viewer a run starts.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "simulation/TViewerStarter.h"

// A viewer that is not there: it counts how often a run would have started it.
class TAbsentViewer : public TViewerStarter {
public:
    bool StartAndWait(std::string&) override
    {
        ++Starts;
        return true;
    }
    int Starts = 0;
};

// The viewer as the user drives it: open until closed.
class TUserViewer : public TViewerStarter {
public:
    bool StartAndWait(std::string&) override
    {
        std::unique_lock lock(Mutex);
        Open = true;
        ++Starts;
        Changed.notify_all();
        Changed.wait(lock, [this] { return !Open; });
        ++Returns;
        Changed.notify_all();
        return true;
    }
    void Close()
    {
        std::lock_guard lock(Mutex);
        Open = false;
        Changed.notify_all();
    }
    bool IsOpen()
    {
        std::lock_guard lock(Mutex);
        return Open;
    }
    // False when it is not open within 20 s.
    bool WaitOpen()
    {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, std::chrono::seconds(20), [this] { return Open; });
    }
    // The runs that waited for it are out of StartAndWait, so it may go; false after 20 s.
    bool WaitAllReturned()
    {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, std::chrono::seconds(20), [this] { return Returns == Starts; });
    }

private:
    int Starts = 0;
    int Returns = 0;
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Open = false;
};
