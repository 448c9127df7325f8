/*
 * Attaches a developer panel to a screen node, wires its text fields and buttons by name, and
 * turns clicks into changes to the player's data. AttachTo creates the component before calling
 * Bind, since the button handlers capture it. Open counts taps, and Tick decides once the time
 * window has run out whether they reveal the page. The operations that take an amount share one
 * path: parse the field, log and stop if that fails, fetch the player through the pointer cached
 * by Player, then pass the amount on. Negative amounts get through the parser as well.
 */
#include "screens/TempGM.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/TextInput.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/Goods.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

TempGM* TempGM::AttachTo(engine::Node& host) {
    const ScreenServices& services = ScreenServices::Get();
    // Outside developer mode, or with no layout loader, nothing is built, so callers must accept a
    // null result.
    if (!services.developerMode || !services.layout) return nullptr;
    std::unique_ptr<engine::Node> piece = services.layout(kTemplate);
    if (!piece) return nullptr;
    engine::Node& root = host.AddChild(std::move(piece));
    auto& gm = root.Add<TempGM>();
    // A piece without a name index still yields a panel, but its page and fields stay unset and no
    // button reacts.
    if (auto* index = root.Get<engine::ui::NameIndex>()) gm.Bind(*index);
    return &gm;
}

// Call this once per panel: a second call would add another handler to each button, and one click
// would then run its operation twice.
void TempGM::Bind(engine::ui::NameIndex& root) {
    page = root.Find("page");
    // The strings must match the node names of the layout piece exactly. A field left unset here
    // is noticed when its operation runs and logs that it holds no number.
    const std::pair<engine::Ref<engine::ui::TextInput>*, const char*> fields[] = {{&inputField1, "inputField1"},
                                                                                  {&inputField2, "inputField2"},
                                                                                  {&inputField3, "inputField3"},
                                                                                  {&wsInput1, "wsInput1"},
                                                                                  {&鱼片输入, "鱼片输入"},
                                                                                  {&钉子输入, "钉子输入"},
                                                                                  {&油漆输入, "油漆输入"},
                                                                                  {&加金币, "加金币"},
                                                                                  {&加毛球, "加毛球"},
                                                                                  {&加钻石, "加钻石"},
                                                                                  {&加猫爪, "加猫爪"},
                                                                                  {&加广告劵, "加广告劵"},
                                                                                  {&小猪存钱罐钻石, "小猪存钱罐钻石"}};
    for (const auto& [field, name] : fields) *field = root.Find<engine::ui::TextInput>(name);
    const std::pair<const char*, void (TempGM::*)()> buttons[] = {{"gm_open_hit", &TempGM::Open},
                                                                  {"gm_close_btn", &TempGM::Close},
                                                                  {"AddFishMaterial1", &TempGM::AddFishMaterial1},
                                                                  {"AddFishMaterial2", &TempGM::AddFishMaterial2},
                                                                  {"AddFishMaterial3", &TempGM::AddFishMaterial3},
                                                                  {"AddWorkshopMat", &TempGM::AddWorkshopMat},
                                                                  {"工坊仓库加鱼片", &TempGM::工坊仓库加鱼片},
                                                                  {"工坊仓库加钉子", &TempGM::工坊仓库加钉子},
                                                                  {"工坊仓库加油漆", &TempGM::工坊仓库加油漆},
                                                                  {"用户加金币", &TempGM::用户加金币},
                                                                  {"用户加毛球", &TempGM::用户加毛球},
                                                                  {"用户加钻石", &TempGM::用户加钻石},
                                                                  {"用户加猫爪", &TempGM::用户加猫爪},
                                                                  {"用户加广告劵", &TempGM::用户加广告劵},
                                                                  {"小猪存钱罐加钻石", &TempGM::小猪存钱罐加钻石},
                                                                  {"打开评分界面", &TempGM::打开评分界面},
                                                                  {"Paste", &TempGM::Paste}};
    // The handler copies `operation` because the table is a local that is gone by the time a click
    // arrives. It also holds a raw `this`, so the panel must live as long as its buttons can be
    // clicked.
    for (const auto& [name, operation] : buttons)
        if (auto* button = root.Find<engine::ui::Button>(name))
            button->onClick.Add([this, operation = operation] { (this->*operation)(); });
    if (engine::Node* panel = page.Get()) panel->SetActive(false);
}

