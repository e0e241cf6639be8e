// The page's way to the game's server: the browser's fetch, whose answers come on the page's
// one thread between frames. Each request carries its own callback to the answer, so the
// transport keeps nothing and may go before an answer comes. Cross-origin servers need CORS
// for the page's origin (beetle-server --origin).
#pragma once

#include "platform/sdk/http_transport.h"

namespace engine {

class FetchTransport : public sdk::HttpTransport {
  public:
    void Send(const std::string& baseUrl, sdk::HttpRequest request,
              std::function<void(sdk::HttpResponse)> done) override;
};

}  // namespace engine
