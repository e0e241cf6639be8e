// Event<Args...>: handlers bound to an owner object, called in registration order.
// A destroyed owner is never called and is dropped; adding or removing during a call is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace engine {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy (a cloned component's event) starts with no handlers: handlers capture their
    // owner, which the copy does not have. Clones bind their own in Awake.
    Event(const Event&) {}
    Event& operator=(const Event&) {
        entries_.clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Binds a handler to its owner; returns an id for Remove.
    std::uint64_t Add(const Object& owner, Handler handler) {
        auto e = std::make_shared<Entry>();
        e->id = ++lastId_;
        e->owner = owner.handle();
        e->fn = std::move(handler);
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }
    template <typename T>
    std::uint64_t Add(T& owner, void (T::*method)(Args...)) {
        T* self = &owner;
        return Add(static_cast<const Object&>(owner),
                   [self, method](Args... args) { (self->*method)(args...); });
    }
    void Remove(std::uint64_t id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        Prune();
    }
    // Removes every handler that this owner added.
    void Remove(const Object& owner) {
        for (auto& e : entries_)
            if (e->owner.get() == owner.handle().get()) e->removed = true;
        Prune();
    }
    bool HasHandlers() const {
        for (const auto& e : entries_)
            if (e->Live()) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            n += e->Live() ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        // Iterate over a copy: handlers may add or remove handlers while we call.
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->Live()) e->fn(args...);
        Prune();
    }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<Handle> owner;
        Handler fn;
        bool removed = false;
        bool Live() const { return !removed && owner && owner->target; }
    };
    void Prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
