#pragma once
// Classes looked up by the short names that tables give, in the game's root namespace.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Varnok {

/// A class registered for lookup by name, with what makes an instance of it.
struct RegisteredType {
    std::string fullName;
    std::type_index type;
    std::any factory;  // a std::function<std::unique_ptr<Base>()> for the base it was registered under
};

/// Full names and the registry of classes that tables name.
class TypeUtility {
public:
    static constexpr std::string_view NAMESPACE_NAME = "Varnok";

    /// "" for "", the name itself when it starts with "Varnok.", otherwise "Varnok." + name.
    static std::string GetEntitFullTypeName(std::string_view entityTypeName);

    /// Makes class T findable under the full form of `name`, as a kind of Base.
    template <class T, class Base = T>
    static void Register(std::string_view name) {
        std::function<std::unique_ptr<Base>()> factory = [] { return std::make_unique<T>(); };
        std::string fullName = GetEntitFullTypeName(name);
        Registry().insert_or_assign(fullName, RegisteredType{fullName, std::type_index(typeid(T)), factory});
    }
    /// The class registered under the full form of the name; null for "" or an unknown name.
    static const RegisteredType* GetEntityType(std::string_view entityTypeName);
    /// A new instance of the named class as a Base; null when the name is unknown or the class was
    /// registered under another base.
    template <class Base>
    static std::unique_ptr<Base> Create(std::string_view entityTypeName) {
        const RegisteredType* type = GetEntityType(entityTypeName);
        if (!type) return nullptr;
        auto* factory = std::any_cast<std::function<std::unique_ptr<Base>()>>(&type->factory);
        return factory ? (*factory)() : nullptr;
    }

private:
    static std::map<std::string, RegisteredType, std::less<>>& Registry();
};

}  // namespace Varnok
