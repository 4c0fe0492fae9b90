#pragma once
// A child process that a kill test forks, lets write, and kills with SIGKILL. The child says
// through a pipe when it is past its first write, and the parent waits for that before it picks
// its random moment: a child killed while it is still starting up (a slow or busy machine) would
// test nothing, and a test that counts on having seen stored values would fail by chance.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace quotiva::testing {

class KilledChild {
public:
    // What the child runs: it calls ready() once it is past its first write, then writes until it
    // is killed. It must never return; if it does, or throws, the child ends with status 3.
    using Body = std::function<void(const std::function<void()>& ready)>;

    explicit KilledChild(const Body& body) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            close(fds[0]);
            const int out = fds[1];
            bool told = false;
            try {
                body([out, &told] {
                    if (told) return;
                    told = true;
                    const char byte = 1;
                    if (write(out, &byte, 1) != 1) _exit(4);
                    close(out);
                });
            } catch (...) {
            }
            _exit(3);
        }
        close(fds[1]);
        ready_ = fds[0];
    }
    ~KilledChild() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (ready_ >= 0) close(ready_);
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    // Waits until the child says it is past its first write. False when it ended first or did not
    // say so within `limit` (a generous bound: only a hung child reaches it).
    bool waitReady(std::chrono::milliseconds limit = std::chrono::minutes(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{ready_, POLLIN, 0};
            const int n = poll(&p, 1, static_cast<int>(left.count()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            char byte = 0;
            return read(ready_, &byte, 1) == 1;  // 0: the child ended without saying so
        }
    }

    // Kills the child and reaps it; true when it died of the kill (it was still writing), false
    // when it had ended by itself.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool reaped = waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int ready_ = -1;
};

}  // namespace quotiva::testing
