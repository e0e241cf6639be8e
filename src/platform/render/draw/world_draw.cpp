// The world part of the scene drawing: sprites as quads in their object's xy plane, flat
// meshes as their top face clipped at the camera's near plane.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

namespace {

struct Item {
    const Renderer* renderer = nullptr;
    bool mesh = false;
    float depth = 0;  // farther is drawn first
    std::size_t seq = 0;
};

Color TintOf(const Renderer& r, Color own) {
    return r.sharedMaterial() ? Multiply(own, r.sharedMaterial()->color) : own;
}

Corner Project(const Camera& cam, Vec3 world, Vec2 uv) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {{s.x, s.y}, s.z, uv};
}

// The sprite's rect in its object's own plane, carried through the object's position,
// rotation and scale (a car leaning into a lane change leans on screen too).
void DrawSprite(const Camera& cam, const SpriteRenderer& r, DrawList& out) {
    const Transform& t = r.transform();
    const Vec2 size = r.sprite->size / SpritePixelsPerUnit;
    // The pivot sits at the object's position; a flipped sprite turns about it.
    const Vec2 pivot = r.flipX ? Vec2{1 - r.sprite->pivot.x, r.sprite->pivot.y} : r.sprite->pivot;
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(vTop, vBottom);
    for (int copy = -r.copiesLeft; copy <= r.copiesRight; ++copy) {
        const float dx = static_cast<float>(copy) * size.x;
        const std::array<Corner, 4> c{
            Project(cam, t.TransformPoint({x0 + dx, y0, 0}), {u0, vBottom}),
            Project(cam, t.TransformPoint({x1 + dx, y0, 0}), {u1, vBottom}),
            Project(cam, t.TransformPoint({x1 + dx, y1, 0}), {u1, vTop}),
            Project(cam, t.TransformPoint({x0 + dx, y1, 0}), {u0, vTop}),
        };
        const bool behind = std::any_of(c.begin(), c.end(), [&cam](const Corner& k) {
            return k.w < cam.nearClipPlane;  // reaching behind the camera: not seen
        });
        if (!behind) out.Quad(c, r.sprite->texture(), TintOf(r, r.color));
    }
}

struct ViewPoint {
    Vec3 view;
    Vec2 uv;
};

// Keeps the part of a convex polygon in front of the near plane.
std::vector<ViewPoint> ClipNear(const std::vector<ViewPoint>& in, float nearZ) {
    std::vector<ViewPoint> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const ViewPoint& a = in[i];
        const ViewPoint& b = in[(i + 1) % in.size()];
        const bool aIn = a.view.z >= nearZ, bIn = b.view.z >= nearZ;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            const float t = (nearZ - a.view.z) / (b.view.z - a.view.z);
            out.push_back({Vec3::Lerp(a.view, b.view, t), Vec2::Lerp(a.uv, b.uv, t)});
        }
    }
    return out;
}

void DrawMesh(const Camera& cam, const MeshRenderer& r, const SceneDrawAssets& assets,
              DrawList& out) {
    const Aabb box = r.bounds();
    const Material* m = r.sharedMaterial().get();
    const Vec2 scale = m ? m->mainTextureScale : Vec2{1, 1};
    const Vec2 offset = m ? m->mainTextureOffset : Vec2{0, 0};
    // Texture v runs along the depth; pixmap rows grow downwards, hence the minus.
    auto uv = [&](float fx, float fz) {
        return Vec2{fx * scale.x + offset.x, -(fz * scale.y + offset.y)};
    };
    const float y = box.max.y;
    std::vector<ViewPoint> quad{
        {cam.WorldToView({box.min.x, y, box.min.z}), uv(0, 0)},
        {cam.WorldToView({box.max.x, y, box.min.z}), uv(1, 0)},
        {cam.WorldToView({box.max.x, y, box.max.z}), uv(1, 1)},
        {cam.WorldToView({box.min.x, y, box.max.z}), uv(0, 1)},
    };
    const std::vector<ViewPoint> seen = ClipNear(quad, cam.nearClipPlane);
    std::vector<Corner> corners;
    for (const ViewPoint& p : seen)
        corners.push_back(Project(cam, cam.ViewToWorld(p.view), p.uv));
    std::shared_ptr<const Texture> texture;
    if (m && !m->texture.empty() && assets.materialTexture)
        texture = assets.materialTexture(m->texture);
    out.Polygon(corners, texture, m ? m->color : Color::White(), texture != nullptr);
}

float FarthestDepth(const Camera& cam, const Aabb& b) {
    float depth = 0;
    for (const float x : {b.min.x, b.max.x})
        for (const float y : {b.min.y, b.max.y})
            for (const float z : {b.min.z, b.max.z})
                depth = std::max(depth, cam.WorldToView({x, y, z}).z);
    return depth;
}

}  // namespace

void DrawWorld(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    out.clearColor = cam->backgroundColor;
    std::vector<Item> items;
    for (const SpriteRenderer* r : engine.FindObjectsOfType<SpriteRenderer>())
        if (r->visible && r->sprite)
            items.push_back({r, false, cam->WorldToView(r->bounds().center()).z, items.size()});
    // A ground surface goes behind everything standing on it: it sorts by its far end.
    for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>())
        if (r->visible) items.push_back({r, true, FarthestDepth(*cam, r->bounds()), items.size()});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    for (const Item& item : items) {
        if (item.mesh)
            DrawMesh(*cam, static_cast<const MeshRenderer&>(*item.renderer), assets, out);
        else
            DrawSprite(*cam, static_cast<const SpriteRenderer&>(*item.renderer), out);
    }
}

}  // namespace engine
