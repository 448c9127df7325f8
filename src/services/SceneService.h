#pragma once
// One live instance per service class, claimed when the object is made.

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Varnok {

/// Base of a service that lives as one object for the whole run and is reached through its class's
/// static `instance`. The instance goes empty when its object is destroyed, so a later game of the
/// same process can make its own.
template <class T>
class SceneService : public engine::Trackable {
public:
    static inline engine::Ref<T> instance;

    /// Makes the live object; while another one lives, the new object destroys itself and null is
    /// returned, so the first keeps serving.
    template <class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        std::unique_ptr<T> object(new T(std::forward<Args>(args)...));
        if (instance) {
            engine::Log::Info("A second {} destroys itself; the first one keeps serving.", engine::TypeName<T>());
            return nullptr;
        }
        instance = object.get();
        return object;
    }

protected:
    SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;
};

}  // namespace Varnok
