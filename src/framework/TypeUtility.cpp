/*
 * Builds full class names under the root namespace and finds registered classes by them in one
 * shared map.
 */
#include "framework/TypeUtility.h"

#include <fmt/format.h>

namespace Varnok {

std::string TypeUtility::GetEntitFullTypeName(std::string_view entityTypeName) {
    if (entityTypeName.empty()) return {};
    // The dot is part of the test: "VarnokFish" does not match and becomes "Varnok.VarnokFish".
    std::string prefix = fmt::format("{}.", NAMESPACE_NAME);
    if (entityTypeName.starts_with(prefix)) return std::string(entityTypeName);
    return fmt::format("{0}.{1}", NAMESPACE_NAME, entityTypeName);
}

const RegisteredType* TypeUtility::GetEntityType(std::string_view entityTypeName) {
    if (entityTypeName.empty()) return nullptr;
    auto it = Registry().find(GetEntitFullTypeName(entityTypeName));
    return it == Registry().end() ? nullptr : &it->second;
}

std::map<std::string, RegisteredType, std::less<>>& TypeUtility::Registry() {
    // Built on the first call, so registering during static initialisation works.
    static std::map<std::string, RegisteredType, std::less<>> registry;
    return registry;
}

}  // namespace Varnok
