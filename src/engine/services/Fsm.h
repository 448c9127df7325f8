#pragma once
// Finite-state machines: an owner's behaviour as a set of state objects, one of them current.

#include <any>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class Owner>
class Fsm;

/// One state of an Fsm<Owner>. OnInit runs once when the machine is built, OnEnter and OnLeave
/// around each stay (OnLeave says whether the machine is shutting down), OnUpdate every frame
/// while current, OnDestroy once at shutdown.
template <class Owner>
class FsmState {
public:
    virtual ~FsmState() = default;

protected:
    virtual void OnInit(Fsm<Owner>& fsm) { (void)fsm; }
    virtual void OnEnter(Fsm<Owner>& fsm) { (void)fsm; }
    virtual void OnUpdate(Fsm<Owner>& fsm, float elapsed, float realElapsed) {
        (void)fsm, (void)elapsed, (void)realElapsed;
    }
    virtual void OnLeave(Fsm<Owner>& fsm, bool isShutdown) { (void)fsm, (void)isShutdown; }
    virtual void OnDestroy(Fsm<Owner>& fsm) { (void)fsm; }

    template <class S>
    void ChangeState(Fsm<Owner>& fsm) {
        fsm.template ChangeState<S>();
    }

private:
    friend class Fsm<Owner>;
};

/// Builds one state of each listed class, in that order.
template <class Owner, class... States>
std::vector<std::unique_ptr<FsmState<Owner>>> MakeStates() {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    (states.push_back(std::make_unique<States>()), ...);
    return states;
}

namespace detail {
void LogStateHookFailure(const std::string& fsm, const std::type_info& state, const char* hook, const char* what);
}  // namespace detail

/// What a manager needs of any machine, whatever its owner.
class FsmBase {
public:
    virtual ~FsmBase() = default;
    virtual const std::string& Name() const = 0;
    virtual void Update(float elapsed, float realElapsed) = 0;
    virtual void Shutdown() = 0;
};

/// A state machine over an owner, which it refers to but does not own. A state change requested
/// while a change is under way (from OnLeave or OnEnter) waits until that change is complete and
/// then runs, requests in the order they were made. An exception in a hook is logged with the
/// machine, state and hook, and the machine goes on.
template <class Owner>
class Fsm final : public FsmBase {
public:
    using State = FsmState<Owner>;

    Fsm(std::string name, Owner& owner, std::vector<std::unique_ptr<State>> states)
        : name_(std::move(name)), owner_(&owner), states_(std::move(states)) {
        if (states_.empty()) throw std::invalid_argument("FSM '" + name_ + "' has no states.");
        for (std::size_t i = 0; i < states_.size(); ++i) {
            if (!states_[i]) throw std::invalid_argument("FSM '" + name_ + "' has an empty state.");
            for (std::size_t j = 0; j < i; ++j)
                if (typeid(*states_[j]) == typeid(*states_[i]))
                    throw std::invalid_argument("FSM '" + name_ + "' has state '" + TypeName(typeid(*states_[i])) +
                                                "' twice.");
        }
        for (auto& s : states_) Run(*s, "OnInit", [&] { s->OnInit(*this); });
    }
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;
    ~Fsm() override { Shutdown(); }

    const std::string& Name() const override { return name_; }
    Owner& GetOwner() const { return *owner_; }
    std::size_t StateCount() const { return states_.size(); }
    bool IsRunning() const { return current_ != nullptr; }
    bool IsDestroyed() const { return destroyed_; }
    State* CurrentState() const { return current_; }
    /// Game seconds spent in the current state.
    float CurrentStateTime() const { return currentTime_; }

    template <class S>
    S* GetState() const {
        return static_cast<S*>(Find(typeid(S)));
    }
    template <class S>
    bool HasState() const {
        return Find(typeid(S)) != nullptr;
    }

    /// Enters the first state. Throws when running already or when the state is unknown.
    template <class S>
    void Start() {
        Start(typeid(S));
    }
    void Start(const std::type_info& type) {
        if (destroyed_) throw std::logic_error("FSM '" + name_ + "' is destroyed.");
        if (current_) throw std::logic_error("FSM '" + name_ + "' is running, can not start again.");
        Transition(Require(type));
    }

    template <class S>
    void ChangeState() {
        ChangeState(typeid(S));
    }
    void ChangeState(const std::type_info& type) {
        if (!current_ && !changing_) throw std::logic_error("FSM '" + name_ + "' is not running.");
        Transition(Require(type));
    }

