/*
 * Advances coroutine tasks kept as records, each with a stack of handles: the started task at the
 * bottom, the tasks it awaits above it. Start runs the first step and Update drives the rest, both
 * through Run, which reads the wait that a suspended coroutine left in its promise. Stopping only
 * marks a record; Sweep destroys the coroutine frames and drops the records once depth_ is back at
 * 0, so a running step may start or stop tasks, itself included.
 */
#include "engine/anim/Task.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

using Waiting = Task::promise_type::Wait;

TaskRunner::~TaskRunner() {
    for (auto& r : records_) Destroy(*r);
}

TaskRunner::Id TaskRunner::Start(Task task, const Trackable* owner) {
    if (!task.handle_) return 0;
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    // Emptying the handle makes the record the frame's owner; the Task's destructor then finds
    // nothing to destroy.
    record->stack.push_back(std::exchange(task.handle_, {}));
    if (owner) {
        record->owner = const_cast<Trackable*>(owner);
        record->owned = true;
    }
    // The record lives on the heap, so r stays valid when the first step starts more tasks and
    // records_ grows.
    Record& r = *record;
    records_.push_back(std::move(record));
    ++depth_;
    r.stack.back().promise().wait = Waiting::Seconds;  // nothing to wait for: the first step runs now
    Run(r, 0);
    --depth_;
    // Both results are read before Sweep, which may delete the record.
    Id id = r.id;
    bool over = r.stack.empty() || r.stopped;
    if (depth_ == 0) Sweep();
    return over ? 0 : id;
}

void TaskRunner::Run(Record& r, float dt) {
    bool first = true;  // a frame wait ends once per update
    while (!r.stack.empty() && !r.stopped) {
        // owned tells a task whose owner has gone from one that never had an owner. Asking before
        // every resume keeps a step from running after its owner's end.
        if (r.owned && !r.owner) {
            r.stopped = true;
            break;
        }
        Task::Handle h = r.stack.back();
        auto& p = h.promise();
        if (h.done()) {
            // The error sits in the promise, which goes with the frame, so it is copied out before
            // destroy.
            std::exception_ptr error = p.error;
            h.destroy();
            r.stack.pop_back();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Log::Error("Exception in a task: {}", e.what());
                } catch (...) {
                    Log::Error("Unknown exception in a task");
                }
                r.stopped = true;
            }
            // The awaiting task goes on at once.
            if (!r.stack.empty() && r.stack.back().promise().wait == Waiting::Child)
                r.stack.back().promise().wait = Waiting::None;
            continue;
        }
        bool ready = false;
        switch (p.wait) {
            case Waiting::None:
                ready = true;
                break;
            case Waiting::Seconds:
                p.seconds -= dt;
                dt = 0;  // the frame's time is spent; what is left over stays in `seconds`
                ready = p.seconds <= 0;
                break;
            case Waiting::Frame:
                ready = first;
                break;
            case Waiting::Until: {
                try {
                    ready = !p.until || p.until();
                } catch (const std::exception& e) {
                    Log::Error("Exception in a task's wait condition: {}", e.what());
                    r.stopped = true;
                }
                break;
            }
            case Waiting::Child:
                r.stack.push_back(std::exchange(p.child, {}));
                r.stack.back().promise().wait = Waiting::None;
                continue;
        }
        if (!ready) break;
        first = false;
        // The overshoot of a time wait counts towards the next one.
        float carry = p.wait == Waiting::Seconds ? p.seconds : 0;
        p.wait = Waiting::None;
        p.seconds = 0;
        p.until = nullptr;
        h.resume();
        // With two waits of 0.1 and a dt of 0.25, the first leaves -0.15; added to the second it
        // gives -0.05, so both end in this update.
        if (!h.done() && p.wait == Waiting::Seconds) p.seconds += carry;
        if (!h.done() && p.wait == Waiting::Frame) break;
    }
}

void TaskRunner::Update(float dt) {
    delta_ = dt;
    ++depth_;
    // Tasks started during this update lie past count and are first updated next time.
    std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (!r.stopped) Run(r, dt);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void TaskRunner::Destroy(Record& r) {
    // Innermost first, so an awaited task never outlives the one awaiting it.
    while (!r.stack.empty()) {
        r.stack.back().destroy();
        r.stack.pop_back();
    }
}

void TaskRunner::Sweep() {
    for (auto& r : records_)
        if (r->stopped || r->stack.empty()) Destroy(*r);
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->stack.empty(); });
}

void TaskRunner::Stop(Id id) {
    for (auto& r : records_)
        if (r->id == id) r->stopped = true;
    if (depth_ == 0) Sweep();
}

int TaskRunner::Stop(const Trackable& owner) {
    int count = 0;
    for (auto& r : records_)
        if (!r->stopped && r->owned && r->owner.Get() == &owner) {
            r->stopped = true;
            ++count;
        }
    if (depth_ == 0) Sweep();
    return count;
}

void TaskRunner::StopAll() {
    for (auto& r : records_) r->stopped = true;
    if (depth_ == 0) Sweep();
}

// A stopped task's record can stay listed until the sweep, so finding the id is not enough.
bool TaskRunner::Running(Id id) const {
    for (auto& r : records_)
        if (r->id == id) return !r->stopped && !r->stack.empty() && (!r->owned || r->owner);
    return false;
}

std::size_t TaskRunner::Count() const {
    std::size_t n = 0;
    for (auto& r : records_) n += (!r->stopped && !r->stack.empty()) ? 1 : 0;
    return n;
}

}  // namespace engine
