#include "platform/render/gles2/gles2_textures.h"

#include <algorithm>
#include <set>

#include "platform/render/mipmap.h"
#include "platform/render/painters.h"

namespace engine::gles2 {

namespace {

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

bool Tiles(int width, int height, bool repeat) {
    return repeat && PowerOfTwo(width) && PowerOfTwo(height);
}

// A picture the budget may draw coarse: one that scales and is not tiled, whose sides (and so
// its wrapping) may change with the density.
bool Coarsens(const Texture& texture, bool repeat) {
    return texture.scales() && !repeat;
}

bool Drawable(const std::shared_ptr<const Pixmap>& p) {
    return p && p->width() > 0 && p->height() > 0;
}

void Store(GLint level, const Pixmap& p) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, p.width(), p.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 p.pixels().data());
}

// The side a clamped picture is kept at: odd, so never a power of two (but 1, which is).
int KeptSide(int side) {
    if (!PowerOfTwo(side)) return side;
    return side == 1 ? 3 : side + 1;
}

// The picture into the bound texture at its top left, and its last column and row repeated
// into the margin the texture has beyond it.
void Write(const Pixmap& p, int keptWidth, int keptHeight) {
    const int w = p.width(), h = p.height();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels().data());
    if (keptWidth > w) {
        std::vector<Rgba> column;
        column.reserve(static_cast<std::size_t>(h) * (keptWidth - w));
        for (int y = 0; y < h; ++y)
            column.insert(column.end(), static_cast<std::size_t>(keptWidth - w), p.Row(y)[w - 1]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, w, 0, keptWidth - w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        column.data());
    }
    if (keptHeight > h) {
        std::vector<Rgba> row(p.Row(h - 1), p.Row(h - 1) + w);
        row.resize(static_cast<std::size_t>(keptWidth), p.Row(h - 1)[w - 1]);
        for (int y = h; y < keptHeight; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, keptWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            row.data());
    }
}

// Every level below the first, down to 1x1.
void StoreMipmaps(const Pixmap& base) {
    Pixmap level = HalfSize(base);
    for (GLint i = 1;; ++i) {
        Store(i, level);
        if (level.width() == 1 && level.height() == 1) break;
        level = HalfSize(level);
    }
}

void SetWrap(bool tiles) {
    const GLint wrap = tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A tiled surface runs far into the distance: mipmaps keep it from shimmering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    tiles ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

}  // namespace

// One texture on the GPU, deleted with its last user.
struct TextureCache::Gpu {
    GLuint id = 0;
    int width = 0, height = 0;          // the picture's
    int keptWidth = 0, keptHeight = 0;  // the texture's, margin included
    bool tiles = false;                 // wrap and filter as last set
    bool mipmaps = false;               // levels below the first are stored
    float density = 1;                  // what a picture that scales was made at
    double drawn = 0;                   // when it was last bound (TextureCache::now_)
    explicit Gpu(GLuint texture) : id(texture) {}
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;
    ~Gpu() { glDeleteTextures(1, &id); }
};

TextureCache::TextureCache() {
    // Three texels on a side, so that it shares the clamped pictures' shader variant.
    const Pixmap white(3, 3, {255, 255, 255, 255});
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SetWrap(false);
    Store(0, white);
}

TextureCache::~TextureCache() {
    Finish();
    entries_.clear();
    glDeleteTextures(1, &white_);
}

std::size_t TextureCache::size() const {
    std::set<const Gpu*> distinct;
    for (const auto& [key, e] : entries_)
        if (e.gpu) distinct.insert(e.gpu.get());
    return distinct.size();
}

TextureCache::Entry* TextureCache::Find(const Texture& texture) {
    const auto found = entries_.find(&texture);
    if (found == entries_.end()) return nullptr;
    // A texture at the address of one that has gone is a new picture.
    if (found->second.texture.expired()) {
        entries_.erase(found);
        return nullptr;
    }
    return &found->second;
}

