#include "guide/UIGuideBase.h"

#include <algorithm>
#include <filesystem>

#include "config/GuideData.h"
#include "engine/core/Log.h"
#include "engine/services/FormManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NameIndex.h"
#include "framework/FindData.h"
#include "framework/forms/UIExtension.h"
#include "guide/GuideArguments.h"
#include "guide/GuideForms.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"

namespace Varnok {

void UIGuideBase::ResetShared() {
    GroupId = 0;
    IsGuiding = false;
    GuideData = nullptr;
    dicGuideLog.clear();
    openHosts.clear();
}

void UIGuideBase::InitData() {
    std::erase_if(openHosts, [this](const engine::Ref<UIGuideBase>& host) { return !host || host == this; });
    openHosts.emplace_back(this);
    dataPlayer = FindData<DataPlayer>();
    dataGuide = FindData<DataGuide>();
    IsGuiding = false;
}

bool UIGuideBase::Finished(int groupId) const {
    return dataPlayer && dataPlayer->GuideGroupIsFinish(groupId);
}

bool UIGuideBase::Ready(int groupId) const {
    const int previous = dataGuide ? dataGuide->GetPrevGroup(groupId) : -1;
    return previous <= 0 || Finished(previous);
}

bool UIGuideBase::Lists(int groupId) const {
    auto has = [groupId](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), groupId) != list.end();
    };
    return has(GuideGroups) || has(TriggerGroups);
}

void UIGuideBase::CheckGuideGroup() {
    if (!dataPlayer || !dataGuide || !dataPlayer->openGuide) return;
    if (dataPlayer->userData().stageId > 1) {
        // Past the first coast no screen chooses or resumes a group of the first line. A group
        // that a trigger started, which may happen on any coast, still goes on on each screen
        // that takes it, or it would stop half-way and never open what it gates.
        const bool triggered = std::find(TriggerGroups.begin(), TriggerGroups.end(), GroupId) != TriggerGroups.end();
        if (GroupId > 0 && !Finished(GroupId) && triggered) StartGuide();
        return;
    }
    if (GroupId <= 0 || Finished(GroupId)) {
        GroupId = 0;
        for (int group : GuideGroups) {
            if (!Finished(group) && Ready(group)) {
                GroupId = group;
                break;
            }
        }
    } else if (!Lists(GroupId)) {
        return;  // the current group waits for a host that lists it
    }
    if (GroupId > 0) StartGuide();
}

void UIGuideBase::TriggerGuideGroup(int groupId) {
    if (!dataPlayer || !dataGuide || !dataPlayer->openGuide) return;
    if (std::find(TriggerGroups.begin(), TriggerGroups.end(), groupId) == TriggerGroups.end()) return;
    if (Finished(groupId) || !Ready(groupId)) return;
    GroupId = groupId;
    StartGuide();
}

void UIGuideBase::StartGuide() {
    index = 0;
    ids = dataGuide->GetGroup(GroupId);
    if (auto logged = dicGuideLog.find(GroupId); logged != dicGuideLog.end()) index = logged->second + 1;
    if (!ids || index >= int(ids->size())) return;
    ExecuteAt(false);
}

UIGuideBase* UIGuideBase::Carrier(const std::string& form) const {
    for (const auto& component : GetNode().Components())
        if (auto* host = dynamic_cast<UIGuideBase*>(component.get()); host && host->ClassName() == form) return host;
    return nullptr;
}

void UIGuideBase::ExecuteAt(bool handOver) {
    while (ids && index < int(ids->size())) {
        const int id = (*ids)[std::size_t(index)];
        const Varnok::GuideData* row = dataGuide->GetGuideData(id);
        if (!row) {
            engine::Log::Error("guide data is nil , configId {0}", id);
            return;
        }
        guideData = row;
        GuideData = row;
        if (UIGuideBase* carrier = Carrier(row->Form())) {
            // A step whose pointer or tip shows already is running: starting it again (the main
            // screen checks the tutorial once more when a screen over it closes) would only raise
            // the input blocker over the pointer's hole, where it takes the press the step asks for.
            if (GuideForms::ShowsStep(*row)) return;
            if (carrier != this) {  // another host kind on the same screen takes the step over
                carrier->dataPlayer = dataPlayer;
                carrier->dataGuide = dataGuide;
                carrier->ids = ids;
                carrier->index = index;
                carrier->guideData = row;
            }
            dataGuide->showMask = true;
            IsGuiding = true;
            if (row->DelayTime() > 0) {
                carrier->delayTime = row->DelayTime();
            } else {
                carrier->DelayExecute();
            }
            return;
        }
        if (row->ToNext() != 1) {
            if (handOver) HandOver(*row);  // else it waits for a host that carries its step to open
            return;
        }
        ++index;
    }
}

void UIGuideBase::HandOver(const Varnok::GuideData& row) {
    // A screen that opened on the tap that completed the previous step may have checked the
    // tutorial before that step was done; it takes the step now.
    for (auto it = openHosts.rbegin(); it != openHosts.rend(); ++it) {
        UIGuideBase* host = it->Get();
        if (!host || host == this || host->ClassName() != row.Form() || !host->Lists(GroupId) || !host->IsOpen())
            continue;
        host->CheckGuideGroup();
        return;
    }
}

bool UIGuideBase::IsOpen() const {
    if (!GetNode().ActiveInHierarchy()) return false;
    auto* form = GetNode().Get<engine::FormLogic>();
    return !form || form->IsOpen();
}

