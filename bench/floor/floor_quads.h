// The floor programs' picture: textured, blended quads drawn with GLES2 as plainly as a GPU
// allows (one program, one texture, one buffer filled each frame), against which the game's
// own frames are measured. It opens no window or context: the floor window and page do.
#pragma once

#include <vector>

namespace floor_bench {

class FloorQuads {
  public:
    // Needs a current GLES2 context. The quads' layout is made for a screen of this size:
    // `count` quads that together cover `coverage` screens (1: one quad over the whole).
    FloorQuads(int width, int height, int count, double coverage);
    // One layout for each coverage, so that the floor's frames fill as many pixels as the
    // game's did, frame for frame (a ride's dialogs cover more of the screen than its road).
    FloorQuads(int width, int height, int count, const std::vector<double>& coverages);
    ~FloorQuads();
    FloorQuads(const FloorQuads&) = delete;
    FloorQuads& operator=(const FloorQuads&) = delete;

    bool ok() const { return program_ != 0; }
    std::size_t layouts() const { return layouts_.size(); }
    // Clears the screen and draws every quad of a layout, the vertices uploaded again as a
    // game does.
    void Draw(std::size_t layout = 0) const;

  private:
    int width_, height_;
    // x, y, u, v, r, g, b, a per vertex, six per quad; one list a layout
    std::vector<std::vector<float>> layouts_;
    unsigned program_ = 0, texture_ = 0, buffer_ = 0;
};

}  // namespace floor_bench
