// ordano-cli: shows, imports, checks, solves, hints and makes puzzles in batch.
#include "cli.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

// Ctrl+C sets the commands' stop flag instead of killing the program in the
// middle of a write. SIGINT is blocked in every thread and taken by one that
// waits for it; a second Ctrl+C ends the program at once, as usual.
class TInterruptWatch {
  public:
    explicit TInterruptWatch(std::atomic<bool>& stop) {
        struct sigaction current {};
        // Started with Ctrl+C ignored (in the background of a script): leave it so.
        if (::sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        // Before any thread starts, so that every thread inherits the mask.
        ::pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        thread_ = std::thread([this, &stop] { watch(stop); });
    }
    ~TInterruptWatch() {
        if (!thread_.joinable()) return;
        bool waiting = false;
        {
            std::lock_guard lock(mutex_);
            done_ = true;
            waiting = !caught_;
        }
        // The watcher still waits for the signal: this one only wakes it.
        if (waiting) ::pthread_kill(thread_.native_handle(), SIGINT);
        ended_.notify_all();
        thread_.join();
    }
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

  private:
    void watch(std::atomic<bool>& stop) {
        int signal = 0;
        ::sigwait(&set_, &signal);
        std::unique_lock lock(mutex_);
        if (done_) return;
        caught_ = true;
        stop = true;
        ::pthread_sigmask(SIG_UNBLOCK, &set_, nullptr);
        ended_.wait(lock, [this] { return done_; });
    }

    sigset_t set_{};
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool caught_ = false;
    std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
    // Standard input is read a byte at a time for a stream of puzzles.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::atomic<bool> stop = false;
    const TInterruptWatch watch(stop);
    return ordano::runCli(args, {std::cin, std::cout, std::cerr, &stop});
}
