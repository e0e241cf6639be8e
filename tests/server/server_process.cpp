/*
 * Runs the server as a child process and talks to it over loopback sockets. The constructor forks,
 * then blocks until the child's first output line gives the port that each later call connects to.
 * The pid is the shared state: stopping or killing reaps the child and sets it to -1, so the
 * destructor does nothing after either. A failed start shows as port 0.
 */
#include "server/server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace testing_support {
namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One send may take only part of the bytes, so it goes on from where the last ended. MSG_NOSIGNAL
// makes a closed peer a failed send, not a SIGPIPE that would end the test program.
bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& dataDir, const std::vector<std::string>& extra) {
    int out[2];
    if (pipe(out) != 0) return;
    // Port 0 lets the system choose a free one.
    std::vector<std::string> args = {BEETLE_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data-dir",
                                     dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed; _exit skips the exit handlers and buffers copied from
        // the parent.
        _exit(127);
    }
    // While the parent held this end open, the read below would never see the end of the pipe if
    // the child died silently.
    close(out[1]);
    // The first line names the bound address: "beetle-server listening on 127.0.0.1:PORT".
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on 127.0.0.1:") != std::string::npos && colon != std::string::npos) {
        port_ = std::atoi(line.c_str() + colon + 1);
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

int ServerProcess::Stop() {
    // A pid of -1 or 0 must not reach kill, which would signal many processes.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

HttpAnswer ServerProcess::Call(
    const std::string& method, const std::string& path, const std::string& body,
    const std::vector<std::pair<std::string, std::string>>& headers) const {
    HttpAnswer answer;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return answer;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return answer;
    }
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                          "Connection: close\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "\r\n";
    request += body;
    // A server that answers before reading the whole body (413) may close early: read anyway.
    SendAll(fd, request);
    std::string got;
    char buffer[16384];
    ssize_t n = 0;
    // "Connection: close" lets the end of the stream mark the end of the answer.
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0)
        got.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    const auto headEnd = got.find("\r\n\r\n");
    if (headEnd == std::string::npos || got.compare(0, 9, "HTTP/1.1 ") != 0) return answer;
    // The status follows the nine characters of "HTTP/1.1 ", so "HTTP/1.1 201 Created" gives 201.
    answer.status = std::atoi(got.c_str() + 9);
    std::size_t at = got.find("\r\n") + 2;
    // The last header line ends at headEnd, so the step past it ends the loop.
    while (at < headEnd) {
        const auto end = got.find("\r\n", at);
        const std::string line = got.substr(at, end - at);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            std::size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            answer.headers[Lower(line.substr(0, colon))] = line.substr(v);
        }
        at = end + 2;
    }
    answer.body = got.substr(headEnd + 4);
    return answer;
}

}  // namespace testing_support
