// Ref<T>: a weak reference to an object, transform or component that reads as null once
// its target is destroyed. Copying a Ref while a template is cloned follows it into the copy.
// Dereferencing a null Ref is an authoring fault and stops the program with the field's name.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/fatal.h"
#include "platform/core/object.h"

namespace engine {

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : nullptr) {}
    Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()), name_(other.name()) {}

    Ref(const Ref& other) : handle_(Remapped(other.handle_)), name_(other.name_) {}
    Ref& operator=(const Ref& other) {
        handle_ = Remapped(other.handle_);
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    // Names the field for the message shown when it is dereferenced while null.
    Ref& Named(const char* fieldName) {
        name_ = fieldName;
        return *this;
    }

    T* get() const {
        return handle_ && handle_->target ? static_cast<T*>(handle_->target) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { handle_.reset(); }

    const std::shared_ptr<Handle>& handle() const { return handle_; }
    const char* name() const { return name_; }

  private:
    static std::shared_ptr<Handle> Remapped(const std::shared_ptr<Handle>& h) {
        if (auto* ctx = CloneContext::Active()) {
            if (auto mapped = ctx->Lookup(h.get())) return mapped;
        }
        return h;
    }
    T& Deref() const {
        T* p = get();
        if (!p) Fatal("null Ref dereferenced; is it set in the scene?", name_ ? name_ : "unnamed");
        return *p;
    }

    std::shared_ptr<Handle> handle_;
    const char* name_ = nullptr;
};

}  // namespace engine
