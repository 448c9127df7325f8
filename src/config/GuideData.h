#pragma once
// The read-only modules over the tutorial tables: the steps grouped by tutorial group, the lines of
// the dialogues, and the story-animation, attribute and emoji rows that are loaded but not read.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/TableData.h"
#include "config/WorkshopRows.h"

namespace Varnok {

/// One tutorial step, read through.
class GuideData : public RowData<DRGuide> {
public:
    using RowData::RowData;
    int Group() const { return Row().Group; }
    int PrevGroup() const { return Row().PrevGroup; }
    int GuideType() const { return Row().GuideType; }
    int ToNext() const { return Row().ToNext; }
    int FinishMark() const { return Row().FinishMark; }
    int DialogId() const { return Row().DialogId; }
    const std::vector<int>& TypeParameter() const { return Row().TypeParameter; }
    const std::string& GuideDes() const { return Row().GuideDes; }
    int Item() const { return Row().Item; }
    const std::string& ItemType() const { return Row().ItemType; }
    int GuideDesPositionY() const { return Row().GuideDesPositionY; }
    int RectWidth() const { return Row().RectWidth; }
    int RectHeight() const { return Row().RectHeight; }
    const std::string& Form() const { return Row().Form; }
    int FuncId() const { return Row().FuncId; }
    float DelayTime() const { return Row().DelayTime; }
    int Skip() const { return Row().Skip; }
    int FigerOffsetX() const { return Row().FigerOffsetX; }
    int FigerOffsetY() const { return Row().FigerOffsetY; }
};

/// The tutorial steps by id and by group; also the shared request for the tutorial input blocker.
class DataGuide : public CheckedTableData<DRGuide, GuideData> {
public:
    DataGuide() : CheckedTableData("Guide", "Can not get data table DRGuide") {}

    /// The tutorial input blocker is asked for; false after load and after unload.
    bool showMask = false;

    const GuideData* GetGuideData(int id) const { return Find(id); }
    /// The group's step ids in ascending order, or null for a group without rows.
    const std::vector<int>* GetGroup(int groupId) const;
    /// The group that must be finished first (from the group's first row in table order); -1 without rows.
    int GetPrevGroup(int groupId) const;
    /// The step id at that position of the group, 0 when there is none.
    int GetGuideIdByGroupIndex(int groupId, int index) const;
    const GuideData* GetGuideDataByGroupIndex(int groupId, int index) const;
    std::vector<int> GetAllData() const { return Ids(); }

protected:
    void OnLoad() override;
    void OnIndexed() override;
    void OnUnload() override;

private:
    std::map<int, std::vector<int>> groups_;
    std::map<int, int> prevGroups_;
};

/// One line of a tutorial dialogue; its text is looked up in the current language at load.
class DialogueData : public RowData<DRDialogue> {
public:
    explicit DialogueData(const DRDialogue& row);
    int IDialogIdd() const { return Row().DialogId; }
    const std::string& Dialog() const { return dialog_; }
    int Left() const { return Row().Left; }
    int Right() const { return Row().Right; }

private:
    std::string dialog_;
};

/// The dialogue lines by id and by dialogue.
class DataDialogue : public CheckedTableData<DRDialogue, DialogueData> {
public:
    DataDialogue() : CheckedTableData("Dialogue", "Can not get data table DRDialogue") {}
    /// The dialogue's line ids in ascending order, or null for a dialogue without lines.
    const std::vector<int>* GetDialogByDialogId(int dialogId) const;
    const DialogueData* GetDialogueData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }

protected:
    void OnIndexed() override;
    void OnUnload() override;

private:
    std::map<int, std::vector<int>> dialogs_;
};

/// A story-animation row (loaded, read by nothing).
class AnimationData : public RowData<DRAnimation> {
public:
    using RowData::RowData;
    int BackgroundMusic() const { return Row().BackgroundMusic; }
    int NextParagraphId() const { return Row().NextParagraphId; }
    int TriggerGuidance() const { return Row().TriggerGuidance; }
    int Pause() const { return Row().Pause; }
    const std::string& AnimationResourceAddress() const { return Row().AnimationResourceAddress; }
    const std::string& AnimationName() const { return Row().AnimationName; }
};

class DataAnimation : public CheckedTableData<DRAnimation, AnimationData> {
public:
    DataAnimation() : CheckedTableData("Animation", "Can not get data table Animation") {}
    const AnimationData* GetAnimationData(int id) const { return Find(id); }
};

/// An attribute row (loaded, read by nothing); its name is looked up in the current language.
class AttributeData : public RowData<DRAttribute> {
public:
    using RowData::RowData;
    std::string Name() const;
    const std::string& Des() const { return Row().Des; }
    const std::string& Icon() const { return Row().Icon; }
    const std::string& Atlas() const { return Row().Atlas; }
};

class DataAttribute : public CheckedTableData<DRAttribute, AttributeData> {
public:
    DataAttribute() : CheckedTableData("Attribute", "Can not get data table DRAttribute") {}
    const AttributeData* GetAttributeData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
};

/// An emoji row (loaded, read by nothing).
class EmojiData : public RowData<DREmoji> {
public:
    using RowData::RowData;
    int EntityId() const { return Row().EntityId; }
    const std::string& Type() const { return Row().Type; }
};

class DataEmoji : public CheckedTableData<DREmoji, EmojiData> {
public:
    DataEmoji() : CheckedTableData("Emoji", "Can not get data table DREmoji") {}
    const EmojiData* GetEmojiData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
};

}  // namespace Varnok
