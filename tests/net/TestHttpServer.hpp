/*
 * Gives the network tests a real socket to talk to, with answers fixed in advance. One thread
 * accepts connections and hands each to a worker, which reads a request, looks up its path and
 * sends the mapped text as it stands. The destructor raises a shared stop flag that the loops
 * poll, then joins the threads.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rgtest {

// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests: each path answers with a canned raw
// response; a path mapped to "" never answers (the client must time out).
class TestHttpServer {
  public:
    // The socket already listens when the constructor returns, so a client may connect before the
    // serving thread first runs.
    explicit TestHttpServer(std::map<std::string, std::string> routes) : routes_(std::move(routes)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname then reads back.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        // The serving thread must end first: it adds to workers_, which the next loop walks.
        thread_.join();
        for (auto& t : workers_) t.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

    // A port on which nothing listens: bound, then closed again.
    static int closedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

    // extraHeaders must bring its own line ends, as in "Location: /page\r\n", since the blank line
    // follows directly.
    static std::string response(int status, const std::string& body, const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) +
               " Status\r\nContent-Type: text/html; charset=utf-8\r\n" +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
               "\r\n" + body;
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop notice stop_; a bare accept could block forever.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            workers_.emplace_back([this, client] { answer(client); });
        }
    }

    void answer(int client) {
        std::string request;
        char buf[2048];
        // The blank line may arrive split over two reads, so the whole text is searched each time.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        ++requests_;
        std::string path;
        // In "GET /page HTTP/1.1" the spaces are at 3 and 9, so 5 characters from 4 are taken.
        if (auto sp = request.find(' '); sp != std::string::npos)
            path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        auto it = routes_.find(path);
        std::string reply = it == routes_.end() ? response(404, "no such page") : it->second;
        if (reply.empty()) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // never answers
        } else {
            size_t sent = 0;
            while (sent < reply.size()) {
                // A send may take only part of the reply. MSG_NOSIGNAL turns a client that hung up
                // into an error here instead of a signal that ends the test program.
                ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }

    // Read by several workers without a lock, which holds only while nothing changes it after
    // construction.
    std::map<std::string, std::string> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
    std::vector<std::thread> workers_;  // only touched by the serving thread until the join
};

}  // namespace rgtest
