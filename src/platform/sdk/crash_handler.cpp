#include "platform/sdk/crash_handler.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace engine::sdk {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int SignalCount = sizeof(FatalSignals) / sizeof(FatalSignals[0]);
constexpr std::size_t MaxFolderLength = 3072;
constexpr std::size_t AlternateStackBytes = 64 * 1024;

// A signal handler can reach nothing but static storage, so this slot is the one piece of
// process-wide state of crash reporting: filled before the handlers go in, read-only after.
struct Slot {
    bool installed = false;
    std::uint64_t token = 0;
    char folder[MaxFolderLength + 1] = {};
    struct sigaction previous[SignalCount] = {};
    stack_t previousStack = {};
    bool ownStack = false;
    // What the handler runs on, so that a stack overflow can still be reported.
    alignas(16) char stack[AlternateStackBytes] = {};
};
Slot slot;

// A fixed buffer with the formatting a handler may do: no allocation, no locale, no stdio.
class Text {
  public:
    void Add(const char* s) {
        while (*s && length_ < sizeof(buffer_) - 1)
            buffer_[length_++] = *s++;
    }
    void AddNumber(std::uint64_t n, unsigned base = 10) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[n % base];
            n /= base;
        } while (n > 0 && count < 24);
        while (count > 0 && length_ < sizeof(buffer_) - 1)
            buffer_[length_++] = digits[--count];
    }
    const char* c_str() {
        buffer_[length_] = '\0';
        return buffer_;
    }
    std::size_t length() const { return length_; }

  private:
    char buffer_[MaxFolderLength + 512];
    std::size_t length_ = 0;
};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
    }
    return "signal";
}

void WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    const auto seconds = static_cast<std::uint64_t>(::time(nullptr));
    const auto pid = static_cast<std::uint64_t>(::getpid());

    Text path;
    path.Add(slot.folder);
    path.Add("/crash-");
    path.AddNumber(seconds);
    path.Add("-");
    path.AddNumber(pid);
    path.Add(".txt");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Text report;
        report.Add("beetle crash report\nsignal: ");
        report.AddNumber(static_cast<std::uint64_t>(signal));
        report.Add(" ");
        report.Add(SignalName(signal));
        report.Add("\ncode: ");
        report.AddNumber(static_cast<std::uint64_t>(info ? info->si_code : 0));
        report.Add("\naddress: 0x");
        report.AddNumber(reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr), 16);
        report.Add("\npid: ");
        report.AddNumber(pid);
        report.Add("\ntime: ");
        report.AddNumber(seconds);
        report.Add("\n");
        WriteAll(fd, report.c_str(), report.length());
        ::fsync(fd);
        ::close(fd);
    }

    // Hand the signal on: the handler from before (or the default action, which ends the
    // program) takes it as soon as this one returns.
    for (int i = 0; i < SignalCount; ++i)
        if (FatalSignals[i] == signal) ::sigaction(signal, &slot.previous[i], nullptr);
    errno = savedErrno;
    ::raise(signal);
}

// The browser build has no stack of its own for signals (nor the faults that would need one).
int SignalStack(const stack_t* stack, stack_t* previous) {
#ifdef __EMSCRIPTEN__
    (void)stack;
    (void)previous;
    return -1;
#else
    return ::sigaltstack(stack, previous);
#endif
}

void Uninstall() {
    if (!slot.installed) return;
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(FatalSignals[i], &slot.previous[i], nullptr);
    if (slot.ownStack) SignalStack(&slot.previousStack, nullptr);
    slot.ownStack = false;
    slot.installed = false;
}

}  // namespace

CrashHandlerInstall InstallCrashHandler(const std::filesystem::path& reportFolder) {
    std::error_code ec;
    std::filesystem::create_directories(reportFolder, ec);
    if (ec) return {"create the report folder: " + ec.message(), 0};
    const std::string folder = reportFolder.string();
    if (folder.size() > MaxFolderLength) return {"the report folder's path is too long", 0};
    Uninstall();
    std::memcpy(slot.folder, folder.c_str(), folder.size() + 1);

    stack_t stack{};
    stack.ss_sp = slot.stack;
    stack.ss_size = AlternateStackBytes;
    slot.ownStack = SignalStack(&stack, &slot.previousStack) == 0;

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(FatalSignals[i], &action, &slot.previous[i]);
    slot.installed = true;
    return {{}, ++slot.token};
}

void RemoveCrashHandler(std::uint64_t token) {
    if (token == slot.token) Uninstall();
}

bool CrashHandlerInstalled() {
    return slot.installed;
}

}  // namespace engine::sdk
