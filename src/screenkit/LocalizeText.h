#pragma once
// A text widget that fills itself from the localised texts each time it is shown.

#include <string>

#include "engine/world/Component.h"

namespace engine::ui {
class Text;
}

namespace Varnok {

/// Shows the text of `dictionaryKey` in the current language, with its font, whenever its node
/// becomes active; the text widget is the one on the same node.
class LocalizeText : public engine::Component {
public:
    std::string dictionaryKey;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<LocalizeText>(*this); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::ui::Text* text_ = nullptr;
};

}  // namespace Varnok
