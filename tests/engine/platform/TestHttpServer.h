/*
 * Accepts connections on a background thread, reads one request from each, passes it to a handler
 * supplied by the test and sends back the reply. Construction binds and starts the thread;
 * destruction stops and joins it. The hit counts are shared between that thread and the test under
 * a mutex, while the handler runs on the server thread, so state it shares with the test needs its
 * own synchronisation.
 */
#pragma once
// A small HTTP server on the loopback interface for tests of web requests and downloads.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::test {

/// A one-connection-at-a-time HTTP server on 127.0.0.1 and a free port, for the length of a test.
class TestHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
    };
    using Handler =
        std::function<Response(const std::string& method, const std::string& path, const std::string& body)>;

    explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free one, which getsockname then reports.
        address.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 8) != 0)
            throw std::runtime_error("the test server cannot listen");
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the members the thread uses are
        // constructed.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        // Serve sees the flag within about 20 ms unless it is answering. Joining comes before
        // closing, so the thread never polls a closed descriptor.
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // An unseen path gets a zero entry, which is why this method is not const.
        return hits_[path];
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The timeout makes the loop look at the stop flag even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }
    void Answer(int client) {
        std::string request;
        char buffer[4096];
        std::size_t headerEnd;
        // TCP may split a request anywhere, so reading goes on until the blank line that ends the
        // headers.
        while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::size_t contentLength = 0;
        // The prefix is 16 characters long, and stoul stops at the carriage return after the
        // digits. Without the header the body counts as empty.
        if (auto at = request.find("Content-Length: "); at != std::string::npos && at < headerEnd)
            contentLength = std::stoul(request.substr(at + 16));
        while (request.size() < headerEnd + 4 + contentLength) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::string method = request.substr(0, request.find(' '));
        // For "POST /a HTTP/1.1" the method has 4 characters, so the path starts at 5 and ends
        // before the next space.
        std::size_t pathStart = method.size() + 1;
        std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        {
            // Counted before the reply, so a client holding its answer already sees the hit. The
            // lock is released before the handler runs, so the handler may call Hits.
            std::lock_guard lock(mutex_);
            ++hits_[path];
        }
        Response response = handler_(method, path, request.substr(headerEnd + 4, contentLength));
        std::string text = "HTTP/1.1 " + std::to_string(response.status) +
                           " X\r\nContent-Length: " + std::to_string(response.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + response.body;
        for (std::size_t sent = 0; sent < text.size();) {
            // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
            // client into an error instead of a SIGPIPE that would kill the test process.
            ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, int> hits_;
};

}  // namespace engine::test
