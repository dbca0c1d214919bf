#pragma once
#include <memory>

namespace engine {

// Weak handle to a scene object or component. Reads as empty once its target is destroyed,
// so "is the instance still there?" checks work as plain boolean tests.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (!p) return;
        ptr_ = p->weak_from_this();
        raw_ = p;
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), raw_(o.raw_) {}

    // The pointer is read only while the target lives: what locking answers, without the two
    // atomic writes of a lock on every read of every handle.
    T* get() const {
        if (ptr_.expired()) return nullptr;
        return raw_->IsDestroyed() ? nullptr : raw_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    template <class U>
    friend class Ref;
    // Only whether the target lives is read from it, so it needs no type of its own (and is
    // made without a strong reference).
    std::weak_ptr<const void> ptr_;
    T* raw_ = nullptr;  // the target, read only while ptr_ has not expired
};

}  // namespace engine
