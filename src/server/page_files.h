// The game's page served by beetle-server itself (`--web DIR`), so the page and the API share
// one origin. Only regular files under the folder, only GET and HEAD; each in the type a page
// needs, and as its precompressed copy (name.br, name.gz, written by the web build) when the
// browser takes that encoding. It does not list folders or follow a path out of the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct PageAnswer {
    int status = 200;  // 200, 304 or 404
    std::string body;
    std::string contentType;
    std::string contentEncoding;  // empty: the file as it is
    std::string etag;
};

class PageFiles {
  public:
    explicit PageFiles(std::filesystem::path folder);

    // Whether the path is the page's rather than the API's: everything but /v1/, /healthz and
    // /metrics.
    static bool IsPagePath(const std::string& path);
    // The file a request names (query already split off), or 404.
    PageAnswer Find(const std::string& path, const std::string& acceptEncoding,
                    const std::string& ifNoneMatch) const;

  private:
    std::filesystem::path folder_;  // canonical
};

// The encodings an Accept-Encoding header takes, lower case; a q of 0 refuses one.
std::vector<std::string> AcceptedEncodings(const std::string& header);

}  // namespace server
