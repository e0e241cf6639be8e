// GPU textures for the pixmaps a frame draws, uploaded once per pixmap and kept while the
// pixmap lives; a 1x1 white texture stands for plain colour. It draws nothing.
#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <memory>

#include "platform/render/pixmap.h"

namespace engine::gles2 {

class TextureCache {
  public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Binds the pixmap's texture (uploading it the first time), or white for null. A repeated
    // texture tiles when its sides are powers of two, and is clamped otherwise.
    void Bind(const std::shared_ptr<const Pixmap>& pixmap, bool repeat);
    // Lets go of the textures whose pixmaps are gone.
    void Prune();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Pixmap> pixmap;
        GLuint id = 0;
        bool repeat = false;
    };
    GLuint white_ = 0;
    std::map<const Pixmap*, Entry> entries_;
};

}  // namespace engine::gles2
