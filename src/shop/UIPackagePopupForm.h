#pragma once
// The pack pop-up: one reward pack with its page, time window, rewards, badge and price.

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "shop/UIPackFormBase.h"

namespace Varnok {

class DataShop;
class PackageData;
class UIPackagePopupForm;
struct ShopEndPayOrUseItemEventArgs;

/// One page layout of the pack pop-up: the texts, the offline-hours line, the countdown and the
/// reward list of the pack it shows.
class UIPackagePage {
public:
    UIPackagePage(engine::Node& root, DataShop* shop, UIPackagePopupForm& form);

    engine::Node& Root() const { return *root_; }
    void SetPackage(const PackageData* package) { package_ = package; }
    void RefreshUI();
    /// Writes the time left of the pack's window; closes the form once it has ended.
    void RefreshCountDownTime();
    /// Drops the rewards shown.
    void Close();

private:
    void SetText(engine::Node* node, const std::string& text);

    engine::Node* root_;
    engine::Node* upDesc_;
    engine::Node* middleArea_;
    engine::Node* middleDesc_;
    engine::Node* downDesc_;
    engine::Node* timeLimitObj_;
    engine::Node* dueIn_;
    engine::Node* timeLimit_;
    engine::Node* rewards_;
    engine::Node* rewardList_;
    DataShop* shop_;
    UIPackagePopupForm* form_;
    const PackageData* package_ = nullptr;
};

/// Form 124. Taking the pack grants it through the shop and then shows what was granted; the
/// argument's close callback runs once per opening, on close without a take or from the OK of
/// the tip after one.
class UIPackagePopupForm : public UIPackFormBase {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RefreshUI();
    /// The page shown for the pack, or null.
    UIPackagePage* CurrentPage() const { return current_; }
    bool Taken() const { return taken_; }

private:
    void OnTake();
    void OnTaken(const UIPackageParam& param);
    void OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs&) {}

    std::map<int, std::unique_ptr<UIPackagePage>> pages_;
    UIPackagePage* current_ = nullptr;
    bool taken_ = false;
};

}  // namespace Varnok
