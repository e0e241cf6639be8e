#include "platform/render/shown_frame.h"

#include <cstring>

namespace engine {

namespace {

// Vertices are compared as bytes: the same bytes draw the same pixels, and a frame of the
// menu compares in microseconds. Bytes that differ only as -0 and +0 cost one redraw.
static_assert(sizeof(DrawVertex) == 9 * sizeof(float), "a vertex has no padding to compare");

bool SameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DrawVertex)) == 0);
}

}  // namespace

bool ShownFrame::Same(const DrawList& list, const FrameTarget& target) const {
    if (!shown_ || !(target == target_) || !(list.clearColor == clearColor_) ||
        list.pictureDensity != pictureDensity_ || !(list.screenSize == screenSize_) ||
        !(list.surround == surround_) || list.screenRunsFrom != screenRunsFrom_ ||
        list.runs().size() != runs_.size())
        return false;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& was = runs_[i];
        const DrawRun& now = list.runs()[i];
        if (now.texture.get() != was.address || now.repeat != was.repeat ||
            now.firstVertex != was.firstVertex || now.vertexCount != was.vertexCount)
            return false;
        // A texture that went may have left its address to a new one: only the live one counts.
        if (now.texture && (was.texture.expired() || now.texture->version() != was.version))
            return false;
    }
    return SameVertices(list.vertices(), vertices_);
}

void ShownFrame::Remember(const DrawList& list, const FrameTarget& target) {
    shown_ = true;
    target_ = target;
    clearColor_ = list.clearColor;
    pictureDensity_ = list.pictureDensity;
    screenSize_ = list.screenSize;
    surround_ = list.surround;
    screenRunsFrom_ = list.screenRunsFrom;
    vertices_.assign(list.vertices().begin(), list.vertices().end());
    runs_.clear();
    runs_.reserve(list.runs().size());
    for (const DrawRun& r : list.runs())
        runs_.push_back({r.texture, r.texture.get(), r.texture ? r.texture->version() : 0, r.repeat,
                         r.firstVertex, r.vertexCount});
}

}  // namespace engine