bool TextureCache::Current(const std::shared_ptr<const Texture>& texture, bool repeat) {
    Entry* e = Find(*texture);
    // A picture made at another density than the frame's is as good as missing.
    auto outdated = [&](const Entry& entry) {
        return entry.gpu && texture->scales() && entry.gpu->density != density_;
    };
    if ((!e || outdated(*e)) && !texture->key().empty()) {
        // Another texture with this key is on the GPU already: the same picture.
        const auto shared = byKey_.find(texture->key());
        if (shared != byKey_.end()) {
            std::shared_ptr<Gpu> gpu = shared->second.lock();
            if (gpu && (!texture->scales() || gpu->density == density_)) {
                e = &entries_[texture.get()];
                e->texture = texture;
                e->version = texture->version();
                e->gpu = std::move(gpu);
            }
        }
    }
    if (!e) return false;
    if (e->version != texture->version() || outdated(*e)) return false;
    // A tiled draw of a texture first drawn clamped needs its mipmaps.
    return !e->gpu || !Tiles(e->gpu->width, e->gpu->height, repeat) || e->gpu->mipmaps;
}

void TextureCache::Upload(const std::shared_ptr<const Texture>& texture,
                          const std::shared_ptr<const Pixmap>& pixels, bool repeat, float density) {
    ++uploads_;
    Entry& e = entries_[texture.get()];
    e.texture = texture;
    e.version = texture->version();
    if (!Drawable(pixels)) {
        e.gpu = nullptr;
        return;
    }
    const Pixmap& p = *pixels;
    const bool tiles = Tiles(p.width(), p.height(), repeat);
    // A changed picture of the same size that no other texture shares is written over.
    if (!texture->scales()) density = 1;
    const bool inPlace = e.gpu && e.gpu.use_count() == 1 && e.gpu->width == p.width() &&
                         e.gpu->height == p.height() && e.gpu->mipmaps == tiles;
    if (!inPlace) {
        GLuint id = 0;
        glGenTextures(1, &id);
        e.gpu = std::make_shared<Gpu>(id);
        e.gpu->width = p.width();
        e.gpu->height = p.height();
        e.gpu->keptWidth = tiles ? p.width() : KeptSide(p.width());
        e.gpu->keptHeight = tiles ? p.height() : KeptSide(p.height());
    }
    glBindTexture(GL_TEXTURE_2D, e.gpu->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!inPlace) {
        // Filters first: the storage made for the pixels follows them (no mipmap levels).
        SetWrap(tiles);
        e.gpu->tiles = tiles;
        if (tiles) {
            Store(0, p);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e.gpu->keptWidth, e.gpu->keptHeight, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        }
    }
    if (!tiles) Write(p, e.gpu->keptWidth, e.gpu->keptHeight);
    if (inPlace && tiles)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width(), p.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        p.pixels().data());
    if (tiles) StoreMipmaps(p);
    e.gpu->mipmaps = tiles;
    e.gpu->density = density;
    if (!texture->key().empty()) byKey_[texture->key()] = e.gpu;
}

void TextureCache::UploadCoarse(const std::shared_ptr<const Texture>& texture, bool repeat) {
    ++coarse_;
    const float coarse = density_ * CoarseDensity;
    if (const Entry* e = Find(*texture);
        e && e->gpu && e->version == texture->version() && e->gpu->density == coarse)
        return;
    if (!texture->key().empty()) {
        const auto shared = byKey_.find(texture->key());
        if (shared != byKey_.end()) {
            std::shared_ptr<Gpu> gpu = shared->second.lock();
            if (gpu && gpu->density == coarse) {
                Entry& e = entries_[texture.get()];
                e.texture = texture;
                e.version = texture->version();
                e.gpu = std::move(gpu);
                return;
            }
        }
    }
    std::shared_ptr<const Pixmap> pixels = texture->MakePixels(coarse);
    if (!Drawable(pixels)) {
        // Nothing to show that coarse: white would pass for the picture, so it is made in full.
        --coarse_;
        Upload(texture, texture->MakePixels(density_), repeat, density_);
        return;
    }
    Upload(texture, pixels, repeat, coarse);
}

