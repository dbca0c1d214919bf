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
    Ref(T* p) { if (p) ptr_ = std::static_pointer_cast<T>(p->SharedFromThis()); }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.Weak()) {}

    T* get() const {
        T* p = ptr_.lock().get();
        return (p && !p->IsDestroyed()) ? p : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { ptr_.reset(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (auto s = std::dynamic_pointer_cast<U>(ptr_.lock())) r = Ref<U>(s.get());
        return r;
    }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
