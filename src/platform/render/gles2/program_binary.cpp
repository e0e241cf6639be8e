/*
 * Keeps a linked program as one file: a magic line, a key line, the binary's format, size and
 * digest as raw bytes, then the binary itself. SaveProgram writes that layout and LoadProgram
 * reads it back in the same order, so a change to one must be made in the other. Both first ask
 * CallsOf whether the cache is set up and the context can do it, and give up quietly if not.
 * ProgramKey gives the key the caller passes to both.
 */
#include "platform/render/gles2/program_binary.h"

#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace engine::gles2 {

namespace {

// LoadProgram refuses a file that starts with anything else, so a change to the layout needs a new
// text here.
constexpr std::string_view Magic = "beetle gles2 program 1\n";

struct Calls {
    PFNGLGETPROGRAMBINARYOESPROC get = nullptr;
    PFNGLPROGRAMBINARYOESPROC load = nullptr;
};

// Compares whole words between spaces, since a plain search would also find a name that is only
// the start of a longer one.
bool HasExtension(std::string_view all, std::string_view name) {
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find(' ', at), all.size());
        if (all.substr(at, end - at) == name) return true;
        at = end + 1;
    }
    return false;
}

// Both entry points or none. A driver may name the extension and still offer no binary formats, so
// the count is checked too.
std::optional<Calls> CallsOf(const ProgramCache& cache) {
    if (cache.file.empty() || !cache.procs) return std::nullopt;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !HasExtension(extensions, "GL_OES_get_program_binary")) return std::nullopt;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0) return std::nullopt;
    Calls calls;
    calls.get =
        reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(cache.procs("glGetProgramBinaryOES"));
    calls.load = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(cache.procs("glProgramBinaryOES"));
    if (!calls.get || !calls.load) return std::nullopt;
    return calls;
}

std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (const char c : bytes) {
        // Without the cast a byte above 127 could extend its sign and flip the upper bits as well.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

// A null from GL becomes an empty string, as building a std::string from null is undefined.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// Files through C's calls rather than streams, which would bring the locales into the page.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File OpenFile(const std::filesystem::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode), &std::fclose);
}

template <typename T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Copies the raw bytes Put wrote and moves the view past them; when too few are left, both view
// and value stay as they were.
template <typename T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof(T)) return false;
    std::memcpy(&value, in.data(), sizeof(T));
    in.remove_prefix(sizeof(T));
    return true;
}

}  // namespace

std::string ProgramKey(std::string_view vertexSource, std::string_view fragmentSource) {
    std::string sources(vertexSource);
    // The separator keeps the boundary in the digest: "ab" with "c" must not hash like "a" with
    // "bc".
    sources += '\0';
    sources += fragmentSource;
    std::string key = GlString(GL_VENDOR) + " | " + GlString(GL_RENDERER) + " | " +
                      GlString(GL_VERSION) + " | " + std::to_string(Digest(sources));
    for (char& c : key)
        if (c == '\n') c = ' ';  // the key is one line of the file
    return key;
}

GLuint LoadProgram(const ProgramCache& cache, std::string_view key) {
    const std::optional<Calls> calls = CallsOf(cache);
    if (!calls) return 0;
    const File file = OpenFile(cache.file, "rb");
    if (!file) return 0;
    std::string bytes;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.append(chunk, n);
    // fread returns 0 at the end and on an error alike, so only this tells a whole read from a
    // broken one.
    if (std::ferror(file.get())) return 0;
    std::string_view in(bytes);
    if (in.substr(0, Magic.size()) != Magic) return 0;
    in.remove_prefix(Magic.size());
    const std::size_t line = in.find('\n');
    if (line == std::string_view::npos || in.substr(0, line) != key) return 0;
    in.remove_prefix(line + 1);
    std::uint32_t format = 0, size = 0;
    std::uint64_t digest = 0;
    // The size must match exactly, so extra bytes at the end are refused as well as missing ones.
    if (!Take(in, format) || !Take(in, size) || !Take(in, digest) || in.size() != size ||
        Digest(in) != digest)
        return 0;  // cut short or damaged: never handed to the driver

    const GLuint program = glCreateProgram();
    calls->load(program, format, in.data(), static_cast<GLint>(size));
    // The driver may still refuse a binary that is intact, and the link status is what tells.
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool SaveProgram(const ProgramCache& cache, GLuint program, std::string_view key) {
    const std::optional<Calls> calls = CallsOf(cache);
    if (!calls) return false;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0) return false;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    calls->get(program, length, &written, &format, binary.data());
    if (written <= 0) return false;
    // Only the bytes the driver reports as written count, which may be fewer than the length it
    // asked for.
    const std::string_view payload(binary.data(), static_cast<std::size_t>(written));

    std::string out(Magic);
    out += key;
    out += '\n';
    Put(out, static_cast<std::uint32_t>(format));
    Put(out, static_cast<std::uint32_t>(payload.size()));
    Put(out, Digest(payload));
    out += payload;

    // Written aside and renamed over, so a run stopped halfway leaves the old file or none.
    std::error_code ec;
    // An error here is passed over: if the directory is missing, opening the file below fails, and
    // rename sets ec afresh.
    std::filesystem::create_directories(cache.file.parent_path(), ec);
    std::filesystem::path temporary = cache.file;
    temporary += ".tmp";
    {
        File file = OpenFile(temporary, "wb");
        if (!file) return false;
        const bool written = std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
        // Closed by hand because buffered bytes may fail to reach the disk only now. The close
        // comes first in the test, so a short write closes the file too.
        if (std::fclose(file.release()) != 0 || !written) return false;
    }
    std::filesystem::rename(temporary, cache.file, ec);
    return !ec;
}

}  // namespace engine::gles2
