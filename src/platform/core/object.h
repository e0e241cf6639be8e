// Identity of everything a Ref can point at: objects, transforms and components.
// Each carries a shared handle that outlives it and reads as null once it is gone;
// ids are never reused, across scenes and engine instances. No ownership lives here.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Object;

struct Handle {
    Object* target = nullptr;
    std::uint64_t id = 0;
};

// While a template is cloned, maps the handles of the template tree to those of the copy,
// so that copied Refs pointing inside the tree follow to the copy.
class CloneContext {
  public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Reserves the copy's handle for a template member.
    std::shared_ptr<Handle> Reserve(const Object& original);
    // The copy's handle for a template handle, or null if it lies outside the tree.
    std::shared_ptr<Handle> Lookup(const Handle* original) const;
    static CloneContext* Active();

  private:
    std::unordered_map<const Handle*, std::shared_ptr<Handle>> map_;
    CloneContext* previous_;
};

class Object {
  public:
    Object();
    // A copy is a new object: it gets its own identity (the one reserved for it while cloning).
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

  protected:
    // Takes an identity reserved ahead (while cloning); a fresh one when null.
    explicit Object(std::shared_ptr<Handle> reserved);

  public:
    std::uint64_t GetInstanceID() const { return handle_->id; }
    const std::shared_ptr<Handle>& handle() const { return handle_; }

  private:
    std::shared_ptr<Handle> handle_;
};

std::shared_ptr<Handle> NewHandle();

}  // namespace engine
