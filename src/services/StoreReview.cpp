/*
 * Takes the player through the store's review flow in two steps, a request that yields an info and
 * a launch that uses it, and includes a local store that journals both and answers through timers.
 * The service's list owns each run, while callbacks hold it weakly, so a callback that finds its
 * run gone does nothing. Begin starts the request, Pending joins each answer to its next step in
 * whichever order they come, and Finish takes the run off the list.
 */
#include "services/StoreReview.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"

namespace Varnok {

using engine::Log::Info;

/// The stand-in's manager; it reaches its store weakly, so it may outlive it.
class LocalReviewManager final : public IReviewManager {
public:
    explicit LocalReviewManager(LocalStoreReview& store) : store_(&store) {}

    void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> done) override {
        LocalStoreReview* store = store_.Get();
        // Once the store is destroyed the call ends here, with no journal line and no answer.
        if (!store) return;
        // The exchange sets the scripted error back to 0, so it strikes one request and the
        // following one succeeds.
        int error = std::exchange(store->requestError_, 0);
        store->journal_->Append("review", "request_flow", {{"error", std::int64_t(error)}});
        auto answer = [done = std::move(done), error] {
            done(error, error ? ReviewInfo{} : ReviewInfo{"local-review"});
        };
        // Unscaled time keeps the answer coming while game time is slowed or paused.
        store->timers_.DelayedCall(0, std::move(answer), store).SetUnscaled();
    }

    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(int error)> done) override {
        LocalStoreReview* store = store_.Get();
        if (!store) return;
        int error = std::exchange(store->launchError_, 0);
        store->journal_->Append("review", "launch_flow", {{"info", info.token}, {"error", std::int64_t(error)}});
        store->timers_
            .DelayedCall(
                0, [done = std::move(done), error] { done(error); }, store)
            .SetUnscaled();
    }

private:
    engine::Ref<LocalStoreReview> store_;
};

// Scripted errors stay in the store, so they reach whichever of its managers makes the next call.
std::shared_ptr<IReviewManager> LocalStoreReview::CreateReviewManager() {
    return std::make_shared<LocalReviewManager>(*this);
}

std::shared_ptr<StoreReviewService::Run> StoreReviewService::Begin() {
    auto run = std::make_shared<Run>();
    run->manager = store_->CreateReviewManager();
    // After the public method returns, this entry is what keeps the run alive until its answer
    // comes.
    runs_.push_back(run);
    // The run owns the manager, which may keep the callback; a strong capture could close a cycle
    // that never frees them.
    std::weak_ptr<Run> weak = run;
    run->manager->RequestReviewFlow([weak](int error, ReviewInfo info) {
        if (auto r = weak.lock()) r->request.Complete({error, std::move(info)});
    });
    return run;
}

void StoreReviewService::Finish(Run* run) {
    std::erase_if(runs_, [run](const std::shared_ptr<Run>& r) { return r.get() == run; });
}

void StoreReviewService::OpenReview() {
    std::shared_ptr<Run> run = Begin();
    Info("requestFlowOperation Start");
    engine::Ref<StoreReviewService> self(this);
    std::weak_ptr<Run> weak = run;
    run->request.Then([self, weak](Requested requested) {
        auto r = weak.lock();
        if (!self || !r) return;
        if (requested.error != 0) {
            Info("requestFlowOperation Error:{0}", requested.error);
            self->Finish(r.get());
            return;
        }
        // The launch may answer before Then is called below; Pending stores that result and hands
        // it over at once.
        r->manager->LaunchReviewFlow(requested.info, [weak](int error) {
            if (auto run = weak.lock()) run->launch.Complete(error);
        });
        Info("launchFlowOperation Start");
        r->launch.Then([self, weak](int error) {
            auto r = weak.lock();
            if (!self || !r) return;
            Info("launchFlowOperation Complete");
            if (error == 0) {
                Info("launchFlowOperation Ok");
            } else {
                Info("launchFlowOperation Error:{0}", error);
            }
            // Success and error both end the run. The locked r keeps it alive until this callback
            // returns, although the list lets go of it here.
            self->Finish(r.get());
        });
    });
}

void StoreReviewService::RequireRate() {
    std::shared_ptr<Run> run = Begin();
    Info("reviewInfoOperation start");
    engine::Ref<StoreReviewService> self(this);
    std::weak_ptr<Run> weak = run;
    run->request.Then([self, weak](Requested requested) {
        auto r = weak.lock();
        if (!self || !r) return;
        Info("reviewInfoOperation complete");
        if (requested.error == 0) {
            // The launch's result is not awaited.
            r->manager->LaunchReviewFlow(requested.info, [](int) {});
            Info("reviewInfoOperation NoError");
        } else {
            Info("reviewInfoOperation Error:{0}", requested.error);
        }
        self->Finish(r.get());
    });
}

}  // namespace Varnok
