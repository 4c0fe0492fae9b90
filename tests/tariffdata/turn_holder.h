#pragma once
// A copy of the program that stands in for another in the settings tests: a child process that
// holds the turn at saving a settings file until it is told to go on or killed, and that can stop
// itself while it holds it, as a copy stopped with Ctrl-Z in the middle of its save.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "tariffdata/settings_store.h"

namespace quotiva::testing {

class TurnHolder {
  public:
    enum class When { Held, HeldAndStopped };

    // The child takes the turn at saving `file`, reads the file as it stands, says so through a
    // pipe (and stops itself, for HeldAndStopped), and waits for a line; then it writes back what
    // it read with `addLine` at its end, as a writer that read the file at the start of its turn
    // does, and ends. `ownTemp`, when given, is a file the child makes in the folder as Qt's
    // writer makes its half-written file, and removes before it ends, as that writer renames it.
    TurnHolder(const std::string& file, const std::string& addLine, When when = When::Held,
               const std::string& ownTemp = "") {
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(up[0]);
            close(down[1]);
            SettingsSaveTurn turn(file, std::chrono::minutes(5));
            if (!turn.held()) _exit(5);
            std::ostringstream text;
            text << std::ifstream(file, std::ios::binary).rdbuf();
            const std::string read = text.str();
            if (!ownTemp.empty()) std::ofstream(ownTemp, std::ios::binary) << read;
            char byte = 1;
            if (write(up[1], &byte, 1) != 1) _exit(2);
            if (when == When::HeldAndStopped) raise(SIGSTOP);
            if (::read(down[0], &byte, 1) != 1) _exit(2);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << read << addLine << "\n";
            if (!ownTemp.empty()) unlink(ownTemp.c_str());
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        held_ = up[0];
        go_ = down[1];
    }
    ~TurnHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (held_ >= 0) close(held_);
        if (go_ >= 0) close(go_);
    }
    TurnHolder(const TurnHolder&) = delete;
    TurnHolder& operator=(const TurnHolder&) = delete;

    // Blocks until the child holds the turn (a read of the pipe, which ends if the child does),
    // and, for HeldAndStopped, until it has stopped.
    bool holds(When when = When::Held) {
        char byte = 0;
        if (pid_ <= 0 || read(held_, &byte, 1) != 1) return false;
        if (when == When::Held) return true;
        int status = 0;
        return waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
    }
    // Lets the child (continued, if it stopped) write and end; its exit status (0: it wrote).
    int goOn() {
        ::kill(pid_, SIGCONT);
        const char byte = 1;
        if (write(go_, &byte, 1) != 1) return -1;
        return reap();
    }
    // Kills the child as it holds the turn.
    int kill() {
        ::kill(pid_, SIGKILL);
        return reap();
    }

  private:
    int reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    pid_t pid_ = -1;
    int held_ = -1;
    int go_ = -1;
};

}  // namespace quotiva::testing
