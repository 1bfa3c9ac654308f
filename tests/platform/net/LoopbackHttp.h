// Loopback HTTP servers for tests: cpp-httplib for behaviour, and a raw capture server that
// records the exact request bytes (header order included).
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace TestNet {

// Runs a cpp-httplib server on its own thread. Callers put their handlers on server, call Start,
// and then build addresses with Url; port is 0 until then.
class HttpServer {
public:
    httplib::Server server;
    int port = 0;

    void Start() {
        // Binding happens on the caller's thread, so the port is known before the listening thread
        // starts. Start then waits until the server runs, so a request made after it finds a
        // listener.
        port = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpServer() {
        server.stop();
        // stop makes the listening call return, which lets the join finish. There is no thread to
        // join if Start was never called.
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    std::thread thread_;
};

// Accepts connections one at a time, keeps the last raw request, answers with a fixed reply.
class RawCaptureServer {
public:
    // The default reply announces 2 bytes, the length of its "{}" body; a custom reply is sent as
    // given and needs a matching length of its own.
    explicit RawCaptureServer(std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
        : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0, so the system picks a free one, and getsockname reads it back.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        // Started last, once the socket listens and all members are constructed, since Loop uses
        // them at once.
        thread_ = std::thread([this] { Loop(); });
    }
    ~RawCaptureServer() {
        // Set before the socket is shut down, so that Loop, once woken from accept, doesn't wait
        // for another connection.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Returns a copy, taken under the lock because Loop writes from its own thread; empty before
    // the first request.
    std::string LastRequest() {
        std::lock_guard<std::mutex> lock(mu_);
        return last_;
    }
    int port = 0;

private:
    void Loop() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[4096];
            // Stays npos until the blank line after the headers arrives, then holds the full
            // request size. With that line at offset 100 and a Content-Length of 5 it is 100 + 4 +
            // 5 = 109.
            std::size_t need = std::string::npos;
            while (true) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
                auto end = req.find("\r\n\r\n");
                if (end != std::string::npos && need == std::string::npos) {
                    std::size_t body = 0;
                    auto cl = req.find("Content-Length: ");
                    // 16 is the length of "Content-Length: ". The check against end keeps the same
                    // words in a body from being taken for the header.
                    if (cl != std::string::npos && cl < end) body = std::stoul(req.substr(cl + 16));
                    need = end + 4 + body;
                }
                if (need != std::string::npos && req.size() >= need) break;
            }
            {
                // Stored before the reply goes out, so a client that has its answer finds its own
                // request in LastRequest.
                std::lock_guard<std::mutex> lock(mu_);
                last_ = req;
            }
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string reply_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mu_;
    std::string last_;
};

// A port on loopback that nothing listens on.
inline int ClosedPort() {
    // The socket is bound to get a free port number but never listens, and it is closed before the
    // number is returned.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace TestNet
