/*
 * Holds a folder through an flock on its open descriptor, so the lock lasts as long as fd_ stays
 * open.
 */
#include "engine/prefs/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);
}

DataDirLock::Result DataDirLock::Take(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::Busy : Result::Unavailable;
    }
    // The earlier folder is released only now, so a failed Take leaves the lock already held in
    // place.
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return Result::Held;
}

}  // namespace engine
