/*
 * Runs small state machines whose states log each hook, to pin down hook order, postponed state
 * changes, failing hooks and misuse. The states reach their journal through the machine's owner,
 * and Drain() empties it between steps. The later tests go one level up: a manager whose machines
 * destroy themselves during its update pass, and a procedure manager that must shut its machine
 * down exactly once. The procedures log into a vector at namespace scope, because their owner is
 * the manager itself.
 */
#include "engine/services/Fsm.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Procedures.h"

using namespace engine;

namespace {

// The owner passed to the machine by reference. Each test declares it before the machine, so it is
// destroyed after it.
struct Cat {
    std::vector<std::string> journal;
    int hopsOnEnter = 0;  // how many changes Idle's OnEnter asks for
};

using CatFsm = Fsm<Cat>;

// Every hook writes "<state>:<hook>" into the owner's journal.
template <class Self>
struct Logged : FsmState<Cat> {
    void OnInit(CatFsm& fsm) override { Log(fsm, "init"); }
    void OnEnter(CatFsm& fsm) override { Log(fsm, "enter"); }
    void OnUpdate(CatFsm& fsm, float, float) override { Log(fsm, "update"); }
    void OnLeave(CatFsm& fsm, bool isShutdown) override { Log(fsm, isShutdown ? "shutdown" : "leave"); }
    void OnDestroy(CatFsm& fsm) override { Log(fsm, "destroy"); }
    // Self is still incomplete where a state names Logged<Self> as its base. That works because
    // kName is looked up only when this body is instantiated. The std::string around ":" is
    // needed, as two char pointers cannot be added.
    static void Log(CatFsm& fsm, const char* hook) {
        fsm.GetOwner().journal.push_back(Self::kName + std::string(":") + hook);
    }
};

// Declared ahead because Idle names both as targets of a change.
struct Walk;
struct Sleep;

struct Idle : Logged<Idle> {
    static constexpr const char* kName = "idle";
    void OnEnter(CatFsm& fsm) override {
        Log(fsm, "enter");
        int hops = fsm.GetOwner().hopsOnEnter;
        // With hopsOnEnter at 2 both requests are made during one enter, Walk before Sleep, and
        // must be carried out in that order.
        if (hops >= 1) ChangeState<Walk>(fsm);
        if (hops >= 2) ChangeState<Sleep>(fsm);
        Log(fsm, "entered");  // the requests must not cut this enter short
    }
    void OnUpdate(CatFsm& fsm, float, float) override {
        Log(fsm, "update");
        // Updates of 0.6 seconds reach this limit on the second one, at 1.2.
        if (fsm.CurrentStateTime() >= 1.0f) ChangeState<Walk>(fsm);
    }
};

struct Walk : Logged<Walk> {
    static constexpr const char* kName = "walk";
    void OnUpdate(CatFsm& fsm, float, float) override {
        Log(fsm, "update");
        // Thrown after logging, so the journal still proves that the update ran.
        throw std::runtime_error("tripped");
    }
};

struct Sleep : Logged<Sleep> {
    static constexpr const char* kName = "sleep";
};

// The exchange leaves an empty journal behind, so the next check sees new lines only.
std::vector<std::string> Drain(Cat& cat) {
    return std::exchange(cat.journal, {});
}

}  // namespace

TEST(Fsm, HooksRunInLifeCycleOrder) {
    Cat cat;
    CatFsm fsm("cat", cat, MakeStates<Cat, Idle, Walk, Sleep>());
    // Construction alone initialises the states, in the order given to MakeStates, and enters none
    // of them.
    EXPECT_EQ(Drain(cat), (std::vector<std::string>{"idle:init", "walk:init", "sleep:init"}));
    EXPECT_FALSE(fsm.IsRunning());

    fsm.Start<Idle>();
    fsm.Update(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(fsm.CurrentStateTime(), 0.6f);
    fsm.Update(0.6f, 0.6f);  // passes one second: Idle changes to Walk from its update
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Walk>());
    // The time starts again from zero with the new state; the 1.2 seconds spent in Idle are not
    // carried over.
    EXPECT_EQ(fsm.CurrentStateTime(), 0.0f);
    EXPECT_EQ(Drain(cat), (std::vector<std::string>{"idle:enter", "idle:entered", "idle:update", "idle:update",
                                                    "idle:leave", "walk:enter"}));

    fsm.Shutdown();
    // The repeated shutdown must add nothing to the journal. Just the current state is left, with
    // the shutdown flag, and then every state is destroyed in list order.
    fsm.Shutdown();
    EXPECT_EQ(Drain(cat), (std::vector<std::string>{"walk:shutdown", "idle:destroy", "walk:destroy", "sleep:destroy"}));
    EXPECT_TRUE(fsm.IsDestroyed());
    fsm.Update(1, 1);
    EXPECT_TRUE(cat.journal.empty());
}

TEST(Fsm, ChangesRequestedWhileEnteringRunAfterTheEnterInOrder) {
    Cat cat;
    cat.hopsOnEnter = 2;
    CatFsm fsm("cat", cat, MakeStates<Cat, Idle, Walk, Sleep>());
    Drain(cat);
    fsm.Start<Idle>();
    // Walk is entered and left again although Sleep was already requested: requests are not merged
    // into the last one. Both have run by the time Start returns.
    EXPECT_EQ(Drain(cat), (std::vector<std::string>{"idle:enter", "idle:entered", "idle:leave", "walk:enter",
                                                    "walk:leave", "sleep:enter"}));
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Sleep>());
}

