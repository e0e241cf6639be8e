#include "platform/render/sprite_renderer.h"

#include "platform/core/game_object.h"

namespace engine {

Aabb SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (!sprite) return Aabb::FromCenterSize(t.position(), {});
    const Vec3 scale = t.lossyScale();
    const Vec2 size = sprite->size / SpritePixelsPerUnit;
    const Vec2 world{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
    // The pivot sits at the object's position; the box spreads from it by the pivot's share.
    const Vec2 pivot = flipX ? Vec2{1 - sprite->pivot.x, sprite->pivot.y} : sprite->pivot;
    const Vec3 centre =
        t.position() + Vec3{(0.5f - pivot.x) * world.x, (0.5f - pivot.y) * world.y, 0};
    return Aabb::FromCenterSize(centre, {world.x, world.y, 0});
}

}  // namespace engine
