#pragma once
// The special delivery (form 135): the delivery level with its bar and level-up reward, and one
// draw button per slot with its price or the time to local midnight; and the odds (form 136).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "engine/world/Component.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Varnok {

class DataSpecialDelivery;
class RedPointData;
class UIRedPoint;
struct ActivitySpeciallDeliveryRefreshEventArgs;

/// One slot's draw button: its price by kind, or the countdown once drawn today.
class SpecialDeliveryButton : public engine::Component {
public:
    /// "{0}h {1}m {2}s" of whole hours, minutes and seconds.
    static std::string CountDownText(std::int64_t seconds);

    void OnOpen(DataSpecialDelivery& dataSpecialDelivery, int index);
    void RefreshUI();
    void RefreshCountDownTime();
    void OnClose();
    void OnClick();

    int Index() const { return index_; }
    bool IsInCd() const { return isInCd_; }
    UIRedPoint* Badge() const { return redPoint_; }

private:
    void FirstOpen();
    void HideGroups();
    engine::Node* Part(const char* name) const;
    void SetPartText(const char* name, const std::string& text);

    DataSpecialDelivery* data_ = nullptr;
    int index_ = -1;
    bool isInCd_ = false;
    std::int64_t cdEnd_ = 0;  // the next local midnight, Unix seconds
    bool initialised_ = false;
    engine::ui::Button* btn_ = nullptr;
    UIRedPoint* redPoint_ = nullptr;
    engine::Ref<RedPointData> bound_;
    engine::ui::Signal<>::Id click_ = 0;
};

class UISpecialDeliveryForm : public ScreenForm {
public:
    static constexpr float kFadeInSeconds = 1.0f, kFadeOutSeconds = 0.5f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    const std::vector<SpecialDeliveryButton*>& Buttons() const { return buttons_; }
    void Redraw();

private:
    void OnRefresh(engine::EventSender, ActivitySpeciallDeliveryRefreshEventArgs& e);

    std::vector<SpecialDeliveryButton*> buttons_;
    float timer_ = 0;
};

/// One row of the odds: the reward's icon, its name and amount, and its chance.
class SpecialDeliveryRewardItem : public engine::Component {
public:
    void SetData(const std::string& atlas, const std::string& icon, const std::string& rewardInfoStr,
                 const std::string& rateInfoStr);
    /// Changes the row's visibility only when it differs.
    void SetVisible(bool visible);
};

/// The odds of any delivery level's pool, paged with the arrows.
class UISpecialDeliveryRateInfoForm : public ScreenForm {
public:
    /// A weight out of 10000 as a percentage with two decimals ("25.00%").
    static std::string RateText(int weight);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    int LevelShown() const { return level_; }
    void Redraw();
    void Page(int step);

private:
    int level_ = 1;
    std::unique_ptr<engine::Node> rowTemplate_;
    std::vector<SpecialDeliveryRewardItem*> rows_;
};

}  // namespace Varnok
