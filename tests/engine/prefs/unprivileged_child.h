#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// Whether an account without privileges can reach `folder`: every folder above it lets others
// through (a root run drops to such an account; see RunUnprivileged).
inline bool OthersCanReach(const std::filesystem::path& folder) {
    if (geteuid() != 0) return true;
    for (std::filesystem::path p = folder.parent_path(); !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (p == p.root_path()) break;
    }
    return true;
}

// Runs `work` in a child process and returns what it returned; `prepare` runs first in the
// child and gives the text to return instead when it fails.
inline std::string RunInChild(const std::function<std::string()>& prepare, const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = prepare();
        if (out.empty()) out = work();
        ssize_t written = write(fds[1], out.data(), out.size());
        (void)written;
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

// Runs `work` in a child process and returns what it returned. A root test run drops to the
// unprivileged "nobody" account first, since permissions do not stop root.
inline std::string RunUnprivileged(const std::function<std::string()>& work) {
    return RunInChild(
        [] {
            constexpr uid_t kNobody = 65534;
            if (geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0)) return std::string();
            return std::string("could not drop privileges");
        },
        work);
}
