#include "framework/JsonLocallizationHelper.h"

#include <string>

namespace Varnok {

bool JsonLocallizationHelper::ParseData(engine::Dictionary& localizationManager, std::string_view dictionaryString,
                                        const void* /*userData*/) {
    // The dictionary logs the warning itself; the error text is only for callers that show it.
    std::string error;
    return localizationManager.ParseData(dictionaryString, error);
}

}  // namespace Varnok
