/*
 * Gives a renderer its own copy of a shared material on first access, and works out a mesh's world
 * box from its transform.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"

namespace engine {

Material& Renderer::material() {
    if (!ownsInstance_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        material_->name += " (Instance)";
        ownsInstance_ = true;
    }
    return *material_;
}

Aabb MeshRenderer::bounds() const {
    const Transform& t = transform();
    const Vec3 s = Vec3::Scale(size, t.lossyScale());
    // A mirrored object has a negative scale; extents must stay positive.
    return Aabb::FromCenterSize(t.position(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace engine
