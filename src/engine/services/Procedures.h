#pragma once
// The game's top-level states (launch, preload, loading a scene, the level ...), run as one
// state machine.

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/services/Fsm.h"

namespace engine {

class ProcedureManager;

/// Base of every procedure: a state of the procedure manager's machine.
using ProcedureBase = FsmState<ProcedureManager>;
using ProcedureFsm = Fsm<ProcedureManager>;

/// Runs the procedures: built with all of them (each gets OnInit), started at the entry
/// procedure, updated once per frame. Shutdown is explicit because the procedures must end
/// before the services they use: leaving the level procedure saves the game, which needs the
/// data modules, the entities and the event service still alive.
class ProcedureManager {
public:
    explicit ProcedureManager(std::vector<std::unique_ptr<ProcedureBase>> procedures)
        : fsm_("Procedure", *this, std::move(procedures)) {}
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;
    ~ProcedureManager() { Shutdown(); }

    template <class P>
    void Start() {
        fsm_.Start<P>();
    }
    void Start(const std::type_info& entry) { fsm_.Start(entry); }
    void Update(float elapsed, float realElapsed) { fsm_.Update(elapsed, realElapsed); }
    /// The current procedure leaves with isShutdown set, then every procedure is destroyed in
    /// the order given. Later calls do nothing.
    void Shutdown() { fsm_.Shutdown(); }
    bool IsShutDown() const { return fsm_.IsDestroyed(); }

    ProcedureBase* CurrentProcedure() const { return fsm_.CurrentState(); }
    float CurrentProcedureTime() const { return fsm_.CurrentStateTime(); }
    template <class P>
    bool HasProcedure() const {
        return fsm_.HasState<P>();
    }
    template <class P>
    P* GetProcedure() const {
        return fsm_.GetState<P>();
    }
    /// The machine itself, for the named values procedures hand to each other.
    ProcedureFsm& Machine() { return fsm_; }

private:
    ProcedureFsm fsm_;
};

}  // namespace engine
