/*
 * Builds an ad's one-line description; the doubled braces print as single ones.
 */
#include "services/AdProvider.h"

#include <fmt/format.h>

namespace Varnok {

std::string AdInfo::Describe() const {
    return fmt::format("{{format: {}, network: {}, creative: {}, revenue: {}}}", format, networkName, creativeId,
                       revenue);
}

}  // namespace Varnok
