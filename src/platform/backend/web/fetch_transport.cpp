/*
 * Sends each request through the page's fetch and brings the outcome back to the caller's
 * callback. Send moves that callback to the heap and lets its raw pointer travel through the
 * JavaScript; beetle_fetch_done takes the pointer back, runs the callback once and frees it. An
 * answer and a failed fetch both end there.
 */
#include "platform/backend/web/fetch_transport.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/core/json_write.h"

namespace {

using Done = std::function<void(engine::sdk::HttpResponse)>;

// The answer's bytes (or the failure's text) go to beetle_fetch_done with the request's own
// callback, which it owns from then on.
EM_JS(void, beetle_fetch,
      (void* done, const char* method, const char* url, const char* headers, const char* body,
       int bodyLength, const char* contentType),
      {
          var init = {method : UTF8ToString(method), headers : JSON.parse(UTF8ToString(headers))};
          var type = UTF8ToString(contentType);
          if (type) init.headers["Content-Type"] = type;
          if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
          fetch(UTF8ToString(url), init)
              .then(function(r) {
                  return r.arrayBuffer().then(function(b) {
                      return [ r.status, new Uint8Array(b) ];
                  });
              })
              .then(
                  function(got) {
                      // The extra byte keeps the allocation from being empty when the body is. It
                      // is never set, so the length passed along is what bounds the bytes.
                      var p = _malloc(got[1].length + 1);
                      HEAPU8.set(got[1], p);
                      _beetle_fetch_done(done, got[0], p, got[1].length, 0);
                      // Can go at once, because beetle_fetch_done has copied the bytes into its
                      // response.
                      _free(p);
                  },
                  function(e) {
                      // As the second argument of the same then, this sees a failed fetch or body
                      // read but not an error thrown while an answer was being delivered, when the
                      // callback is already spent.
                      var m = allocateUTF8(String((e && e.message) || e));
                      _beetle_fetch_done(done, 0, 0, 0, m);
                      _free(m);
                  });
      });

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void beetle_fetch_done(void* done, int status, const char* body,
                                                       int length, const char* error) {
    const std::unique_ptr<Done> owned(static_cast<Done*>(done));
    engine::sdk::HttpResponse response;
    // An HTTP refusal such as 404 still counts as an answer: it comes with its status and body and
    // no error. Status 0 with an error text means that no answer came.
    response.status = status;
    if (body && length > 0) response.body.assign(body, static_cast<std::size_t>(length));
    if (error) response.error = error;
    (*owned)(std::move(response));
}

namespace engine {

void FetchTransport::Send(const std::string& baseUrl, sdk::HttpRequest request,
                          std::function<void(sdk::HttpResponse)> done) {
    json::Value headers = json::Value::Object();
    for (const auto& [name, value] : request.headers)
        headers[name] = value;
    // Handed to the page's answer, which gives it back to beetle_fetch_done.
    auto owned = std::make_unique<Done>(std::move(done));
    // The pointers are good only during this call, so beetle_fetch copies the strings and slices
    // the body out of the heap before it returns.
    beetle_fetch(owned.release(), request.method.c_str(), (baseUrl + request.path).c_str(),
                 json::Write(headers).c_str(), request.body.data(),
                 static_cast<int>(request.body.size()), request.contentType.c_str());
}

}  // namespace engine
