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
    explicit Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.raw()) {}

    // The target, or nullptr once it is destroyed (or marked for destruction and flushed).
    // Everything runs on the main thread, so a target whose owners are still there cannot go
    // between the test and the use: reading the count spares the two atomic updates of lock().
    T* get() const {
        if (!raw_ || ptr_.expired() || raw_->isDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    // The target's address, whether or not it still exists (only for conversions).
    T* raw() const { return raw_; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace engine
