/*
 * Gives a test a real HTTP endpoint on this machine. Routes go in through Http(), Start() binds a
 * port and waits for the listener, and only then does Url() build addresses that reach it.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// A cpp-httplib server on 127.0.0.1 at a free port, served from its own thread until destroyed.
class LoopbackServer {
  public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return server_; }

    bool Start() {
        // Binding comes before the thread starts, so the port is known on this thread and Url()
        // needs no lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits at most 500 times 2 ms, about a second, so a listener that fails makes Start()
        // return false instead of hanging.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_.is_running();
    }
    void Stop() {
        // Once joined the thread is no longer joinable, so Stop() may run again from the
        // destructor; it also does nothing if Start() never launched a thread.
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testing_support
