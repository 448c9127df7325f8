#pragma once
// The developer cheat panel: a hidden triple tap on the main screen opens a page that adds
// currencies, goods and workshop materials and copies the save's text. Only in developer mode.

#include <optional>
#include <string>

#include "engine/core/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"

namespace engine {
class Node;
}
namespace engine::ui {
class NameIndex;
class TextInput;
}  // namespace engine::ui

namespace Varnok {

class DataPlayer;
enum class FishCommodityState : std::int32_t;

/// The cheat panel's component, on the root of its layout piece. Each operation reads the whole
/// number in its field and stops with an error before changing anything when there is none.
class TempGM : public engine::Component {
public:
    static constexpr const char* kTemplate = "TempGM";
    /// Taps count towards the opening while this much time has not passed since the first.
    static constexpr float kOpenWindow = 0.5f;

    /// Adds the panel's piece to `host` (the main screen's node) when developer mode is on.
    static TempGM* AttachTo(engine::Node& host);

    engine::Ref<engine::Node> page;
    DataPlayer* dataPlayer = nullptr;
    int openIndex = 0;
    float openTimer = 0;
    engine::Ref<engine::ui::TextInput> inputField1, inputField2, inputField3, wsInput1, 鱼片输入, 钉子输入, 油漆输入,
        加金币, 加毛球, 加钻石, 加猫爪, 加广告劵, 小猪存钱罐钻石;

    /// Finds the fields and the page under `root` and binds its buttons to the operations.
    void Bind(engine::ui::NameIndex& root);
    /// One frame of the opening gesture.
    void Tick(float dt);

    void Open();
    void Close();
    void AddFishMaterial1();
    void AddFishMaterial2();
    void AddFishMaterial3();
    void AddWorkshopMat();
    void 工坊仓库加鱼片();
    void 工坊仓库加钉子();
    void 工坊仓库加油漆();
    void 用户加金币();
    void 用户加毛球();
    void 用户加钻石();
    void 用户加猫爪();
    void 用户加广告劵();
    void 小猪存钱罐加钻石();
    void 打开评分界面();
    void Paste();

    /// The whole number a field holds (blanks around it allowed), or none.
    static std::optional<int> WholeNumber(const std::string& text);
    /// Adds `n` goods of `state` to the order storage, or takes up to -n of them away.
    void AddFishMaterial(FishCommodityState state, int n);

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Update(float dt) override { Tick(dt); }

private:
    DataPlayer* Player();
    /// The number in `field`; logs an error naming the field when there is none.
    std::optional<int> Read(const engine::ui::TextInput* field, const char* name) const;
    void AddCurrency(int currencyId, const engine::ui::TextInput* field, const char* name);
};

}  // namespace Varnok
