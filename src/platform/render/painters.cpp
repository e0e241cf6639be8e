#include "platform/render/painters.h"

#include <algorithm>

#include "platform/core/worker_threads.h"

namespace engine {

namespace {

// Painting is most of a first frame's work and each picture stands alone; a few threads share
// it, beyond which they would only crowd the renderer's own.
constexpr std::size_t MaxPainters = 4;
// How far painting may run ahead of the uploads: pictures painted and not yet on the GPU are
// in memory twice over, so only a few are painted ahead.
constexpr std::size_t Ahead = 2;

}  // namespace

Painters::Painters(std::vector<std::shared_ptr<const Texture>> textures, float density)
    : textures_(std::move(textures)),
      density_(density),
      pixels_(textures_.size()),
      done_(textures_.size(), 0) {
    if (textures_.size() < 2 || !WorkerThreads) return;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t n = std::min({textures_.size(), cores, MaxPainters});
    for (std::size_t i = 0; i < n; ++i)
        threads_.emplace_back([this] { Work(); });
}

Painters::~Painters() {
    Stop();
    for (std::thread& t : threads_)
        t.join();
}

std::shared_ptr<const Pixmap> Painters::Take(std::size_t i) {
    if (threads_.empty()) return textures_.at(i)->MakePixels(density_);
    std::unique_lock<std::mutex> lock(mutex_);
    taken_ = std::max(taken_, i + 1);
    changed_.notify_all();  // room for another picture ahead
    changed_.wait(lock, [&] { return done_.at(i) != 0 || (stopping_ && i >= next_); });
    if (done_[i]) return std::move(pixels_[i]);
    lock.unlock();  // stopped before this one started
    return textures_[i]->MakePixels(density_);
}

bool Painters::Ready(std::size_t i) {
    if (threads_.empty()) return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_.at(i) != 0;
}

void Painters::Stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

void Painters::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (next_ < textures_.size() && !stopping_) {
        const std::size_t i = next_;
        if (i >= taken_ + Ahead) {
            changed_.wait(lock);
            continue;
        }
        ++next_;
        lock.unlock();
        std::shared_ptr<const Pixmap> p = textures_[i]->MakePixels(density_);
        lock.lock();
        pixels_[i] = std::move(p);
        done_[i] = 1;
        changed_.notify_all();
    }
}

}  // namespace engine