// The timer starts with the first tap and later taps do not restart it. Taps at 0, 0.2 and 0.4 s
// bring openIndex to 3, and the page appears on the first frame that takes openTimer above 0.5,
// not at the third tap itself.
void TempGM::Tick(float dt) {
    if (openIndex == 0) return;
    openTimer += dt;
    if (openTimer <= kOpenWindow) return;
    if (openIndex > 2) {
        if (engine::Node* panel = page.Get()) panel->SetActive(true);
        Player();
    }
    // Count and timer are cleared together whether or not the page opened, so the next tap begins
    // a full new window.
    openIndex = 0;
    openTimer = 0;
}

void TempGM::Open() {
    ++openIndex;
}

void TempGM::Close() {
    if (engine::Node* panel = page.Get()) panel->SetActive(false);
}

// Looks the player up until it is found, then keeps the pointer for the life of the panel. Callers
// must still check for null, since the data may not be registered yet.
DataPlayer* TempGM::Player() {
    if (!dataPlayer && GameEntry::Data() && GameEntry::Data()->Has<DataPlayer>())
        dataPlayer = &GameEntry::Data()->Get<DataPlayer>();
    return dataPlayer;
}

// Trims spaces and tabs, then requires the rest to be one decimal integer. " 12 " gives 12 and
// "-3" gives -3, while "12a", "1.5", blank text and values outside the range of int give none.
std::optional<int> TempGM::WholeNumber(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t"), end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // std::from_chars accepts a minus sign but no plus sign, so the plus has to be skipped by
    // hand.
    if (*first == '+') ++first;
    int value = 0;
    auto [at, error] = std::from_chars(first, last, value);
    // The second test rejects trailing characters: for "12a" parsing succeeds with 12 but stops at
    // the 'a'.
    if (error != std::errc() || at != last) return std::nullopt;
    return value;
}

std::optional<int> TempGM::Read(const engine::ui::TextInput* field, const char* name) const {
    std::optional<int> n = field ? WholeNumber(field->Value()) : std::nullopt;
    if (!n) engine::Log::Error("The developer panel's field {0} does not hold a whole number.", name);
    return n;
}

void TempGM::AddFishMaterial(FishCommodityState state, int n) {
    // The stage is needed as well as the player, because the ids of new goods are drawn from its
    // usedIDs.
    DataPlayer* player = Player();
    StageData* stage = player ? player->StageData() : nullptr;
    if (!stage) return;
    // Zero takes the removal branch, where it asks for 0 goods to be removed.
    if (n > 0) {
        for (int i = 0; i < n; ++i) {
            auto good = std::make_unique<FishCommodityData>();
            good->id = UniqueIDManager::GetNextID(stage->usedIDs);
            good->fishId = 1;
            good->state = state;
            player->AddCommodity(1, DataPlayer::orderStorageId, std::move(good));
        }
    } else {
        // At most what is there: a huge count would otherwise search the storage once per missing good,
        // and the lowest int has no positive counterpart.
        const int present = player->GetCommdityFishNum(DataPlayer::orderStorageId, state);
        // The negation is done in 64 bits and the result cut to `present` before narrowing to int.
        // With n = -5 and 3 goods present, 3 are removed.
        player->RemoveCommodity(DataPlayer::orderStorageId, state,
                                int(std::min<std::int64_t>(-std::int64_t(n), present)));
    }
}

