// Paints pictures on a few worker threads while the caller uploads and draws with those that
// are done, so a first frame's painting runs beside its GPU work, a couple of pictures ahead of
// the caller at most; a single picture, or every picture in a build without threads (the
// browser), is painted by the caller itself. Painting a picture touches nothing shared
// (Texture::Make). Knows no GL.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/texture.h"

namespace engine {

class Painters {
  public:
    // Starts painting, in the order given, each at `density` (see Texture::MakePixels).
    Painters(std::vector<std::shared_ptr<const Texture>> textures, float density);
    Painters(const Painters&) = delete;
    Painters& operator=(const Painters&) = delete;
    // Waits for the pictures still being painted; what was not taken goes.
    ~Painters();

    // The pixels of picture i, waiting until they are painted (or painting it, when the
    // painters stopped before it); they are the caller's from then on. Once per picture, in
    // order; pictures may be skipped.
    std::shared_ptr<const Pixmap> Take(std::size_t i);
    // Whether picture i is painted already, so that Take would not wait.
    bool Ready(std::size_t i);
    // No further picture is started: the frame has no time left for them. Those being painted
    // are finished.
    void Stop();

  private:
    void Work();

    const std::vector<std::shared_ptr<const Texture>> textures_;
    const float density_;
    std::vector<std::shared_ptr<const Pixmap>> pixels_;
    std::vector<char> done_;
    std::mutex mutex_;       // guards everything below it but the threads
    std::size_t next_ = 0;   // the next picture to start
    std::size_t taken_ = 0;  // pictures the caller has asked for
    bool stopping_ = false;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;  // last, so that the rest is there before they start
};

}  // namespace engine
