#include "platform/render/gles2/gles2_textures.h"

namespace engine::gles2 {

namespace {

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

GLuint Upload(const Pixmap& p) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width(), p.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 p.pixels().data());
    return id;
}

void SetWrap(const Pixmap& p, bool repeat) {
    const bool tiles = repeat && PowerOfTwo(p.width()) && PowerOfTwo(p.height());
    const GLint wrap = tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (tiles) {
        // A tiled surface runs far into the distance: mipmaps keep it from shimmering.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

}  // namespace

TextureCache::TextureCache() {
    const Pixmap white(1, 1, {255, 255, 255, 255});
    white_ = Upload(white);
    SetWrap(white, false);
}

TextureCache::~TextureCache() {
    for (const auto& [key, e] : entries_)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

void TextureCache::Bind(const std::shared_ptr<const Pixmap>& pixmap, bool repeat) {
    if (!pixmap || pixmap->width() <= 0 || pixmap->height() <= 0) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    auto found = entries_.find(pixmap.get());
    // A pixmap at the address of one that has gone is a new picture.
    if (found != entries_.end() && found->second.pixmap.expired()) {
        glDeleteTextures(1, &found->second.id);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        const GLuint id = Upload(*pixmap);
        SetWrap(*pixmap, repeat);
        entries_.emplace(pixmap.get(), Entry{pixmap, id, repeat});
        return;
    }
    glBindTexture(GL_TEXTURE_2D, found->second.id);
    if (found->second.repeat != repeat) {
        SetWrap(*pixmap, repeat);
        found->second.repeat = repeat;
    }
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.pixmap.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gles2
