#pragma once
// One entry into a stage, and whether its entities may still act.

#include <functional>
#include <memory>

namespace Varnok {

/// The life of one level entry as its entities see it. It runs from the entry until the player's
/// current stage differs from the stage entered, or until it is halted: from then on the old
/// level's entities get no update, animation event, completion or timer callback, so nothing of
/// the old stage writes into the record of the new one while the curtain loads.
class LevelRun {
public:
    /// `currentStage` reads the player's current stage at every test; without it only Halt stops the run.
    LevelRun(int stageId, std::function<int()> currentStage)
        : stageId_(stageId), currentStage_(std::move(currentStage)) {}

    int StageId() const { return stageId_; }
    bool Running() const { return !halted_ && (!currentStage_ || currentStage_() == stageId_); }
    void Halt() { halted_ = true; }

    /// The run that entities shown from now on belong to; none outside a level.
    static const std::shared_ptr<LevelRun>& Current() { return current_; }
    static void SetCurrent(std::shared_ptr<LevelRun> run) { current_ = std::move(run); }

private:
    int stageId_;
    std::function<int()> currentStage_;
    bool halted_ = false;
    static inline std::shared_ptr<LevelRun> current_;
};

}  // namespace Varnok
