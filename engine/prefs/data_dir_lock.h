#pragma once
#include <filesystem>

namespace engine {

// Keeps a second game process off a data folder: an exclusive lock on the folder itself, which
// the system drops when the process ends, however it ends, so a crash never leaves it locked.
class DataDirLock {
public:
    enum class Result { Held, Busy, Unavailable };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Creates the folder when missing. Busy: another process holds it. Unavailable: the folder
    // cannot be opened or locked at all (the store then says what is wrong with it).
    Result Take(const std::filesystem::path& folder);

private:
    int fd_ = -1;
};

}  // namespace engine
