#pragma once
// Weak handle to a scene object or component. Reads as empty once its target is destroyed,
// so game code can keep it across frames without dangling.
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    // The target, or nullptr once it is destroyed (or marked for destruction and flushed).
    T* get() const {
        auto p = ptr_.lock();
        if (!p || p->isDestroyed()) return nullptr;
        return p.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