void UIGuideBase::Update(float dt) {
    if (delayTime <= 0) return;
    delayTime -= dt;
    if (delayTime <= 0) {
        delayTime = 0;
        DelayExecute();
    }
}

void UIGuideBase::DelayExecute() {
    if (!guideData) return;
    engine::Log::Info("guide id ======== {0}", guideData->Id());
    if (guideData->GuideType() == 1) {
        OpenDialogue(guideData->DialogId(), guideData->Item(), guideData->ItemType());
    } else if (!Dispatch(guideData->FuncId(), true)) {
        engine::Log::Warning("{0} has no step {1}", ClassName(), guideData->FuncId());
    }
}

void UIGuideBase::NextGuide() {
    IsGuiding = false;
    delayTime = 0;
    dicGuideLog.insert_or_assign(GroupId, index);
    const bool inRange = ids && index >= 0 && index < int(ids->size());
    if (dataPlayer && inRange) dataPlayer->GuideLog(GroupId, (*ids)[std::size_t(index)]);
    if (dataPlayer && guideData && guideData->FinishMark() == 1) dataPlayer->AddGuideGroupFinish(GroupId);
    ++index;
    if (ids && index < int(ids->size())) {
        ExecuteAt(true);
        return;
    }
    if (dataGuide) dataGuide->showMask = false;
    if (dataPlayer) dataPlayer->AddGuideGroupFinish(GroupId);
    CheckGuideGroup();
    if (GroupId <= 0) HandOverNextGroup();
}

void UIGuideBase::HandOverNextGroup() {
    // A group that ends on a screen that lists no next group leaves the choice to the screens
    // below: the main screen checked the tutorial when this screen's close button was tapped,
    // before the step that the tap completed was done, and may not check again for a long while.
    for (auto it = openHosts.rbegin(); it != openHosts.rend() && GroupId <= 0; ++it) {
        UIGuideBase* host = it->Get();
        if (host && host != this && host->IsOpen()) host->CheckGuideGroup();
    }
}

void UIGuideBase::SkipGuide() {
    IsGuiding = false;
    delayTime = 0;
    if (dataPlayer) dataPlayer->AddGuideGroupFinish(GroupId);
}

void UIGuideBase::NextGroup() {
    SkipGuide();
    CheckGuideGroup();
}

std::function<void()> UIGuideBase::Later(void (UIGuideBase::*action)()) {
    engine::Ref<UIGuideBase> self = this;
    return [self, action] {
        if (UIGuideBase* host = self.Get()) (host->*action)();
    };
}

// A tutorial form that the game lacks completes its step at once, without what its close would
// have done besides, so that the tutorial never waits for a screen that cannot come.
void UIGuideBase::OpenGuideForm(engine::Node* target, std::function<void()> callback) {
    // The pointer reads the target's place at once: rows shown this frame must be laid out first.
    engine::ui::RebuildLayout(GetNode());
    std::function<void()> close = callback ? std::move(callback) : Later(&UIGuideBase::NextGuide);
    auto* argument = UIGuideParam::Create(target, guideData, std::move(close), Later(&UIGuideBase::SkipGuide));
    if (!GuideForms::Open(EnumUIForm::UIGuideForm, argument)) NextGuide();
}

void UIGuideBase::OpenGuideTips(engine::Node* target, std::function<void()> checkAction) {
    auto* argument =
        UIGuideTipsParam::Create(guideData, target, Later(&UIGuideBase::NextGuide), std::move(checkAction));
    if (!GuideForms::Open(EnumUIForm::UIGuideTipsForm, argument)) NextGuide();
}

void UIGuideBase::OpenDialogue(int dialogId, int item, const std::string& itemType) {
    if (dialogId <= 0) return;
    auto* argument = UIDialogueParam::Create(dialogId, item, itemType, Later(&UIGuideBase::NextGuide));
    if (!GuideForms::Open(EnumUIForm::UIDialogueForm, argument)) NextGuide();
}

void UIGuideBase::OpenGuideHintForm(engine::Node* target) {
    auto* argument =
        UIGuideParam::Create(target, guideData, Later(&UIGuideBase::NextGuide), Later(&UIGuideBase::SkipGuide));
    if (!GuideForms::Open(EnumUIForm::UIGuideHintForm, argument)) NextGuide();
}

void UIGuideBase::OpenFlowChart(EnumUIForm form, std::function<void()> after) {
    engine::Ref<UIGuideBase> self = this;
    std::function<void()> close = [self, after = std::move(after)] {
        if (UIGuideBase* host = self.Get()) host->NextGuide();
        if (after) after();
    };
    if (!GuideForms::Open(form, UIGuideParam::Create(nullptr, guideData, close, std::function<void()>{}))) close();
}

engine::ui::NameIndex* UIGuideBase::Widgets() const {
    return GetNode().Get<engine::ui::NameIndex>();
}

engine::Node* UIGuideBase::Widget(std::string_view name) const {
    engine::ui::NameIndex* widgets = Widgets();
    return widgets ? widgets->Find(name) : nullptr;
}

int UIGuideBase::FirstParameter() const {
    return guideData && !guideData->TypeParameter().empty() ? guideData->TypeParameter().front() : 0;
}

void UIGuideBase::CloseHost() {
    if (auto* form = GetNode().Get<engine::FormLogic>()) form->Close();
}

}  // namespace Varnok
