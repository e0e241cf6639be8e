/*
 * Turns corners into a flat array of triangles and groups them into runs by texture. Quad and
 * Polygon open or extend a run through Begin, then Push adds vertices to the last run, so the runs
 * cover the vertex array without gaps and in drawing order. BeginScreen marks where the screen's
 * runs start; Begin and CoverAll both work from that mark.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace engine {

namespace {

DrawVertex VertexOf(const Corner& c, Color color) {
    DrawVertex v;
    v.x = c.screen.x;
    v.y = c.screen.y;
    v.w = c.w;
    v.u = c.uv.x;
    v.v = c.uv.y;
    v.color = color;
    return v;
}

}  // namespace

void DrawList::Begin(const std::shared_ptr<const Texture>& texture, bool repeat) {
    // The size test keeps a run from crossing the screen mark: the first shape after BeginScreen
    // opens a new run even with the same texture.
    if (runs_.size() > screenRunsFrom && runs_.back().texture == texture &&
        runs_.back().repeat == repeat)
        return;
    runs_.push_back({texture, repeat, vertices_.size(), 0});
}

void DrawList::Push(const DrawVertex& v) {
    vertices_.push_back(v);
    ++runs_.back().vertexCount;
}

void DrawList::Quad(const std::array<Corner, 4>& c, const std::shared_ptr<const Texture>& texture,
                    Color color, bool repeat) {
    if (color.a <= 0) return;
    Begin(texture, repeat);
    for (const int i : {0, 1, 2, 0, 2, 3})
        Push(VertexOf(c[static_cast<std::size_t>(i)], color));
}

void DrawList::Polygon(const std::vector<Corner>& c, const std::shared_ptr<const Texture>& texture,
                       Color color, bool repeat) {
    if (c.size() < 3 || color.a <= 0) return;
    Begin(texture, repeat);
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        Push(VertexOf(c[0], color));
        Push(VertexOf(c[i], color));
        Push(VertexOf(c[i + 1], color));
    }
}

void DrawList::Clear() {
    vertices_.clear();
    runs_.clear();
    covered_.clear();
    surround = {};
    screenRunsFrom = 0;
}

void DrawList::Shift(Vec2 by) {
    for (DrawVertex& v : vertices_) {
        v.x += by.x;
        v.y += by.y;
    }
}

void DrawList::BeginScreen() {
    screenRunsFrom = runs_.size();
}

void DrawList::CoverAll() {
    const std::size_t from = std::min(screenRunsFrom, runs_.size());
    for (std::size_t i = from; i < runs_.size(); ++i) {
        const auto& texture = runs_[i].texture;
        if (texture && std::find(covered_.begin(), covered_.end(), texture) == covered_.end())
            covered_.push_back(texture);
    }
    // Runs are contiguous, so cutting at the first dropped run's first vertex removes exactly
    // their triangles; it must be read before the runs go.
    if (from < runs_.size()) vertices_.resize(runs_[from].firstVertex);
    runs_.resize(from);
}

}  // namespace engine
