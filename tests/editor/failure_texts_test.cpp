/*
 * Drives every listed failure through four catch sites and checks the one message each leaves on
 * the recorder: a command run by RunGuarded, a run controller whose factory throws, a worker
 * thread that throws, and element creation by class name. Each helper raises the case and then
 * calls Texts, which takes and clears the recorded messages so the next site starts empty. A
 * second test runs a real simulation whose viewer program does not exist and expects the reason to
 * be printed rather than shown as a message box.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "TTempFolder.h"
#include "TTestLoop.h"
#include "editor/TMainWindowLogic.h"
#include "editor/TRunController.h"
#include "editor/TSchemeFile.h"
#include "framework/TElementKinds.h"
#include "framework/TPlotter.h"
#include "framework/TScheme.h"
#include "platform/Check.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimThread.h"
#include "simulation/TSimulator.h"
#include "simulation/TViewerStarter.h"

namespace {

using namespace std::chrono_literals;

using TRaise = void (*)();

// Failures as the standard library and the system raise them, and what the user reads.
struct TFailureCase {
    // Label that SCOPED_TRACE attaches to a failing check, so the output names the case.
    const char* Name;
    TRaise Raise;
    // The exact text the user must see at a plain catch site; element creation adds its own prefix
    // in front of it.
    const char* Shown;
};

// Two standard exceptions have their own texts and the other two fall to the generic message. An
// English runtime_error text is replaced by the generic message, while a Cyrillic one is shown as
// it is. Check and ERefusal texts pass through, and Check's text gets a prefix.
const TFailureCase FailureCases[] = {
    {"out of memory", [] { throw std::bad_alloc(); }, "Недостаточно памяти"},
    {"a vector beyond its size limit", [] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); },
     "Слишком большой объём данных"},
    {"a number read from letters", [] { (void)std::stoi("x"); }, "Неизвестная ошибка"},
    {"an index past the end", [] { (void)std::vector<int>().at(5); }, "Неизвестная ошибка"},
    {"a foreign failure in English", [] { throw std::runtime_error("Simulation failed"); }, "Неизвестная ошибка"},
    {"a foreign failure in Russian", [] { throw std::runtime_error("Сбой команды"); }, "Сбой команды"},
    {"a failed check", [] { Check(false, "y>=0 && y<ysize"); }, "Нарушено внутреннее условие: y>=0 && y<ysize"},
    {"a refusal of the system", [] { throw ERefusal("T/GS > 1e8"); }, "T/GS > 1e8"},
    {"no exception class", [] { throw 42; }, "Неизвестная ошибка"},
};

// A run that fails on its worker thread as the case says.
class TRaisingRun : public TWorkerThread {
public:
    explicit TRaisingRun(TRaise raise) : Raise(raise) {}
    // Waits for the worker in the derived destructor, so Execute never calls Raise on an object
    // whose derived part is already destroyed.
    ~TRaisingRun() override { WaitFor(); }

protected:
    void Execute() override { Raise(); }

private:
    TRaise Raise;
};

// Element kinds have no state of their own, so the failing kind reads the case from here.
TRaise CreationFailure = nullptr;

TBaseElement* CreateFailing(TScheme&)
{
    CreationFailure();
    // Reached only if the raise returns, and every listed case throws.
    return nullptr;
}

const TElementKind FailingKind{"TFailing", "Failing", CreateFailing, nullptr};

class FailureTextsTest : public ::testing::Test {
protected:
    // Messages is declared before Scope, so the recorder exists before the scope routes message
    // output to it for the fixture's whole lifetime.
    FailureTextsTest() : Scope(Messages) {}

    // Each reports through the catch site that shows the failure to the user.
    std::vector<std::string> InCommand(TRaise raise)
    {
        RunGuarded(raise);
        return Texts();
    }
    std::vector<std::string> InRunBuild(TRaise raise)
    {
        // Posts the controller's calls to Loop. The factory throws before any thread exists, so
        // Start must fail and report the failure at once.
        TRunController controller([this](TRunController::TCall c) { Loop.Post(std::move(c)); },
                                  [raise]() -> std::unique_ptr<TWorkerThread> {
                                      raise();
                                      return nullptr;
                                  });
        EXPECT_FALSE(controller.Start());
        return Texts();
    }
    std::vector<std::string> InRunThread(TRaise raise)
    {
        TRunController controller([this](TRunController::TCall c) { Loop.Post(std::move(c)); },
                                  [raise] { return std::make_unique<TRaisingRun>(raise); });
        EXPECT_TRUE(controller.Start());
        // The thread's failure reaches Messages only through the call posted to Loop, and RunOne
        // waits up to 20 seconds for that call.
        EXPECT_TRUE(Loop.RunOne(20000ms));
        return Texts();
    }
    std::vector<std::string> InElementCreation(TRaise raise)
    {
        TElementKinds kinds;
        kinds.Register(FailingKind);
        TScheme scheme(kinds);
        CreationFailure = raise;
        // Creation fails, so no element comes back, and the report carries the element-creation
        // prefix with the class name.
        EXPECT_EQ(CreateNamedElement(scheme, "TFailing", kinds), nullptr);
        return Texts();
    }

    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts = Messages.Texts();
        Messages.Clear();
        return texts;
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TTestLoop Loop;
};

TEST_F(FailureTextsTest, EveryCatchSiteShowsTheFailureInRussian)
{
    for (const TFailureCase& c : FailureCases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> shown{c.Shown};
        EXPECT_EQ(InCommand(c.Raise), shown);
        EXPECT_EQ(InRunBuild(c.Raise), shown);
        EXPECT_EQ(InRunThread(c.Raise), shown);
        EXPECT_EQ(InElementCreation(c.Raise),
                  std::vector<std::string>{std::string("Ошибка создания элемента TFailing:\n") + c.Shown});
    }
}

// A run whose viewer program is missing still ends well, and prints why in Russian.
TEST_F(FailureTextsTest, ViewerThatIsNotThereIsPrintedInRussian)
{
    TTempFolder folder{TTempFolder::Current};
    TElementKinds kinds;
    kinds.Register(PlotterKind);
    TScheme scheme(kinds);
    TSimulator& sim = scheme.Simulator();
    // Names a file in a fresh temporary folder, so starting the viewer fails.
    TProcessViewerStarter missing(folder.File("kurvex"));
    sim.Viewer = &missing;
    // A short model time keeps the run brief.
    sim.T = 0.01;
    CreateElementByClassName(scheme, "TPlotter", kinds);
    TRunController controller([this](TRunController::TCall c) { Loop.Post(std::move(c)); },
                              [&sim] { return std::make_unique<TSimThread>(sim); });
    ASSERT_TRUE(controller.Start());
    ASSERT_TRUE(Loop.RunOne(20000ms));
    EXPECT_EQ(Messages.Printed(), std::vector<std::string>{"Немогу запустить программу kurvex: программа не найдена"});
    // The reason is printed only and no message box is shown, so the run still finishes.
    EXPECT_EQ(Messages.Count(), 0);
}

} // namespace
