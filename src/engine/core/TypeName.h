#pragma once
// Readable class names for log messages.

#include <string>
#include <typeinfo>

namespace engine {

/// The source-level name of a type, such as "Varnok::ProcedureLaunch".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
