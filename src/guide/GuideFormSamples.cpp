// Steps as the tutorial runs them, for the driver's tour of the tutorial's screens.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/GuideData.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/NameIndex.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "guide/GuideArguments.h"
#include "player/PlayerServices.h"
#include "scene/LevelControl.h"
#include "screenkit/FormSamples.h"

namespace Varnok {

namespace {

/// A step row kept for the whole run, as the tutorial's table would hold it.
const GuideData* SampleStep(int id, int funcId, std::string des, int item = 0, std::string itemType = {},
                            std::vector<int> parameters = {}, int desY = 0) {
    // Rows and steps live in static vectors of unique_ptr, so the pointer returned stays valid
    // while later calls make the vectors grow.
    static std::vector<std::unique_ptr<DRGuide>> rows;
    static std::vector<std::unique_ptr<GuideData>> steps;
    auto row = std::make_unique<DRGuide>();
    row->Id = id;
    row->Group = 101;
    row->FuncId = funcId;
    row->GuideDes = std::move(des);
    row->Item = item;
    row->ItemType = std::move(itemType);
    row->TypeParameter = std::move(parameters);
    row->GuideDesPositionY = desY;
    row->RectWidth = 200;
    row->RectHeight = 200;
    row->Skip = 1;
    steps.push_back(std::make_unique<GuideData>(*row));
    // The row is kept as long as the step built from it; moving the unique_ptr leaves the row at
    // the same address.
    rows.push_back(std::move(row));
    return steps.back().get();
}

/// A widget of the main screen, for a step that points at one.
engine::Node* MainWidget(const char* name) {
    // Each stage may be absent: no form manager, main screen not open, no name index. The step
    // then gets a null target, which UIGuideParam allows.
    engine::FormManager* ui = GameEntry::UI();
    GuiForm* main = ui ? UIExtension::GetUIForm(*ui, EnumUIForm::UIMainForm) : nullptr;
    const auto* index = main ? main->GetNode().Get<engine::ui::NameIndex>() : nullptr;
    return index ? index->Find(name) : nullptr;
}

std::any PointerStep(LevelControl*) {
    // Made on the first call only, so running the sample again reuses the row and SampleStep's
    // vectors do not grow. The argument and its target are made anew each time.
    static const GuideData* step = SampleStep(9001, 4, "UIGuideForm_sample_des", 0, {}, {}, -180);
    auto* param = UIGuideParam::Create();
    param->GuideData = step;
    param->Target = MainWidget("build_btn");
    return std::any(param);
}

std::any HintStep(LevelControl*) {
    static const GuideData* step = SampleStep(9002, 17, "UIGuideHintForm_sample_des", 0, {}, {}, 160);
    auto* param = UIGuideParam::Create();
    param->GuideData = step;
    param->Target = MainWidget("order_btn");
    return std::any(param);
}

std::any TipStep(LevelControl* level) {
    static const GuideData* step =
        SampleStep(9003, 23, "UIGuideTipsForm_sample_des", 1017, "UIItemGuideTransportPlane", {1}, 220);
    auto* param = UIGuideTipsParam::Create();
    param->GuideData = step;
    // Without a level, or with no such entity in it, the tip goes out with no target set.
    if (level && level->wurenjiEntities.Get()) param->Target = &level->wurenjiEntities.Get()->GetNode();
    return std::any(param);
}

std::any DialogueStep(LevelControl*) {
    // The first dialogue the table holds.
    const auto* dialogues = PlayerServices::Module<DataDialogue>();
    int dialogId = 1;
    if (dialogues)
        for (int line : dialogues->GetAllData())
            if (const DialogueData* data = dialogues->GetDialogueData(line)) {
                dialogId = data->IDialogIdd();
                break;
            }
    return std::any(UIDialogueParam::Create(dialogId, 0, std::string(), std::function<void()>()));
}

// The set runs from 1 to 5, as the registrations below pass it, and becomes an index: 3 gives
// steps[2], row 9013 with type parameter 3. All five rows are made on the first call, whichever
// set it asks for.
std::any ChartStep(int set) {
    static const GuideData* steps[] = {
        SampleStep(9011, 19, "", 0, {}, {1}), SampleStep(9012, 34, "", 0, {}, {2}),
        SampleStep(9013, 37, "", 0, {}, {3}), SampleStep(9014, 40, "", 0, {}, {4}),
        SampleStep(9015, 53, "", 0, {}, {5}),
    };
    auto* param = UIGuideParam::Create();
    param->GuideData = steps[set - 1];
    return std::any(param);
}

// The array exists for its initialisers, which run the Register calls without anyone calling into
// this code. Only functions are handed over, so widgets and level objects are looked up when a
// sample is run. The lambdas fix the chart number, which the LevelControl signature has no room
// for.
const bool kGuideFormSamplesSamples[] = {
    FormSamples::Register(int(EnumUIForm::UIGuideForm), PointerStep, 1.0f),
    FormSamples::Register(int(EnumUIForm::UIGuideHintForm), HintStep),
    FormSamples::Register(int(EnumUIForm::UIGuideTipsForm), TipStep, 1.0f),
    FormSamples::Register(int(EnumUIForm::UIDialogueForm), DialogueStep, 1.0f),
    FormSamples::Register(int(EnumUIForm::UIGuideFlowChart1Form), [](LevelControl*) { return ChartStep(1); }),
    FormSamples::Register(int(EnumUIForm::UIGuideFlowChart2Form), [](LevelControl*) { return ChartStep(2); }),
    FormSamples::Register(int(EnumUIForm::UIGuideFlowChart3Form), [](LevelControl*) { return ChartStep(3); }),
    FormSamples::Register(int(EnumUIForm::UIGuideFlowChart4Form), [](LevelControl*) { return ChartStep(4); }),
    FormSamples::Register(int(EnumUIForm::UIGuideFlowChart5Form), [](LevelControl*) { return ChartStep(5); }),
};

}  // namespace

}  // namespace Varnok
