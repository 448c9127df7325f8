// The piggy bank: diamonds dropped in on the side up to the level's capacity, broken open into the
// balance, and the bank's level.

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/ConfigKeys.h"
#include "engine/core/Log.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/shop/DataPiggyBank.h"
#include "player/shop/OfferScreens.h"

namespace Varnok {

namespace {

// Without a localization component the key itself is returned, so a caller still has some text to
// show.
std::string Text(const std::string& key) {
    auto* dictionary = GameEntry::Localization();
    return dictionary ? dictionary->Get(key) : key;
}

// A localised format filled in; a format that does not fit its arguments is shown as it stands.
template <class... Args>
std::string FormatText(const std::string& key, const Args&... args) {
    std::string format = Text(key);
    try {
        // The pattern comes from the dictionary and is known at run time alone, so a mismatch with
        // the arguments surfaces as an exception here and not at compile time.
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
        engine::Log::Error("The text {} does not take its arguments: {}", key, format);
        return format;
    }
}

}  // namespace

// Uses the pointer cached by InitPiggyBank and asks the module registry while none is set. The
// result may be null, which lets SavePiggyBankDiamond leave quietly where PiggyBank raises.
const DataPiggyBank* DataPlayer::FindPiggyBank() const {
    return dataPiggyBank_ ? dataPiggyBank_ : PlayerServices::Module<DataPiggyBank>();
}

const DataPiggyBank& DataPlayer::PiggyBank() const {
    const auto* bank = FindPiggyBank();
    if (!bank) throw std::logic_error("The piggy bank's table module is not loaded.");
    return *bank;
}

// The pair holds the level first and the stored diamonds second. An empty save is given level 1
// with 0 diamonds, so the returned reference is valid and writes through it land in the save.
std::pair<int, int>& DataPlayer::PiggyBankInfo() {
    auto& bank = userData_->userPiggyBankInfo;
    if (bank.empty()) bank.emplace_back(1, 0);
    return bank.front();
}

// The reading form cannot add the missing entry, so it answers with the same default of level 1
// and 0 diamonds and leaves the save as it is.
std::pair<int, int> DataPlayer::PiggyBankInfo() const {
    const auto& bank = userData_->userPiggyBankInfo;
    return bank.empty() ? std::pair{1, 0} : bank.front();
}

void DataPlayer::InitPiggyBank() {
    dataPiggyBank_ = PlayerServices::Module<DataPiggyBank>();
}

int DataPlayer::GetPiggyBankLv() const {
    return PiggyBankInfo().first;
}

int DataPlayer::GetStorageDiamondCount() const {
    return PiggyBankInfo().second;
}

// A negative level stands for the current one. The capacity depends on the no-ads state as well as
// on the level, so it can change without an upgrade.
int DataPlayer::GetStorageMaxDiamondCount(int lv) const {
    const PiggyBankData& row = PiggyBank().GetPiggyBankData(lv < 0 ? GetPiggyBankLv() : lv);
    return NoAds() ? row.NoAdMax() : row.NormalMax();
}

// A saved level above the table's highest also counts as the maximum, which stops further
// upgrades.
bool DataPlayer::IsMaxLv() const {
    return GetPiggyBankLv() >= PiggyBank().GetPiggyBankMaxLevel();
}

int DataPlayer::GetMinOpenBankDiamondCount() const {
    return ConfigKeys::kPiggiyBankOpenMin.Get(PlayerServices::Config());
}

bool DataPlayer::IsEnoughToOpenBank() const {
    return GetStorageDiamondCount() >= GetMinOpenBankDiamondCount();
}

bool DataPlayer::IsPiggyBankFull() const {
    return GetStorageDiamondCount() >= GetStorageMaxDiamondCount(-1);
}

// Adds up to the free room and reports what really went in: with a capacity of 100 and 95 stored,
// a count of 10 stores 100 and announces 5.
void DataPlayer::SavePiggyBankDiamond(int count) {
    // Nothing to drop in (a negative amount would take diamonds out), or a game without the bank.
    if (count <= 0 || !FindPiggyBank()) return;
    int capacity = GetStorageMaxDiamondCount(-1);
    auto& [level, stored] = PiggyBankInfo();
    // Also covers a bank holding more than its present capacity. With 120 stored and room for 100,
    // the minimum below would cut the balance and make the added amount -20.
    if (stored >= capacity) return;
    int now = std::min(capacity, PlayerServices::SumInt32(stored, count));
    int added = now - stored;
    stored = now;
    PlayerServices::Fire(this, ActivityPiggyBankRefreshEventArgs::Create(added));
    if (holdUIFormCount_ <= 0) {
        FlyPiggyBankDiamonds(added);
        piggyBankAddDiamondCount_ = 0;
    } else {
        // While a form holds the animation, the amounts pile up here and fly together later; the
        // stored diamonds are already up to date.
        piggyBankAddDiamondCount_ += added;
    }
}

// Holds are counted, so several forms may overlap, and each hold needs its own release. With two
// holds and drops of 5 and 7, the first release plays nothing and the second flies 12.
void DataPlayer::HoldPlayPiggyBankDiamondAnim(bool hold) {
    holdPlayPiggyBankDiamondAnim_ = hold;
    if (hold) {
        holdUIFormCount_ += 1;
        return;
    }
    holdUIFormCount_ -= 1;
    if (piggyBankAddDiamondCount_ >= 1 && holdUIFormCount_ <= 0) {
        FlyPiggyBankDiamonds(piggyBankAddDiamondCount_);
        piggyBankAddDiamondCount_ = 0;
    }
}

void DataPlayer::FlyPiggyBankDiamonds(int count) {
    if (offerScreens) offerScreens->FlyPiggyBankDiamonds(count);
}

void DataPlayer::OpenPiggyBankForm() {
    // Read once, so the tracked event and the opened form agree on whether the bank is full.
    bool full = IsPiggyBankFull();
    if (auto* track = PlayerServices::Track())
        full ? track->MainButtonPiggybankfullEvent() : track->MainButtonPiggybanknotfullEvent();
    if (auto* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, full ? EnumUIForm::UIPiggyBankPopupForm : EnumUIForm::UIPiggyBankForm);
}

void DataPlayer::OpenPiggyBanK(const std::function<void()>& successCallback) {
    auto* track = PlayerServices::Track();
    auto& [level, stored] = PiggyBankInfo();
    // Tracked before the minimum is checked, so refused attempts are counted too.
    if (track) track->PiggybankBreakOpenEvent(level);
    int minimum = GetMinOpenBankDiamondCount();
    if (stored < minimum) {
        engine::Log::Error("【小猪存钱罐】不能开启存钱罐，最小开启数:{0},现有：{1}", minimum, stored);
        return;
    }
    // Both values are copied because level and stored refer into the saved pair, which is
    // overwritten below while the amounts are still needed for tracking.
    int diamonds = stored;
    int bankLevel = level;
    AddDiamond(diamonds);
    if (track) track->GetDiamondEvent("PiggyBank", diamonds);
    // Empties the bank and keeps its level: a bank at level 3 with 80 diamonds becomes level 3
    // with 0. Listeners are told afterwards and so read the empty bank.
    PiggyBankInfo() = {bankLevel, 0};
    if (track) track->PiggybankSuccessEvent(bankLevel);
    PlayerServices::Fire(this, ActivityPiggyBankRefreshEventArgs::Create(0));
    if (successCallback) successCallback();
}

// Raises the level by one and keeps the stored diamonds. It takes no payment itself.
void DataPlayer::UpgradeBankLv(const std::function<void()>& successCallback) {
    int level = GetPiggyBankLv();
    if (IsMaxLv()) {
        engine::Log::Error("存钱罐已到最大等级，当前等级:{0},最大等级：{1}", level, PiggyBank().GetPiggyBankMaxLevel());
        return;
    }
    if (auto* track = PlayerServices::Track()) {
        // The first upgrade reports level 1 as well as level 2, so the tracked sequence begins at
        // the starting level.
        if (level == 1) track->MachinePromoteEvent(1);
        track->MachinePromoteEvent(level + 1);
    }
    PiggyBankInfo().first = level + 1;
    PlayerServices::Fire(this, ActivityPiggyBankRefreshEventArgs::Create(0));
    if (successCallback) successCallback();
}

std::string DataPlayer::GetPiggyBankDesc() const {
    int lv = GetPiggyBankLv();
    bool noAds = NoAds();
    std::string title = Text(noAds ? "UIPiggyBankPopupForm1_title" : "UIPiggyBankPopupForm2_title");
    // The hint about the larger no-ads capacity is left out for a player who already has it.
    std::string extra =
        noAds ? std::string() : FormatText("piggy_bank_tip_desc1", PiggyBank().GetPiggyBankData(lv).NoAdMax(), lv);
    // At the highest level there is no next row to ask for, so the check has to come before the
    // capacity of lv + 1 is read.
    std::string next =
        IsMaxLv() ? std::string() : FormatText("piggy_bank_tip_desc2", GetStorageMaxDiamondCount(lv + 1));
    std::string desc =
        FormatText("piggy_bank_tip_desc3", title, title, lv, GetStorageMaxDiamondCount(lv), next, extra, title);
    engine::Log::Info("{}", desc);
    return desc;
}

}  // namespace Varnok
