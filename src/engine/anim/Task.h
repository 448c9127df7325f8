#pragma once
// Step-by-step tasks written as coroutines, advanced once a frame by a TaskRunner.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// A coroutine that waits between its steps with `co_await Wait(seconds)`, `co_await NextFrame()`,
/// `co_await WaitUntil(condition)` or `co_await` another Task (which runs to its end first).
/// Nothing runs until a TaskRunner starts it.
class Task {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame, Until, Child };
        Wait wait = Wait::None;
        float seconds = 0;  // left to wait; a frame's overshoot carries into the next wait
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }

    /// Awaiting a task runs it as a part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = promise_type::Wait::Child;
        parent.promise().child = std::exchange(handle_, {});
    }
    void await_resume() const noexcept {}

private:
    friend class TaskRunner;
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Awaitable pauses of a task.
struct TaskPause {
    Task::promise_type::Wait wait;
    float seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = wait;
        if (wait == Task::promise_type::Wait::Seconds) p.seconds += seconds;
        if (wait == Task::promise_type::Wait::Until) p.until = std::move(until);
    }
    void await_resume() const noexcept {}
};

/// Continues after `seconds` of the runner's time; a long frame may run several waits at once.
inline TaskPause Wait(float seconds) {
    return {Task::promise_type::Wait::Seconds, seconds, {}};
}
/// Continues at the next update of the runner.
inline TaskPause NextFrame() {
    return {Task::promise_type::Wait::Frame, 0, {}};
}
/// Checks `condition` at every update and continues once it holds.
inline TaskPause WaitUntil(std::function<bool()> condition) {
    return {Task::promise_type::Wait::Until, 0, std::move(condition)};
}

/// Runs tasks. A task's first step runs inside Start; the rest run in Update. A task with an
/// owner ends, without running further, when the owner is destroyed.
class TaskRunner {
public:
    using Id = std::uint64_t;

    TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner();

    /// Starts a task and runs its first step now; returns 0 when it finished within that step.
    Id Start(Task task, const Trackable* owner = nullptr);
    void Update(float dt);
    /// Ends a task without running further; its locals are destroyed.
    void Stop(Id id);
    /// Ends every task owned by `owner`; returns how many.
    int Stop(const Trackable& owner);
    void StopAll();
    bool Running(Id id) const;
    std::size_t Count() const;
    /// The time of the latest Update, so that a task can advance by the frame it runs in.
    float DeltaTime() const { return delta_; }

private:
    struct Record {
        Id id = 0;
        std::vector<Task::Handle> stack;  // the started task and the tasks it awaits, innermost last
        Ref<Trackable> owner;
        bool owned = false, stopped = false;
    };
    /// Resumes the innermost task until it waits on something that is not yet over.
    void Run(Record& record, float dt);
    static void Destroy(Record& record);
    void Sweep();

    std::vector<std::unique_ptr<Record>> records_;
    Id nextId_ = 1;
    int depth_ = 0;
    float delta_ = 0;
};

}  // namespace engine
