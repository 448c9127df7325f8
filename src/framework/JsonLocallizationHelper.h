#pragma once
// Reads dictionary data into the localisation service.

#include <string_view>

#include "engine/services/Localization.h"

namespace Varnok {

/// The parser the localisation service uses for dictionary assets: a JSON array of
/// {"language": name, "dic": {key: text}} records, of which only the current language's are added.
class JsonLocallizationHelper {
public:
    /// True when the data parsed and every pair of the current language was added; a refused pair stops
    /// the parse with a warning, keeping the pairs before it.
    static bool ParseData(engine::Dictionary& localizationManager, std::string_view dictionaryString,
                          const void* userData = nullptr);
};

}  // namespace Varnok
