#pragma once
// Finding a screen's or cell's widgets by the exact name of their node.

#include <memory>
#include <string_view>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace Varnok {

/// Sits on the root of every screen and cell layout: its own node and every descendant by name,
/// inactive ones included, the first of equal names in layout order winning. The index is built
/// once when the component wakes, so later renames or added nodes are not seen.
class UIBehavior : public engine::ui::NameIndex {
public:
    engine::Node* FindTransForm(std::string_view name) const { return Find(name); }
    engine::Node* FindNode(std::string_view name) const { return Find(name); }
    engine::ui::RectTransform* FindRectTransForm(std::string_view name) const {
        return Find<engine::ui::RectTransform>(name);
    }
    engine::ui::Image* FindImage(std::string_view name) const { return Find<engine::ui::Image>(name); }
    /// Pictures that are not from an atlas are images too.
    engine::ui::Image* FindRawImage(std::string_view name) const { return Find<engine::ui::Image>(name); }
    engine::ui::Text* FindText(std::string_view name) const { return Find<engine::ui::Text>(name); }
    /// Plain and rich labels are one widget.
    engine::ui::Text* FindUIText(std::string_view name) const { return Find<engine::ui::Text>(name); }
    engine::ui::Button* FindButton(std::string_view name) const { return Find<engine::ui::Button>(name); }
    engine::ui::Toggle* FindToggle(std::string_view name) const { return Find<engine::ui::Toggle>(name); }
    engine::ui::Slider* FindSlider(std::string_view name) const { return Find<engine::ui::Slider>(name); }
    engine::ui::ScrollView* FindScrollRect(std::string_view name) const { return Find<engine::ui::ScrollView>(name); }
    engine::ui::TextInput* FindInputField(std::string_view name) const { return Find<engine::ui::TextInput>(name); }
    engine::SkeletonRenderer* FindSkeleton(std::string_view name) const { return Find<engine::SkeletonRenderer>(name); }
    /// Skeletons in the interface are drawn by the same renderer as those of the scene.
    engine::SkeletonRenderer* FindUISkeleton(std::string_view name) const {
        return Find<engine::SkeletonRenderer>(name);
    }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIBehavior>(); }
};

}  // namespace Varnok
