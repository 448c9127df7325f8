#pragma once
// The host kinds of the tutorial: one per screen that carries steps, each with that screen's steps.

#include <string>
#include <string_view>
#include <vector>

#include "framework/forms/UIGuideMainForm.h"
#include "guide/UIGuideBase.h"

namespace Varnok {

class LevelControl;

/// The main screen's steps (the Guide table's "UIGuideMainForm"): the level objects, the feature
/// buttons and the mission shortcut, whose widgets the shortcut leaves here.
class UIGuideMainScreen : public UIGuideBase, public UIGuideMainForm {
public:
    std::string_view ClassName() const override { return "UIGuideMainForm"; }

    void Execute1();
    void Execute3();
    void Execute4();
    void Execute7();
    void Execute8();
    void Execute9();
    void Execute11();
    void Execute12();
    void Execute13();
    void Execute15();
    void Execute16();
    void Execute17();
    void Execute21();
    void Execute22();
    void Execute23();
    void Execute25();
    void Execute26();
    void Execute29();
    void Execute31();
    void Execute34();
    void Execute35();
    void Execute38();
    void Execute39();
    void Execute40();
    void Execute41();
    void Execute43();
    void Execute44();
    void Execute45();
    void Execute47();
    void Execute49();
    void Execute50();
    void Execute51();
    void Execute52();
    void Execute54();
    void Execute55();

protected:
    bool Dispatch(int funcId, bool run) override;

private:
    LevelControl* Level() const;
    /// The first shown entity of a vehicle, or null.
    engine::Node* Car(int vehicleId) const;
    /// Whether that car is asleep, waiting for a tap to wake it.
    static bool Asleep(const engine::Node* car);
    /// Points at a widget or scene object of the main screen, over nothing but the main screen.
    void PointAt(engine::Node* target);
    engine::Node* Machine(int machineId) const;
    engine::Node* BuildPoint(int machineId) const;
    engine::Node* ShortcutWidget(std::string_view name) const;
    /// The world position of a cell of the stage's map, where the sea tiles lie, when the level has one.
    bool SeaCell(int x, int y, engine::Vec2& world) const;
    /// Makes a feature button active and points at it.
    void PointAtButton(std::string_view name, bool makeActive);
    /// A tip on the object, or the next step at once without one.
    void TipOr(engine::Node* target);
    void CameraJump(engine::Vec2 to) const;
    void CameraGlide(engine::Vec2 to, bool stopInertia) const;
};

/// The machine panel's steps.
class UIGuideMachineForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideMachineForm"; }
    void Execute10();
    void Execute30();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The manager list's step.
class UIGuideManagerForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideManagerForm"; }
    void Execute32();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The build panel's steps.
class UIGuideCarInfoForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideCarInfoForm"; }
    void Execute5();
    void Execute6();
    void Execute14();

protected:
    bool Dispatch(int funcId, bool run) override;

private:
    /// The buy button of the row of `itemId` in the tab at `tabIndex`, in sections of `kind`.
    engine::Node* RowButton(std::size_t tabIndex, std::string_view kind, int itemId, std::string_view type,
                            int contentId) const;
};

/// The manager detail's step.
class UIGuideManagerInfoForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideManagerInfoForm"; }
    void Execute33();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The product-order screen's steps.
class UIGuideProductOrderForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideProductOrderForm"; }
    void Execute18();
    void Execute19();
    void Execute20();
    void Execute24();
    void Execute42();

protected:
    bool Dispatch(int funcId, bool run) override;

private:
    /// Points at the named button of the named part when that part is shown; else skips.
    void PointInto(std::string_view part, std::string_view button, std::function<void()> callback = {});
};

/// The mission list's steps.
class UIGuideMissionForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideMissionForm"; }
    void Execute27();
    void Execute28();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The ad-booster pop-up's step.
class UIGuideAdBoosterPopupForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideAdBoosterPopupForm"; }
    void Execute48();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The fish-farm screen's steps.
class UIGuideFishFarmForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideFishFarmForm"; }
    void Execute2();
    void Execute36();
    void Execute37();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The stage list's step.
class UIGuideStageForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideStageForm"; }
    void Execute46();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// The piggy bank's step.
class UIGuidePiggyBankForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuidePiggyBankForm"; }
    void Execute53();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// Steps of screens that may carry them; no screen of the game does.
class UIGuideBoosterForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideBoosterForm"; }
    void Execute22();
    void Execute23();

protected:
    bool Dispatch(int funcId, bool run) override;
};

class UIGuideEquipDetailForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideEquipDetailForm"; }
    void Execute11();
    void Execute14();

protected:
    bool Dispatch(int funcId, bool run) override;
};

class UIGuideLevelUpForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideLevelUpForm"; }
    void Execute8();

protected:
    bool Dispatch(int funcId, bool run) override;
};

class UIGuideMapForm : public UIGuideBase {
public:
    std::string_view ClassName() const override { return "UIGuideMapForm"; }
    void Execute28();

protected:
    bool Dispatch(int funcId, bool run) override;
};

/// Puts the tutorial in the game: hosts on their screens, the guiding state where the scene and
/// the player module read it, and a fresh start of the shared state.
struct GuideSystem {
    static void Install(DataPlayer* player);
    /// The host kind and its lists for a screen's form name; null for a screen that hosts nothing.
    static UIGuideBase* AttachHost(engine::Node& root, std::string_view formName);
    /// The form names of the screens that host steps.
    static std::vector<std::string> HostForms();
};

}  // namespace Varnok