void TempGM::AddFishMaterial1() {
    if (auto n = Read(inputField1.Get(), "inputField1")) AddFishMaterial(FishCommodityState::Sawmill, *n);
}

void TempGM::AddFishMaterial2() {
    if (auto n = Read(inputField2.Get(), "inputField2")) AddFishMaterial(FishCommodityState::Cutting, *n);
}

void TempGM::AddFishMaterial3() {
    if (auto n = Read(inputField3.Get(), "inputField3")) AddFishMaterial(FishCommodityState::Sanding, *n);
}

void TempGM::AddWorkshopMat() {
    // The field is read before the player is looked up, so a bad number is logged even when there
    // is no player.
    if (auto n = Read(wsInput1.Get(), "wsInput1"); n && Player()) Player()->AddBuildWorkshopStepMaterials(*n);
}

void TempGM::工坊仓库加鱼片() {
    if (auto n = Read(鱼片输入.Get(), "鱼片输入"); n && Player()) Player()->AddWorkshopSandingFish(*n);
}

// Shared by the currencies whose amount fits an int; `name` serves only to identify the field in
// the log.
void TempGM::AddCurrency(int currencyId, const engine::ui::TextInput* field, const char* name) {
    if (auto n = Read(field, name); n && Player()) Player()->AddCurrenyReward(currencyId, engine::BigInt(*n), 1);
}

void TempGM::工坊仓库加钉子() {
    AddCurrency(int(EnumCurrencyType::Nail), 钉子输入.Get(), "钉子输入");
}

void TempGM::工坊仓库加油漆() {
    AddCurrency(int(EnumCurrencyType::Paint), 油漆输入.Get(), "油漆输入");
}

void TempGM::用户加金币() {
    // Coins take any length of decimal integer.
    const engine::ui::TextInput* field = 加金币.Get();
    // This bypasses Read because its int result would reject larger amounts; a missing field and
    // unparsable text end in the same error.
    std::optional<engine::BigInt> amount = field ? engine::BigInt::Parse(field->Value()) : std::nullopt;
    if (!amount) {
        engine::Log::Error("The developer panel's field {0} does not hold a whole number.", "加金币");
        return;
    }
    if (Player()) Player()->AddCurrenyReward(int(EnumCurrencyType::Coin), *amount, 1);
}

void TempGM::用户加毛球() {
    AddCurrency(int(EnumCurrencyType::FishCoin), 加毛球.Get(), "加毛球");
}

void TempGM::用户加钻石() {
    AddCurrency(int(EnumCurrencyType::Diamond), 加钻石.Get(), "加钻石");
}

void TempGM::用户加猫爪() {
    AddCurrency(int(EnumCurrencyType::CatCoin), 加猫爪.Get(), "加猫爪");
}

void TempGM::用户加广告劵() {
    AddCurrency(int(EnumCurrencyType::AdTicket), 加广告劵.Get(), "加广告劵");
}

void TempGM::小猪存钱罐加钻石() {
    if (auto n = Read(小猪存钱罐钻石.Get(), "小猪存钱罐钻石"); n && Player()) Player()->SavePiggyBankDiamond(*n);
}

void TempGM::打开评分界面() {
    if (engine::FormManager* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, EnumUIForm::UIGiveMarkForm);
}

// Puts the text of the save file on the clipboard. The text comes from disk, so progress that has
// not been written yet is not in it.
void TempGM::Paste() {
    DataPlayer* player = Player();
    const engine::SaveStore* store = player ? player->GetSaveStore() : nullptr;
    const auto& clipboard = ScreenServices::Get().setClipboard;
    if (!store || !clipboard) return;
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // absent.
    if (!std::filesystem::exists(store->Path(), error)) return;
    try {
        clipboard(engine::Files::ReadText(store->Path()));
    } catch (const engine::FileError& e) {
        engine::Log::Warning("The save could not be copied: {0}", e.what());
    }
}

}  // namespace Varnok
