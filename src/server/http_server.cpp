#include "server/http_server.h"

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "server/page_files.h"

namespace server {
namespace {

ApiRequest ToApi(const httplib::Request& req) {
    ApiRequest out;
    out.method = req.method;
    out.path = req.path;
    for (const auto& [key, value] : req.params)
        out.query.emplace(key, value);
    out.body = req.body;
    out.authorization = req.get_header_value("Authorization");
    out.contentType = req.get_header_value("Content-Type");
    out.origin = req.get_header_value("Origin");
    out.ifNoneMatch = req.get_header_value("If-None-Match");
    return out;
}

}  // namespace

void HoldStopSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
}

int Serve(const ServerOptions& options, Api& api) {
    std::unique_ptr<httplib::Server> server;
    if (options.certFile.empty()) {
        server = std::make_unique<httplib::Server>();
    } else {
        server =
            std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    }
    if (!server->is_valid()) {
        std::fprintf(stderr, "beetle-server: cannot use the certificate %s with the key %s\n",
                     options.certFile.c_str(), options.keyFile.c_str());
        return 1;
    }
    httplib::Server& http = *server;
    std::optional<PageFiles> page;
    if (!options.webDir.empty()) page.emplace(options.webDir);
    http.set_payload_max_length(ApiLimits::LargestBody);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    const auto handle = [&api, &page](const httplib::Request& req, httplib::Response& res) {
        if (page && (req.method == "GET" || req.method == "HEAD") &&
            PageFiles::IsPagePath(req.path)) {
            const PageAnswer file = page->Find(req.path, req.get_header_value("Accept-Encoding"),
                                               req.get_header_value("If-None-Match"));
            res.status = file.status;
            if (!file.etag.empty()) res.set_header("ETag", file.etag);
            // The page's own files change with each build: the browser asks again each time
            // and gets a 304 while the file is the same.
            res.set_header("Cache-Control", "no-cache");
            res.set_header("Vary", "Accept-Encoding");
            if (file.status == 304) return;
            if (file.contentEncoding.empty()) {
                res.set_content(file.body, file.contentType);
                return;
            }
            // A precompressed copy goes out as it is: a body set plainly would be compressed
            // once more by the library, a provider of known length is not.
            res.set_header("Content-Encoding", file.contentEncoding);
            auto body = std::make_shared<const std::string>(file.body);
            res.set_content_provider(
                body->size(), file.contentType,
                [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    return sink.write(body->data() + offset, length);
                });
            return;
        }
        const ApiResponse answer = api.Handle(ToApi(req));
        res.status = answer.status;
        for (const auto& [key, value] : answer.headers)
            res.set_header(key, value);
        res.set_content(answer.body, answer.contentType);
    };
    const char* const everything = ".*";
    http.Get(everything, handle);
    http.Post(everything, handle);
    http.Patch(everything, handle);
    http.Put(everything, handle);
    http.Delete(everything, handle);
    http.Options(everything, handle);
    // What the library answers itself (a body over the largest limit, a bad request line).
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const std::string code = res.status == 413 ? "too_large" : "http";
        res.set_content("{\"error\":\"" + code + "\",\"message\":\"HTTP status " +
                            std::to_string(res.status) + "\"}",
                        "application/json");
    });

    // The library listens with a backlog of 5: a burst of clients (64 at once) overflows it,
    // and each refused connection waits a second or more for the kernel's retry. The listening
    // socket is told again, with the system's deepest backlog, once bound.
    int listening = -1;
    http.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    int port = options.port;
    if (port == 0) {
        port = http.bind_to_any_port(options.host);
        if (port < 0) port = -1;
    } else if (!http.bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port < 0 || (listening >= 0 && listen(listening, SOMAXCONN) != 0)) {
        std::fprintf(stderr, "beetle-server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("beetle-server listening on %s:%d%s\n", options.host.c_str(), port,
                options.certFile.empty() ? "" : " (https)");
    std::fflush(stdout);

    std::thread stopper([&http] {
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGTERM);
        sigaddset(&stop, SIGINT);
        int signal = 0;
        sigwait(&stop, &signal);
        http.stop();
    });
    const bool listened = http.listen_after_bind();
    if (!listened && http.is_running()) {
        std::fprintf(stderr, "beetle-server: the listener failed\n");
    }
    // A listener that ended on its own leaves the stopper waiting: wake it.
    kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}

}  // namespace server