void TextureCache::Prepare(const std::vector<DrawRun>& runs, float density) {
    Finish();
    density_ = density;
    budget_.StartFrame();
    // A frame that paints nothing in full starts no painters for what it draws coarse.
    const bool noneFull = budget_.limit() && *budget_.limit() <= 0;
    std::vector<std::shared_ptr<const Texture>> missing;
    std::set<std::string> keys;
    for (const DrawRun& run : runs) {
        if (run.vertexCount == 0 || !run.texture || Current(run.texture, run.repeat)) continue;
        if (noneFull && Coarsens(*run.texture, run.repeat)) continue;
        // A second picture with a key already on its way shares the first one's upload.
        const std::string& key = run.texture->key();
        if (!key.empty() && !keys.insert(key).second) continue;
        if (!pending_.emplace(run.texture.get(), missing.size()).second) continue;
        missing.push_back(run.texture);
    }
    if (!missing.empty()) painters_ = std::make_unique<Painters>(std::move(missing), density_);
}

void TextureCache::Finish() {
    painters_.reset();
    pending_.clear();
}

Vec2 TextureCache::Bind(const std::shared_ptr<const Texture>& texture, bool repeat) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return {1, 1};
    }
    if (!Current(texture, repeat)) {
        const auto pending = pending_.find(texture.get());
        const bool coarsens = Coarsens(*texture, repeat);
        if (pending != pending_.end()) {
            const std::size_t i = pending->second;
            pending_.erase(pending);
            if (!coarsens || painters_->Ready(i) || budget_.Full()) {
                // Painted by now, or soon: the copy in memory goes as soon as it is on the GPU.
                Upload(texture, painters_->Take(i), repeat, density_);
            } else {
                painters_->Stop();  // the frame's time is spent: nothing more is started
                UploadCoarse(texture, repeat);
            }
        } else if (!coarsens || budget_.Full()) {
            Upload(texture, texture->MakePixels(density_), repeat, density_);
        } else {
            UploadCoarse(texture, repeat);
        }
    }
    const Entry& e = entries_[texture.get()];
    if (!e.gpu) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return {1, 1};
    }
    glBindTexture(GL_TEXTURE_2D, e.gpu->id);
    e.gpu->drawn = now_;
    // Only a picture kept without a margin can tile.
    const bool tiles = Tiles(e.gpu->keptWidth, e.gpu->keptHeight, repeat);
    if (e.gpu->tiles != tiles) {
        SetWrap(tiles);
        e.gpu->tiles = tiles;
    }
    return {static_cast<float>(e.gpu->width) / static_cast<float>(e.gpu->keptWidth),
            static_cast<float>(e.gpu->height) / static_cast<float>(e.gpu->keptHeight)};
}

void TextureCache::KeepDrawn(const std::vector<std::shared_ptr<const Texture>>& covered) {
    for (const auto& texture : covered) {
        if (Entry* e = texture ? Find(*texture) : nullptr; e && e->gpu) e->gpu->drawn = now_;
    }
}

void TextureCache::Prune(double now) {
    // Measured to the frame just drawn, so a picture in every frame never counts as idle.
    const double lastFrame = now_;
    now_ = now;
    coarse_ = 0;
    auto gone = [&](const Entry& e) {
        return e.texture.expired() || (e.gpu && lastFrame - e.gpu->drawn > idleLimit_);
    };
    for (auto it = entries_.begin(); it != entries_.end();)
        it = gone(it->second) ? entries_.erase(it) : std::next(it);
    for (auto it = byKey_.begin(); it != byKey_.end();)
        it = it->second.expired() ? byKey_.erase(it) : std::next(it);
}

}  // namespace engine::gles2
