/*
 * Queues actions under a mutex and runs them in posting order on the thread that drains.
 */
#include "platform/core/dispatcher.h"

#include "platform/core/engine.h"

namespace engine {

void Dispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::Drain() {
    std::vector<std::function<void()>> now;
    {
        // Only the swap holds the lock: an action that posts while running would otherwise
        // deadlock on mutex_.
        std::lock_guard lock(mutex_);
        now.swap(queue_);
    }
    for (auto& a : now)
        a();
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThread::Post(std::function<void()> action) {
    Engine::Current().dispatcher()->Post(std::move(action));
}
std::shared_ptr<Dispatcher> MainThread::Get() {
    return Engine::Current().dispatcher();
}

}  // namespace engine
