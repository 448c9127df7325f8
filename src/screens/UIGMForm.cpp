/*
 * Loads the player's level and diamond balance into two text fields and writes an edited number
 * straight back into UserData. Both save handlers take the same path: read the field as text,
 * parse it with TempGM::WholeNumber, and assign only when a number came out and a player exists.
 * Closing fires FreshMainUIEventArgs before the form goes away, so its listeners can redraw from
 * the new values.
 */
#include "screens/UIGMForm.h"

#include <string>

#include "engine/ui/TextInput.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "player/DataPlayer.h"
#include "screenkit/FormSamples.h"
#include "screens/TempGM.h"

namespace Varnok {

namespace {

const bool kUIGMFormRegistered = engine::FormClasses::Register<UIGMForm>("UIGMForm");
const bool kUIGMFormSample = FormSamples::Register(115, [](LevelControl*) { return std::any(); });

// Null while no DataPlayer is found, so every caller tests the pointer before it reads or writes
// through it.
UserData* User() {
    DataPlayer* player = FindData<DataPlayer>();
    return player ? &player->userData() : nullptr;
}

}  // namespace

void UIGMForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("close_btn", [this] { OnCloseBtnClick(); });
    OnClick(" level_btn", [this] { OnSaveLvBtnClick(); });
    OnClick("Diamond_btn", [this] { OnSaveDiamondBtnClick(); });
    OnClick("item_btn", [this] { OnItemBtnClick(); });
    if (const UserData* user = User()) {
        SetField("Level_input", std::to_string(user->level));
        SetField("diamond_input", std::to_string(user->diamond));
    }
    PopIn("panel");
}

// A missing field reads as an empty string, which spares the handlers a null check of their own.
std::string UIGMForm::FieldText(std::string_view name) const {
    const auto* field = Find<engine::ui::TextInput>(name);
    return field ? field->Value() : std::string();
}

void UIGMForm::SetField(std::string_view name, const std::string& text) {
    if (auto* field = Find<engine::ui::TextInput>(name)) field->SetValue(text, false);
}

void UIGMForm::OnCloseBtnClick() {
    PlayButtonSound();
    if (engine::EventService* events = GameEntry::Event()) events->Fire(this, FreshMainUIEventArgs::Create());
    Close();
}

void UIGMForm::OnSaveLvBtnClick() {
    PlayButtonSound();
    UserData* user = User();
    // The test is whether a number was parsed, not whether it is nonzero, so a parsed 0 is stored
    // too.
    if (auto level = TempGM::WholeNumber(FieldText("Level_input")); level && user) user->level = *level;
}

void UIGMForm::OnSaveDiamondBtnClick() {
    PlayButtonSound();
    UserData* user = User();
    if (auto diamond = TempGM::WholeNumber(FieldText("diamond_input")); diamond && user) user->diamond = *diamond;
}

void UIGMForm::OnItemBtnClick() {
    PlayButtonSound();
    // The id and count are read for a grant that the panel does not make yet.
    [[maybe_unused]] auto id = TempGM::WholeNumber(FieldText("Item_input"));
    [[maybe_unused]] auto count = TempGM::WholeNumber(FieldText("Item_num_input"));
}

void UIGMForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
}

}  // namespace Varnok
