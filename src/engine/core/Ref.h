#pragma once
// Weak references to owned objects: anything that may outlive a node or component holds a Ref.

#include <memory>

namespace engine {

/// Base of every object that others may point at weakly. Its handle goes null when it dies. The
/// handle is made when it is first asked for, so that the many objects nobody points at (a frame's
/// tweens, track entries, components) cost no allocation for it.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, each object keeps its own handle
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() {
        if (handle_) *handle_ = nullptr;
    }

    const std::shared_ptr<Trackable*>& Handle() const {
        if (!handle_) handle_ = std::make_shared<Trackable*>(const_cast<Trackable*>(this));
        return handle_;
    }

private:
    mutable std::shared_ptr<Trackable*> handle_;
};

/// A weak pointer that turns null when its target is destroyed; it never owns.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->Handle() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : handle_(other.handle_) {
        static_assert(std::is_base_of_v<T, U>);
    }

    T* Get() const { return handle_ && *handle_ ? static_cast<T*>(*handle_) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { handle_.reset(); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Trackable*> handle_;
};

}  // namespace engine