    void Update(float elapsed, float realElapsed) override {
        if (!current_ || changing_) return;
        currentTime_ += elapsed;
        State* state = current_;
        Run(*state, "OnUpdate", [&] { state->OnUpdate(*this, elapsed, realElapsed); });
    }

    /// Leaves the current state (isShutdown true), then destroys every state in order. Called
    /// from inside a change, it happens once that change is complete.
    void Shutdown() override {
        if (destroyed_) return;
        if (changing_) {
            shutdownPending_ = true;
            return;
        }
        destroyed_ = true;
        if (State* state = std::exchange(current_, nullptr))
            Run(*state, "OnLeave", [&] { state->OnLeave(*this, true); });
        for (auto& s : states_) Run(*s, "OnDestroy", [&] { s->OnDestroy(*this); });
        data_.clear();
    }

    // Named values the states share, such as the next scene's id.
    template <class T>
    void SetData(const std::string& name, T value) {
        data_.insert_or_assign(name, std::any(std::move(value)));
    }
    /// The value under `name` if it holds a T, else null.
    template <class T>
    T* GetData(const std::string& name) {
        std::any* value = data_.Get(name);
        return value ? std::any_cast<T>(value) : nullptr;
    }
    template <class T>
    const T* GetData(const std::string& name) const {
        const std::any* value = data_.Get(name);
        return value ? std::any_cast<T>(value) : nullptr;
    }
    template <class T>
    T GetData(const std::string& name, T fallback) const {
        const T* value = GetData<T>(name);
        return value ? *value : fallback;
    }
    bool HasData(const std::string& name) const { return data_.contains(name); }
    bool RemoveData(const std::string& name) { return data_.erase(name) != 0; }

private:
    State* Find(const std::type_info& type) const {
        for (auto& s : states_)
            if (typeid(*s) == type) return s.get();
        return nullptr;
    }
    State* Require(const std::type_info& type) const {
        State* state = Find(type);
        if (!state) throw std::invalid_argument("FSM '" + name_ + "' has no state '" + TypeName(type) + "'.");
        return state;
    }

    // Changes to `next`, then to whatever was requested meanwhile, one complete change at a time.
    void Transition(State* next) {
        pending_.push_back(next);
        if (changing_) return;
        changing_ = true;
        while (!pending_.empty() && !destroyed_) {
            State* to = pending_.front();
            pending_.pop_front();
            if (State* from = current_) Run(*from, "OnLeave", [&] { from->OnLeave(*this, false); });
            current_ = to;
            currentTime_ = 0;
            Run(*to, "OnEnter", [&] { to->OnEnter(*this); });
        }
        pending_.clear();
        changing_ = false;
        if (shutdownPending_) Shutdown();
    }

    template <class F>
    void Run(State& state, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            detail::LogStateHookFailure(name_, typeid(state), hook, e.what());
        } catch (...) {
            detail::LogStateHookFailure(name_, typeid(state), hook, "unknown exception");
        }
    }

    std::string name_;
    Owner* owner_;  // the owner holds the machine, never the other way round
    std::vector<std::unique_ptr<State>> states_;
    State* current_ = nullptr;
    float currentTime_ = 0;
    std::deque<State*> pending_;
    bool changing_ = false;
    bool destroyed_ = false;
    bool shutdownPending_ = false;
    OrderedMap<std::string, std::any> data_;
};

/// Holds the game's machines, updates them every frame and shuts them down together.
class FsmManager {
public:
    FsmManager() = default;
    FsmManager(const FsmManager&) = delete;
    FsmManager& operator=(const FsmManager&) = delete;
    ~FsmManager() { Shutdown(); }

    template <class Owner>
    Fsm<Owner>& CreateFsm(std::string name, Owner& owner, std::vector<std::unique_ptr<FsmState<Owner>>> states) {
        auto fsm = std::make_unique<Fsm<Owner>>(std::move(name), owner, std::move(states));
        Fsm<Owner>& result = *fsm;
        machines_.push_back(std::move(fsm));
        return result;
    }
    /// Shuts the machine down now; it is freed once no update pass is walking the list.
    bool Destroy(FsmBase& fsm);
    std::size_t Count() const;
    void Update(float elapsed, float realElapsed);
    void Shutdown();

private:
    std::vector<std::unique_ptr<FsmBase>> machines_;
    std::vector<std::unique_ptr<FsmBase>> doomed_;  // destroyed during an update pass
    bool updating_ = false;
};

}  // namespace engine
