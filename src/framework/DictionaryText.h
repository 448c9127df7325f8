#pragma once
// A label whose text is a dictionary key, redrawn whenever the language changes.

#include <string>

#include "engine/services/Events.h"
#include "engine/world/Component.h"

namespace Varnok {

struct LanguageChangeEventArgs;

/// Sets the text of the label on its node from the localisation dictionary; a key without an entry
/// shows as the key itself. It follows the language while enabled.
class DictionaryText : public engine::Component {
public:
    /// The dictionary key, set in the scene or layout.
    std::string key;

    /// Sets the key and shows its text at once.
    void SetKey(std::string newKey);
    /// Reads the key's text into the label again.
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChange(engine::EventSender sender, LanguageChangeEventArgs& args);

    engine::EventService* subscribedOn_ = nullptr;
};

}  // namespace Varnok
