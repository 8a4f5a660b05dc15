#pragma once
// Intrusive reference counting for engine objects. An object is born with a
// count of zero and is owned by the Ptr values that point at it; the last Ptr
// to let go deletes it. Parents hold their children and lists hold their
// elements through Ptr, so game code never retains or releases by hand.

#include <cstddef>
#include <utility>

namespace engine {

class RefCounted {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() const noexcept { ++count_; }
    void release() const noexcept {
        if (--count_ == 0) {
            delete this;
        }
    }
    int referenceCount() const noexcept { return count_; }

  private:
    mutable int count_ = 0;
};

template <class T> class Ptr {
  public:
    Ptr() noexcept = default;
    Ptr(std::nullptr_t) noexcept {}
    Ptr(T* raw) noexcept : raw_(raw) { acquire(); }
    Ptr(const Ptr& other) noexcept : raw_(other.raw_) { acquire(); }
    Ptr(Ptr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
    template <class U> Ptr(const Ptr<U>& other) noexcept : raw_(other.get()) { acquire(); }
    ~Ptr() { drop(); }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(raw_, other.raw_);
        return *this;
    }

    T* get() const noexcept { return raw_; }
    T* operator->() const noexcept { return raw_; }
    T& operator*() const noexcept { return *raw_; }
    explicit operator bool() const noexcept { return raw_ != nullptr; }
    operator T*() const noexcept { return raw_; }

    void reset() noexcept { Ptr().swap(*this); }
    void swap(Ptr& other) noexcept { std::swap(raw_, other.raw_); }

  private:
    void acquire() noexcept {
        if (raw_) {
            raw_->retain();
        }
    }
    void drop() noexcept {
        if (raw_) {
            raw_->release();
        }
    }
    T* raw_ = nullptr;
};

// Creates an object already owned by the returned pointer.
template <class T, class... Args> Ptr<T> makeRef(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// Down-cast that keeps the ownership: null when the object is of another kind.
template <class T, class U> Ptr<T> dynamicPtrCast(const Ptr<U>& from) {
    return Ptr<T>(dynamic_cast<T*>(from.get()));
}

} // namespace engine
