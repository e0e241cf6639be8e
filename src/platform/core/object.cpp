/*
 * Gives each object a handle with a fresh id and clears the handle's target when the object dies.
 * During a clone, Reserve fills the active context's map and the copy constructor then looks its
 * handle up there.
 */
#include "platform/core/object.h"

#include <atomic>

namespace engine {

namespace {
// Starts at 1, so the default id 0 of a bare Handle is not handed out.
std::atomic<std::uint64_t> g_nextId{1};
thread_local CloneContext* g_cloneContext = nullptr;
}  // namespace

std::shared_ptr<Handle> NewHandle() {
    auto h = std::make_shared<Handle>();
    h->id = g_nextId.fetch_add(1, std::memory_order_relaxed);
    return h;
}

// Contexts nest per thread, so they must be destroyed in reverse order of creation.
CloneContext::CloneContext() : previous_(g_cloneContext) {
    g_cloneContext = this;
}
CloneContext::~CloneContext() {
    g_cloneContext = previous_;
}
CloneContext* CloneContext::Active() {
    return g_cloneContext;
}

std::shared_ptr<Handle> CloneContext::Reserve(const Object& original) {
    auto& slot = map_[original.handle().get()];
    if (!slot) slot = NewHandle();
    return slot;
}

std::shared_ptr<Handle> CloneContext::Lookup(const Handle* original) const {
    const auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

Object::Object() : handle_(NewHandle()) {
    handle_->target = this;
}

Object::Object(std::shared_ptr<Handle> reserved)
    : handle_(reserved ? std::move(reserved) : NewHandle()) {
    handle_->target = this;
}

Object::Object(const Object& other) {
    if (auto* ctx = CloneContext::Active()) handle_ = ctx->Lookup(other.handle_.get());
    if (!handle_) handle_ = NewHandle();
    handle_->target = this;
}

Object::~Object() {
    handle_->target = nullptr;
}

}  // namespace engine