TEST(Fsm, AFailingHookIsLoggedAndTheMachineGoesOn) {
    Cat cat;
    CatFsm fsm("cat", cat, MakeStates<Cat, Idle, Walk, Sleep>());
    fsm.Start<Walk>();
    Drain(cat);
    // The counter belongs to the log and not to this machine, so the test compares the difference.
    std::uint64_t errors = Log::ErrorCount();
    fsm.Update(0.1f, 0.1f);
    fsm.Update(0.1f, 0.1f);
    // One error for each failing update. Walk stays current after the first throw, which is why it
    // is updated again.
    EXPECT_EQ(Log::ErrorCount(), errors + 2);
    EXPECT_EQ(Drain(cat), (std::vector<std::string>{"walk:update", "walk:update"}));
    fsm.ChangeState<Sleep>();
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Sleep>());
}

TEST(Fsm, MisuseThrows) {
    Cat cat;
    EXPECT_THROW(CatFsm("empty", cat, {}), std::invalid_argument);
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW(CatFsm("twice", cat, (MakeStates<Cat, Idle, Idle>())), std::invalid_argument);
    CatFsm fsm("cat", cat, MakeStates<Cat, Idle, Walk>());
    EXPECT_THROW(fsm.ChangeState<Walk>(), std::logic_error) << "not started";
    // The refused start leaves the machine unstarted, so the Start<Idle> below still succeeds.
    EXPECT_THROW(fsm.Start<Sleep>(), std::invalid_argument) << "not a state of this machine";
    fsm.Start<Idle>();
    EXPECT_THROW(fsm.Start<Idle>(), std::logic_error);
    EXPECT_THROW(fsm.ChangeState<Sleep>(), std::invalid_argument);
}

TEST(Fsm, KeepsNamedDataOfAnyType) {
    Cat cat;
    CatFsm fsm("cat", cat, MakeStates<Cat, Idle>());
    fsm.SetData<int>("NextSceneId", 3);
    fsm.SetData<std::string>("Label", "x");
    // Setting a name again replaces its value, so 4 is read below and not 3.
    fsm.SetData<int>("NextSceneId", 4);
    ASSERT_NE(fsm.GetData<int>("NextSceneId"), nullptr);
    EXPECT_EQ(*fsm.GetData<int>("NextSceneId"), 4);
    EXPECT_EQ(fsm.GetData<float>("NextSceneId"), nullptr) << "a value of another type is not reinterpreted";
    // With a default the call returns a value instead of a pointer, so a missing name needs no
    // null check.
    EXPECT_EQ(fsm.GetData<int>("Missing", -1), -1);
    EXPECT_TRUE(fsm.RemoveData("Label"));
    EXPECT_FALSE(fsm.HasData("Label"));
}

TEST(FsmManager, AMachineMayDestroyItselfDuringTheUpdatePass) {
    struct Owner {
        FsmManager* manager = nullptr;
        int updates = 0;
    };
    struct Once : FsmState<Owner> {
        void OnUpdate(Fsm<Owner>& fsm, float, float) override {
            ++fsm.GetOwner().updates;
            // Destroys the machine whose update is still running. The manager has to get through
            // the rest of its pass, including the other machine, after this.
            fsm.GetOwner().manager->Destroy(fsm);
        }
    };
    FsmManager manager;
    Owner a{&manager}, b{&manager};
    manager.CreateFsm("a", a, MakeStates<Owner, Once>()).Start<Once>();
    manager.CreateFsm("b", b, MakeStates<Owner, Once>()).Start<Once>();
    manager.Update(0.1f, 0.1f);
    // A machine still listed after the first pass would raise its owner's count to 2 here.
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 1);
    EXPECT_EQ(manager.Count(), 0u);
}

namespace {

std::vector<std::string> procedureJournal;

struct ProcedureSave : ProcedureBase {
    void OnLeave(ProcedureFsm&, bool isShutdown) override {
        procedureJournal.push_back(isShutdown ? "save:shutdown" : "save:leave");
    }
    void OnDestroy(ProcedureFsm&) override { procedureJournal.push_back("save:destroy"); }
};

struct ProcedureStart : ProcedureBase {
    void OnUpdate(ProcedureFsm& fsm, float, float) override {
        // Written by one procedure and read after the change to the next: the data belongs to the
        // machine, not to the state.
        fsm.SetData<int>("NextSceneId", 2);
        ChangeState<ProcedureSave>(fsm);
    }
    void OnDestroy(ProcedureFsm&) override { procedureJournal.push_back("start:destroy"); }
};

}  // namespace

TEST(ProcedureManager, ShutsDownExplicitlyOnceAndInOrder) {
    // The journal is global, so lines from an earlier run in the same process have to go.
    procedureJournal.clear();
    {
        ProcedureManager procedures(MakeStates<ProcedureManager, ProcedureStart, ProcedureSave>());
        procedures.Start(typeid(ProcedureStart));
        procedures.Update(0.016f, 0.016f);
        EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProcedureSave>());
        EXPECT_EQ(procedures.Machine().GetData<int>("NextSceneId", 0), 2);

        procedures.Shutdown();
        EXPECT_TRUE(procedures.IsShutDown());
        EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
        // An update after the shutdown must do nothing; the journal below would show any further
        // hook.
        procedures.Update(0.016f, 0.016f);
    }  // the destructor must not leave or destroy anything a second time
    // Destruction follows list order, so the start procedure goes before the current one. It has
    // no leave line because it does not override OnLeave.
    EXPECT_EQ(procedureJournal, (std::vector<std::string>{"save:shutdown", "start:destroy", "save:destroy"}));
}
