#include <gtest/gtest.h>

#include <memory>

#include "platform/qt/TGuardedApplication.h"

namespace {

// One application object for the whole Qt test program, the programs' own kind, made before
// the first test and destroyed after the last, so that what Qt caches (fonts) is freed and not
// reported as a leak. A test program that already has one keeps its own.
class TQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            App = std::make_unique<TGuardedApplication>(Argc, Argv);
    }
    void TearDown() override { App.reset(); }

private:
    int Argc = 1;
    char Name[8] = "test_qt";
    char* Argv[2] = {Name, nullptr};
    std::unique_ptr<TGuardedApplication> App;
};

const ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new TQtApplicationEnvironment);

}  // namespace
