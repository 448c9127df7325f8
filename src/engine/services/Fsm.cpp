#include "engine/services/Fsm.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void detail::LogStateHookFailure(const std::string& fsm, const std::type_info& state, const char* hook,
                                 const char* what) {
    Log::Error("FSM '{}' state '{}' {} with exception '{}'.", fsm, TypeName(state), hook, what);
}

bool FsmManager::Destroy(FsmBase& fsm) {
    for (std::size_t i = 0; i < machines_.size(); ++i) {
        if (machines_[i].get() != &fsm) continue;
        machines_[i]->Shutdown();
        if (updating_) {
            // The machine may be the one whose state asked for this, so it lives until the pass ends.
            doomed_.push_back(std::move(machines_[i]));
        } else {
            machines_.erase(machines_.begin() + std::ptrdiff_t(i));
        }
        return true;
    }
    return false;
}

std::size_t FsmManager::Count() const {
    return std::size_t(std::count_if(machines_.begin(), machines_.end(), [](const auto& m) { return m != nullptr; }));
}

void FsmManager::Update(float elapsed, float realElapsed) {
    updating_ = true;
    // Machines created during the pass start updating next frame.
    std::size_t count = machines_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (machines_[i]) machines_[i]->Update(elapsed, realElapsed);
    updating_ = false;
    std::erase(machines_, nullptr);
    doomed_.clear();
}

void FsmManager::Shutdown() {
    for (auto& m : machines_)
        if (m) m->Shutdown();
    machines_.clear();
}

}  // namespace engine
