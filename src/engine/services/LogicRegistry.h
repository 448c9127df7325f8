#pragma once
// Logic classes of forms and entities, found by the name a layout or a show call gives.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/world/Node.h"

namespace engine {

/// The classes derived from Base that can be made by name. A class registers itself in one line
/// beside its definition:
///   static const bool kRegistered = engine::LogicRegistry<engine::FormLogic>::Register<UIShopForm>("UIShopForm");
template <class Base>
class LogicRegistry {
public:
    // A node adds its components itself, so a class is made by adding it to its node.
    using Factory = std::function<Base&(Node&)>;

    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T>);
        Classes().insert_or_assign(std::move(name), [](Node& node) -> Base& { return node.Add<T>(); });
        return true;
    }
    static bool Has(std::string_view name) { return Classes().find(name) != Classes().end(); }
    /// Adds a new instance to `node`; null for a name nobody registered.
    static Base* AddTo(std::string_view name, Node& node) {
        auto it = Classes().find(name);
        return it == Classes().end() ? nullptr : &it->second(node);
    }

private:
    static std::map<std::string, Factory, std::less<>>& Classes() {
        static std::map<std::string, Factory, std::less<>> classes;
        return classes;
    }
};

}  // namespace engine
