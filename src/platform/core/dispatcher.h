// The main-thread dispatcher: any thread posts, the frame loop runs the posts in order once
// a frame. Outside answers reach game code only through here. Holders keep it alive by
// shared_ptr, so a late worker never posts into a gone engine.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
  public:
    void Post(std::function<void()> action);
    // Runs what was posted before the call; posts made while draining wait for the next frame.
    void Drain();
    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// Facade for game code and SDK stand-ins on the frame loop's thread.
struct MainThread {
    static void Post(std::function<void()> action);
    static std::shared_ptr<Dispatcher> Get();
};

}  // namespace engine
