#include "platform/render/draw_list.h"

namespace engine {

namespace {

DrawVertex VertexOf(const Corner& c, Color color, Vec2 local, float fill) {
    DrawVertex v;
    v.x = c.screen.x;
    v.y = c.screen.y;
    v.w = c.w;
    v.u = c.uv.x;
    v.v = c.uv.y;
    v.color = color;
    v.localX = local.x;
    v.localY = local.y;
    v.fill = fill;
    return v;
}

}  // namespace

void DrawList::Begin(const std::shared_ptr<const Texture>& texture, bool repeat) {
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().repeat == repeat) return;
    runs_.push_back({texture, repeat, vertices_.size(), 0});
}

void DrawList::Push(const DrawVertex& v) {
    vertices_.push_back(v);
    ++runs_.back().vertexCount;
}

void DrawList::Quad(const std::array<Corner, 4>& c, const std::shared_ptr<const Texture>& texture,
                    Color color, float fill, bool repeat) {
    if (color.a <= 0 || fill == 0) return;  // a negative fill turns the other way
    Begin(texture, repeat);
    static constexpr std::array<Vec2, 4> local{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        const auto k = static_cast<std::size_t>(i);
        Push(VertexOf(c[k], color, local[k], fill));
    }
}

void DrawList::Polygon(const std::vector<Corner>& c, const std::shared_ptr<const Texture>& texture,
                       Color color, bool repeat) {
    if (c.size() < 3 || color.a <= 0) return;
    Begin(texture, repeat);
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        Push(VertexOf(c[0], color, {0.5f, 0.5f}, 1));
        Push(VertexOf(c[i], color, {0.5f, 0.5f}, 1));
        Push(VertexOf(c[i + 1], color, {0.5f, 0.5f}, 1));
    }
}

void DrawList::Clear() {
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine
