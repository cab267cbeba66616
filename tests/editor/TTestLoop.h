#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "editor/TRunController.h"

// Stands in for the GUI thread's event queue: the test thread is the GUI thread.
class TTestLoop {
public:
    void Post(TRunController::TCall call)
    {
        {
            std::lock_guard lock(Mutex);
            Calls.push_back(std::move(call));
        }
        Arrived.notify_all();
    }
    // Runs the next call, waiting for it at most `timeout`.
    bool RunOne(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        TRunController::TCall call;
        {
            std::unique_lock lock(Mutex);
            if (!Arrived.wait_for(lock, timeout, [this] { return !Calls.empty(); }))
                return false;
            call = std::move(Calls.front());
            Calls.pop_front();
        }
        call();
        return true;
    }
    int Pending()
    {
        std::lock_guard lock(Mutex);
        return static_cast<int>(Calls.size());
    }

private:
    std::mutex Mutex;
    std::condition_variable Arrived;
    std::deque<TRunController::TCall> Calls;
};
