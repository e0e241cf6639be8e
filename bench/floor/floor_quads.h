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
    ~FloorQuads();
    FloorQuads(const FloorQuads&) = delete;
    FloorQuads& operator=(const FloorQuads&) = delete;

    bool ok() const { return program_ != 0; }
    // Clears the screen and draws every quad, the vertices uploaded again as a game does.
    void Draw() const;

  private:
    int width_, height_;
    std::vector<float> vertices_;  // x, y, u, v, r, g, b, a per vertex, six per quad
    unsigned program_ = 0, texture_ = 0, buffer_ = 0;
};

}  // namespace floor_bench
