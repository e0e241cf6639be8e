/*
 * Turns a request path into a file's bytes and the headers that go with them. Find refuses bad
 * segments first, resolves links and checks that the result still lies under the folder, then
 * takes the type from the name and perhaps a compressed copy, as AcceptedEncodings allows. The tag
 * is compared before the contents are read, so a page the browser already has costs no read.
 * Failures on the way return one 404 answer, prepared at the start.
 */
#include "server/page_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace server {
namespace {

struct TypeOf {
    const char* extension;
    const char* type;
};

constexpr TypeOf PageTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
};

// Best first: brotli's copies are the smaller.
constexpr std::pair<const char*, const char*> Encodings[] = {{"br", ".br"}, {"gzip", ".gz"}};

std::string Lower(std::string text) {
    // tolower is undefined for a negative char, hence the cast through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // The first search found a character, so the last one exists too: " br " has them at 1 and 2,
    // which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[64 << 10];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    // fread returns 0 both at the end and on an error, so ferror tells them apart, and it must be
    // asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

bool IsRegular(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A path the request may name: plain segments only, no way up, no hidden files.
bool SafeSegments(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    std::size_t start = 1;
    while (start <= path.size()) {
        // The last segment has no slash after it, so npos is cut to the size; start then passes
        // the size and ends the loop. For "/a/b" the segments are [1, 2) and [3, 4).
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (!segment.empty() && segment[0] == '.') return false;  // "..", ".git", ".env"
        for (const char c : segment) {
            if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

std::vector<std::string> AcceptedEncodings(const std::string& header) {
    std::vector<std::string> taken;
    std::size_t start = 0;
    while (start <= header.size()) {
        const auto end = std::min(header.find(',', start), header.size());
        const std::string part = header.substr(start, end - start);
        start = end + 1;
        const auto semicolon = part.find(';');
        const std::string name = Lower(Trim(part.substr(0, semicolon)));
        bool refused = false;
        if (semicolon != std::string::npos) {
            const std::string params = part.substr(semicolon + 1);
            const auto q = params.find("q=");
            if (q != std::string::npos) {
                const std::string value = Trim(params.substr(q + 2));
                double weight = 0;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), weight);
                // A weight that does not parse refuses the encoding just as 0 does: "gzip;q=0.5"
                // is taken, "gzip;q=0" and "gzip;q=x" are not.
                refused = error != std::errc() || weight <= 0;
            }
        }
        if (!name.empty() && !refused) taken.push_back(name);
    }
    return taken;
}

PageFiles::PageFiles(std::filesystem::path folder) {
    std::error_code ec;
    // Find compares resolved paths with this one, so links in the folder's own path must be
    // resolved here too.
    folder_ = std::filesystem::weakly_canonical(folder, ec);
    if (ec) folder_ = std::move(folder);
}

bool PageFiles::IsPagePath(const std::string& path) {
    return path.rfind("/v1/", 0) != 0 && path != "/v1" && path != "/healthz" && path != "/metrics";
}

PageAnswer PageFiles::Find(const std::string& path, const std::string& acceptEncoding,
                           const std::string& ifNoneMatch) const {
    PageAnswer missing;
    missing.status = 404;
    missing.contentType = "text/plain; charset=utf-8";
    missing.body = "not found\n";
    std::string name = path;
    // Only a trailing slash gets the index: "/a/" becomes "/a/index.html", while "/a" naming a
    // folder ends in a 404.
    if (!name.empty() && name.back() == '/') name += "index.html";
    if (!SafeSegments(name)) return missing;

    std::error_code ec;
    // The leading slash has to go: joined to an absolute path, folder_ would be replaced by it.
    const auto file = std::filesystem::weakly_canonical(folder_ / name.substr(1), ec);
    // A link inside the folder that leads out of it stays out of reach too.
    const auto [inFolder, inFile] =
        std::mismatch(folder_.begin(), folder_.end(), file.begin(), file.end());
    // The whole folder must be a prefix, compared by path components, so /srv/web2 does not pass
    // for /srv/web. A file path that ends there too is the folder itself.
    if (ec || inFolder != folder_.end() || inFile == file.end() || !IsRegular(file)) {
        return missing;
    }

    PageAnswer answer;
    answer.contentType = "application/octet-stream";
    const std::string extension = Lower(file.extension().string());
    for (const auto& known : PageTypes) {
        if (extension == known.extension) answer.contentType = known.type;
    }
    const auto taken = AcceptedEncodings(acceptEncoding);
    std::filesystem::path chosen = file;
    for (const auto& [encoding, suffix] : Encodings) {
        const bool accepted = std::find(taken.begin(), taken.end(), encoding) != taken.end();
        // The suffix is added to the full name, app.js to app.js.br, and the content type stays
        // that of app.js.
        const std::filesystem::path copy = file.string() + suffix;
        if (accepted && IsRegular(copy)) {
            chosen = copy;
            answer.contentEncoding = encoding;
            break;
        }
    }
    const auto size = std::filesystem::file_size(chosen, ec);
    const auto written = std::filesystem::last_write_time(chosen, ec);
    if (ec) return missing;
    // The encoding is part of the tag because each copy has other bytes: a 1200-byte brotli copy
    // gets "1200-TIME-br", a plain file ends in "id".
    answer.etag = "\"" + std::to_string(size) + "-" +
                  std::to_string(static_cast<std::uint64_t>(written.time_since_epoch().count())) +
                  "-" + (answer.contentEncoding.empty() ? "id" : answer.contentEncoding) + "\"";
    // Only the exact tag matches; a list of tags or a weak one gets the full file. The 304 keeps
    // the headers and an empty body.
    if (!ifNoneMatch.empty() && ifNoneMatch == answer.etag) {
        answer.status = 304;
        return answer;
    }
    auto bytes = ReadWhole(chosen);
    if (!bytes) return missing;
    answer.body = std::move(*bytes);
    return answer;
}

}  // namespace server
