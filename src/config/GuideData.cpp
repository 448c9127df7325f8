#include "config/GuideData.h"

#include <algorithm>

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataGuide);
VARNOK_DATA_MODULE(DataDialogue);
VARNOK_DATA_MODULE(DataAnimation);
VARNOK_DATA_MODULE(DataAttribute);
VARNOK_DATA_MODULE(DataEmoji);

namespace {

std::string Localized(const std::string& key) {
    auto* dictionary = GameEntry::Localization();
    return dictionary ? dictionary->Get(key) : key;
}

}  // namespace

void DataGuide::OnLoad() {
    showMask = false;
    CheckedTableData::OnLoad();
}

void DataGuide::OnIndexed() {
    groups_.clear();
    prevGroups_.clear();
    for (const GuideData* step : All()) {
        groups_[step->Group()].push_back(step->Id());
        prevGroups_.try_emplace(step->Group(), step->PrevGroup());
    }
    for (auto& [group, ids] : groups_) std::sort(ids.begin(), ids.end());
}

void DataGuide::OnUnload() {
    CheckedTableData::OnUnload();
    groups_.clear();
    prevGroups_.clear();
    showMask = false;
}

const std::vector<int>* DataGuide::GetGroup(int groupId) const {
    auto it = groups_.find(groupId);
    return it == groups_.end() ? nullptr : &it->second;
}

int DataGuide::GetPrevGroup(int groupId) const {
    auto it = prevGroups_.find(groupId);
    return it == prevGroups_.end() ? -1 : it->second;
}

int DataGuide::GetGuideIdByGroupIndex(int groupId, int index) const {
    const auto* ids = GetGroup(groupId);
    if (!ids || index < 0 || index >= static_cast<int>(ids->size())) return 0;
    return (*ids)[static_cast<std::size_t>(index)];
}

const GuideData* DataGuide::GetGuideDataByGroupIndex(int groupId, int index) const {
    int id = GetGuideIdByGroupIndex(groupId, index);
    return id <= 0 ? nullptr : Find(id);
}

DialogueData::DialogueData(const DRDialogue& row) : RowData(row), dialog_(Localized(row.Dialog)) {}

void DataDialogue::OnIndexed() {
    dialogs_.clear();
    for (const DialogueData* line : All()) dialogs_[line->IDialogIdd()].push_back(line->Id());
    for (auto& [dialog, ids] : dialogs_) std::sort(ids.begin(), ids.end());
}

void DataDialogue::OnUnload() {
    CheckedTableData::OnUnload();
    dialogs_.clear();
}

const std::vector<int>* DataDialogue::GetDialogByDialogId(int dialogId) const {
    auto it = dialogs_.find(dialogId);
    return it == dialogs_.end() ? nullptr : &it->second;
}

std::string AttributeData::Name() const {
    return Localized(Row().Name);
}

}  // namespace Varnok
