// Runs a piece of a test in a child process, for what must not touch the
// test process itself: a lower file size limit, an unprivileged user, a kill
// in the middle of a write.
#pragma once

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ordano::test {

struct TChildLimits {
    bool unprivileged = false; // as root, become user and group 65534 first
    long fileSizeLimit = -1;   // bytes a file may grow to; -1 for no limit
    bool dieAtLimit = false;   // the default SIGXFSZ: killed in the middle of a write
};

struct TChildEnd {
    bool exited = false;
    int code = -1;  // exit status when exited
    int signal = 0; // the signal that ended it otherwise
};

inline TChildEnd waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    TChildEnd end;
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// The child's exit status is body's result.
inline TChildEnd runInChild(const TChildLimits& limits, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(120);
        if (limits.fileSizeLimit >= 0) {
            const rlimit rl{static_cast<rlim_t>(limits.fileSizeLimit),
                            static_cast<rlim_t>(limits.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(121);
        }
        std::signal(SIGXFSZ, limits.dieAtLimit ? SIG_DFL : SIG_IGN);
        ::_exit(body());
    }
    return waitChild(pid);
}

} // namespace ordano::test
