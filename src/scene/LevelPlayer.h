#pragma once
// What the running level asks of the player-state module.

#include <cstdint>

namespace Varnok {

class StageData;
class UserData;

/// The player-state operations the level controller calls. The game hands over one that forwards
/// to the player module; tests hand over their own to watch the calls.
class ILevelPlayer {
public:
    virtual ~ILevelPlayer() = default;

    virtual UserData& Record() = 0;
    /// The current stage's record, or null before one exists.
    virtual StageData* Stage() = 0;
    /// The tutorial master switch.
    virtual bool OpenGuide() const = 0;
    virtual bool GuideGroupIsFinish(int groupId) const = 0;

    /// Seconds until the next autosave, counted down by the level loop.
    virtual float& SaveDownTime() = 0;
    /// Writes the save file and sets the countdown back to 10 seconds.
    virtual void SaveData() = 0;
    /// Stamps the current mode's offline start unless an offline reward of that mode waits.
    virtual void OnlineUpdate() = 0;
    virtual void NewDayResetData() = 0;
    virtual void SetLastActiveTime(std::int64_t unixSeconds) = 0;
};

}  // namespace Varnok
