// The store a beetle-server under test keeps, by name: "sqlite" (its file in the server's data
// folder, the default) or "redis" (a redis-server of the test's own, started here). The
// arguments that point the server at it. Tests only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/temp_folder.h"
#include "server/redis_process.h"

namespace testing_support {

class ServedStore {
  public:
    explicit ServedStore(std::string name) : name_(std::move(name)) {
        if (name_ == "redis") redis_ = std::make_unique<RedisProcess>(folder_.path().string());
    }

    const std::string& name() const { return name_; }
    // Empty when the store is ready to serve.
    std::string error() const { return redis_ ? redis_->error() : std::string(); }
    std::vector<std::string> args() const {
        if (redis_) return {"--store", redis_->url()};
        return {};
    }
    // The Redis behind it (null for SQLite).
    RedisProcess* redis() { return redis_.get(); }

  private:
    std::string name_;
    TempFolder folder_;
    std::unique_ptr<RedisProcess> redis_;
};

}  // namespace testing_support
