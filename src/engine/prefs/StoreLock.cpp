#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace eq {

StoreLock StoreLock::Take(const std::filesystem::path& lockFile) {
    StoreLock lock;
    lock.file_ = lockFile;
    // No link is followed: the lock file must be the one in the data folder.
    lock.fd_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock.fd_ < 0) {
        lock.state_ = State::Unavailable;
        return lock;
    }
    // A lock of the open file itself (not of the process), so it goes with the process, kills included.
    if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
        lock.state_ = State::Held;
    } else {
        lock.state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
        lock.Release();
    }
    return lock;
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::None)),
      file_(std::move(other.file_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::None);
        file_ = std::move(other.file_);
    }
    return *this;
}

StoreLock::~StoreLock() {
    Release();
}

void StoreLock::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace eq
