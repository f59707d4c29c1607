// A blocking probe of a web address over a plain socket.

#include <platform/services/web_probe.h>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tp {

namespace {

// Splits a web address into host, port and path, resolves the host, and tries the resulting
// endpoints in turn until one opens or time runs out. One absolute deadline is passed through
// connecting, sending and reading, so a slow step leaves less time for the next. For http the
// answer comes from the status line; for https the connection alone decides. Each attempt has its
// own socket, closed before the next begins.
struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path;
};

std::optional<Address> parseAddress(std::string_view text) {
    Address a;
    if (text.starts_with("http://")) {
        text.remove_prefix(7);
        a.port = "80";
    } else if (text.starts_with("https://")) {
        text.remove_prefix(8);
        a.secure = true;
        a.port = "443";
    } else {
        return std::nullopt;
    }
    const size_t slash = text.find('/');
    std::string_view authority = text.substr(0, slash);
    a.path = slash == std::string_view::npos ? "/" : std::string(text.substr(slash));
    if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        a.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
    }
    a.host = std::string(authority);
    // Characters that could end the request line or add a header are not part of any address.
    const auto unsafe = [](char c) { return c <= ' ' || c == 0x7f; };
    for (const std::string* part : {&a.host, &a.port, &a.path})
        for (char c : *part)
            if (unsafe(c))
                return std::nullopt;
    if (a.host.empty() || a.port.empty())
        return std::nullopt;
    return a;
}

// Sole owner of a descriptor. Copying is deleted because two owners would close the same number
// twice, the second time perhaps after it was reused. A negative descriptor is accepted and never
// closed.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd_ >= 0)
            close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative timeout as "wait forever".
int msLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A signal can interrupt poll early; the retry asks for the time left again, so interruptions do
// not extend the wait.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    while (true) {
        const int ready = poll(&p, 1, msLeft(deadline));
        // poll may report an error or hang-up that was not asked for; without the requested event
        // that counts as failure.
        if (ready > 0)
            return (p.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// The socket is left non-blocking, so later sends and reads on it rely on waitFor for their
// waiting.
bool connectWithin(int fd, const addrinfo& target, Clock::time_point deadline) {
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK) != 0)
        return false;
    if (connect(fd, target.ai_addr, target.ai_addrlen) == 0)
        return true;
    if (errno != EINPROGRESS || !waitFor(fd, POLLOUT, deadline))
        return false;
    // Writability only says the attempt has ended; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool sendAll(int fd, const std::string& data, Clock::time_point deadline) {
    size_t sent = 0;
    while (sent < data.size()) {
        if (!waitFor(fd, POLLOUT, deadline))
            return false;
        // send may take only part of the data, hence the running offset. MSG_NOSIGNAL turns a
        // closed peer into an error return instead of SIGPIPE, which by default ends the process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The status of "HTTP/1.x NNN ..."; nullopt for anything else.
std::optional<int32_t> readStatus(int fd, Clock::time_point deadline) {
    std::string line;
    char buffer[256];
    // The status line may arrive in pieces. The cap stops a reply with no newline: the last read
    // starts at 1023 bytes at most, so the text stays within 1279.
    while (line.find('\n') == std::string::npos && line.size() < 1024) {
        if (!waitFor(fd, POLLIN, deadline))
            return std::nullopt;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    if (!line.starts_with("HTTP/") || line.find(' ') == std::string::npos)
        return std::nullopt;
    const size_t at = line.find(' ') + 1;
    int32_t status = 0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), status);
    // Exactly three characters must parse: in "HTTP/1.1 200 OK" the number starts at 9 and ends at
    // 12, while "20" or "2000" is refused.
    if (error != std::errc() || end != line.data() + at + 3)
        return std::nullopt;
    return status;
}

} // namespace

bool webAddressOpens(const std::string& address, std::chrono::milliseconds timeout) {
    const auto parsed = parseAddress(address);
    if (!parsed)
        return false;
    const Clock::time_point deadline = Clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(parsed->host.c_str(), parsed->port.c_str(), &hints, &found) != 0 || !found)
        return false;
    bool opened = false;
    for (const addrinfo* target = found; target && !opened && msLeft(deadline) > 0;
         target = target->ai_next) {
        Socket socket(::socket(target->ai_family, target->ai_socktype, target->ai_protocol));
        if (socket.fd() < 0 || !connectWithin(socket.fd(), *target, deadline))
            continue;
        if (parsed->secure) {
            opened = true;
            break;
        }
        const std::string request = "GET " + parsed->path + " HTTP/1.0\r\nHost: " + parsed->host +
                                    "\r\nConnection: close\r\n\r\n";
        if (!sendAll(socket.fd(), request, deadline))
            continue;
        const auto status = readStatus(socket.fd(), deadline);
        // A redirect such as 301 counts as open and is not followed; a 404 or unreadable status
        // moves on to the next endpoint.
        opened = status && *status >= 100 && *status < 400;
    }
    // The loop's targets point into this list, so it is freed only after the loop, which leaves by
    // break and never by return.
    freeaddrinfo(found);
    return opened;
}

} // namespace tp
