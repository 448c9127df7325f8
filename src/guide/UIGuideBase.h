#pragma once
// The tutorial engine: which group a host screen runs, how its steps start, wait, run, complete and
// skip, and the guiding state that the rest of the game reads.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/world/Node.h"
#include "framework/forms/EnumUIForm.h"
#include "screenkit/GuideHost.h"

namespace engine::ui {
class NameIndex;
}

namespace Varnok {

class DataGuide;
class DataPlayer;
class GuideData;

/// The tutorial part of one host screen: a component on the screen's root. A kind of host adds
/// its step operations and answers `Execute` with the one of a step's function number.
class UIGuideBase : public GuideHost {
public:
    // ---- Shared by every host: one tutorial runs at a time ----
    /// The current group; 0 or less for none.
    static inline int GroupId = 0;
    /// True from a step's start until it completes or is skipped.
    static inline bool IsGuiding = false;
    /// The current step's row, or null.
    static inline const Varnok::GuideData* GuideData = nullptr;
    /// Per group, the position of its last completed step; not saved.
    static inline std::map<int, int> dicGuideLog;
    /// The hosts in the order their screens opened, newest last.
    static inline std::vector<engine::Ref<UIGuideBase>> openHosts;
    /// Forgets the running tutorial, as a fresh start of the game does.
    static void ResetShared();

    /// The groups this host may start on its own, in priority order, and those it starts on a trigger.
    std::vector<int> GuideGroups;
    std::vector<int> TriggerGroups;

    /// The name the Guide table's `Form` column gives this kind of host.
    virtual std::string_view ClassName() const = 0;

    // ---- Called by the host screen ----
    void InitData() override;
    void CheckGuideGroup() override;
    void TriggerGuideGroup(int groupId) override;

    // ---- Called by the steps ----
    /// The pointer form on `target` (may be none); it completes the step, or runs `callback` instead.
    void OpenGuideForm(engine::Node* target, std::function<void()> callback = {});
    /// The tip form over a moving level object; it completes the step when it closes.
    void OpenGuideTips(engine::Node* target, std::function<void()> checkAction = {});
    /// The dialogue form, for a dialogue id above 0.
    void OpenDialogue(int dialogId, int item, const std::string& itemType);
    void OpenGuideHintForm(engine::Node* target);
    /// A flow chart: the form completes the step when it closes, then `after` runs.
    void OpenFlowChart(EnumUIForm form, std::function<void()> after = {});
    /// Completes the current step and runs the next one, or ends the group.
    void NextGuide();
    /// Ends the current group as finished.
    void SkipGuide();
    void NextGroup();

    /// Whether this host kind has an operation for the function number.
    bool HasStep(int funcId) const { return const_cast<UIGuideBase*>(this)->Dispatch(funcId, false); }
    /// The current step's row on this host, or null.
    const Varnok::GuideData* Step() const { return guideData; }
    /// Seconds left before a delayed step runs.
    float DelayLeft() const { return delayTime; }

protected:
    /// Runs (with `run`) or only finds this host kind's operation for the function number; false
    /// when the kind has none.
    virtual bool Dispatch(int funcId, bool run) = 0;
    /// A kind's dispatch over its table of function numbers and operations.
    template <class T>
    static bool RunStep(T* self, int funcId, bool run, std::initializer_list<std::pair<int, void (T::*)()>> steps) {
        for (const auto& [id, step] : steps) {
            if (id != funcId) continue;
            if (run) (self->*step)();
            return true;
        }
        return false;
    }
    void Update(float dt) override;

    // ---- Helpers of the step operations ----
    engine::ui::NameIndex* Widgets() const;
    engine::Node* Widget(std::string_view name) const;
    /// The widget and every parent are active.
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static bool Active(const engine::Node* node) { return node && node->ActiveSelf(); }
    /// The step's first parameter, 0 without one.
    int FirstParameter() const;
    /// Closes the screen that carries this host.
    void CloseHost();
    DataPlayer* Player() const { return dataPlayer; }
    /// A completion that does nothing once this host is gone.
    std::function<void()> Later(void (UIGuideBase::*action)());

    DataPlayer* dataPlayer = nullptr;
    DataGuide* dataGuide = nullptr;

private:
    void StartGuide();
    /// Runs the step at `index`; a step that this host does not carry goes, with `handOver`, to
    /// an open screen that does.
    void ExecuteAt(bool handOver);
    /// Gives a step that this host does not carry to an open screen that carries it.
    /// After a group ends with nothing chosen here, lets the other open hosts choose the next.
    void HandOverNextGroup();
    void HandOver(const Varnok::GuideData& row);
    /// The host's screen is open and shown.
    bool IsOpen() const;
    void DelayExecute();
    /// The host component on this screen whose class name is `form`, or null.
    UIGuideBase* Carrier(const std::string& form) const;
    bool Lists(int groupId) const;
    bool Finished(int groupId) const;
    bool Ready(int groupId) const;

    const std::vector<int>* ids = nullptr;
    int index = 0;
    const Varnok::GuideData* guideData = nullptr;
    float delayTime = 0;
};

}  // namespace Varnok
