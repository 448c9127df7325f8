/*
 * Drives coroutine tasks by hand through a TaskRunner, whose time moves by the seconds passed to
 * Update. Start runs a task up to its first unfinished wait, and later updates resume it. The
 * small coroutines at the top write to a journal or bump counters through references, so a test
 * can read after each update which steps have run.
 */
#include "engine/anim/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world/Node.h"

using namespace engine;

namespace {

Task Show(std::vector<std::string>& journal) {
    journal.push_back("step1");
    co_await Wait(0.5f);
    journal.push_back("step2");
    co_await NextFrame();
    journal.push_back("step3");
    co_await Wait(0.3f);
    journal.push_back("step4");
    co_await Wait(0.3f);
    journal.push_back("step5");
}

Task Child(std::vector<std::string>& journal) {
    journal.push_back("child");
    co_await Wait(1);
    journal.push_back("child done");
}

Task Parent(std::vector<std::string>& journal) {
    journal.push_back("parent");
    co_await Child(journal);
    journal.push_back("parent done");
}

// Counts its own destruction, to show that an ended task frees its locals.
struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
};

Task Owned(int& steps, int& destroyed) {
    Guard guard{destroyed};
    // The loop has no end, so guard is destroyed when the runner drops the coroutine, not by the
    // body finishing.
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

Task Throws(int& steps) {
    ++steps;
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

}  // namespace

TEST(Task, FirstStepRunsAtStartAndWaitsCarryTheirOvershoot) {
    TaskRunner runner;
    std::vector<std::string> journal;
    auto id = runner.Start(Show(journal));
    EXPECT_EQ(journal, std::vector<std::string>{"step1"});
    EXPECT_TRUE(runner.Running(id));
    runner.Update(0.4f);
    EXPECT_EQ(journal.size(), 1u);
    // 0.4 + 0.2 passes the 0.5-second wait, and the body goes on as far as NextFrame within this
    // update.
    runner.Update(0.2f);
    EXPECT_EQ(journal.back(), "step2");
    runner.Update(0);
    EXPECT_EQ(journal.back(), "step3") << "the next frame, however short";
    runner.Update(1);  // one long frame runs both 0.3-second waits
    EXPECT_EQ(journal.back(), "step5");
    EXPECT_FALSE(runner.Running(id));
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(Task, AwaitedTasksRunAsPartOfTheirParent) {
    TaskRunner runner;
    std::vector<std::string> journal;
    runner.Start(Parent(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"parent", "child"}));
    // Ends the child's wait and resumes the parent in the same update, with no frame between them.
    runner.Update(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST(Task, OwnedTaskEndsWithItsOwnerAndStopFreesIt) {
    TaskRunner runner;
    int steps = 0, destroyed = 0;
    auto root = std::make_unique<Node>("root");
    Node& form = root->AddChild("form");
    runner.Start(Owned(steps, destroyed), &form);
    runner.Update(0.1f);
    EXPECT_EQ(steps, 2);
    form.Destroy();
    runner.Update(0.1f);
    EXPECT_EQ(steps, 2) << "no step runs after the owner is gone";
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(runner.Count(), 0u);

    auto id = runner.Start(Owned(steps, destroyed));
    runner.Stop(id);
    // Stop frees the coroutine's locals at once, without waiting for an update.
    EXPECT_EQ(destroyed, 2);
    runner.Update(0.1f);
    EXPECT_EQ(steps, 3);

    bool ready = false;
    int waited = 0;
    // The references are parameters, not captures, because parameters are kept in the coroutine
    // frame while the closure object is gone once this statement ends.
    runner.Start([](bool& ready, int& waited) -> Task {
        co_await WaitUntil([&] { return ready; });
        ++waited;
    }(ready, waited));
    runner.Update(1);
    EXPECT_EQ(waited, 0);
    ready = true;
    runner.Update(0);
    EXPECT_EQ(waited, 1);
}

TEST(Task, AnExceptionEndsOnlyItsTask) {
    TaskRunner runner;
    int broken = 0, steps = 0, destroyed = 0;
    runner.Start(Throws(broken));
    runner.Start(Owned(steps, destroyed));
    runner.Update(0.1f);
    runner.Update(0.1f);
    EXPECT_EQ(broken, 1);
    // One step at Start and one in each of the two updates: the other task's throw cost this one
    // no frame.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(runner.Count(), 1u);
}
