#pragma once
// The store's in-app review flow, asked for on the player's behalf.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/Journal.h"
#include "services/SceneService.h"

namespace engine {
class TweenManager;
}

namespace Varnok {

/// What the store hands back for launching its review flow.
struct ReviewInfo {
    std::string token;
};

/// One review manager of the store. Both operations complete later, on the main thread, with an
/// error code (0 for none).
class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(int error)> done) = 0;
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual std::shared_ptr<IReviewManager> CreateReviewManager() = 0;
};

/// The stand-in: each operation is a journal line and completes at the next frame; errors can be
/// scripted.
class LocalStoreReview final : public IStoreReview, public engine::Trackable {
public:
    LocalStoreReview(std::shared_ptr<ServiceJournal> journal, engine::TweenManager& timers)
        : journal_(std::move(journal)), timers_(timers) {}
    std::shared_ptr<IReviewManager> CreateReviewManager() override;

    void FailNextRequest(int error) { requestError_ = error; }
    void FailNextLaunch(int error) { launchError_ = error; }

private:
    friend class LocalReviewManager;
    std::shared_ptr<ServiceJournal> journal_;
    engine::TweenManager& timers_;
    int requestError_ = 0, launchError_ = 0;
};

/// Asks the store for its review flow, as a task that waits for each step (OpenReview) or driven
/// by completion callbacks (RequireRate). Only the log hears how it went.
class StoreReviewService final : public SceneService<StoreReviewService> {
public:
    void OpenReview();
    void RequireRate();
    /// Review requests still waiting for the store.
    std::size_t Running() const { return runs_.size(); }

private:
    friend class SceneService<StoreReviewService>;
    explicit StoreReviewService(std::shared_ptr<IStoreReview> store) : store_(std::move(store)) {}

    /// A store result that may arrive before or after the step that waits for it.
    template <class R>
    struct Pending {
        std::optional<R> result;
        std::function<void(R)> then;
        void Complete(R r) {
            if (!then) {
                result = std::move(r);
                return;
            }
            auto next = std::move(then);
            then = nullptr;
            next(std::move(r));
        }
        void Then(std::function<void(R)> next) {
            if (result) {
                next(std::move(*result));
            } else {
                then = std::move(next);
            }
        }
    };
    struct Requested {
        int error = 0;
        ReviewInfo info;
    };
    /// One request in flight: the manager and the operations it waits for.
    struct Run {
        std::shared_ptr<IReviewManager> manager;
        Pending<Requested> request;
        Pending<int> launch;
    };

    std::shared_ptr<Run> Begin();
    void Finish(Run* run);

    std::shared_ptr<IStoreReview> store_;
    std::vector<std::shared_ptr<Run>> runs_;
};

}  // namespace Varnok
