#pragma once
#include <filesystem>

namespace eq {

// Keeps a second copy of the game from writing the same saves: an exclusive lock on one file beside the
// store, held while the store is open. The system lets go of it when the process ends, however it ends.
class StoreLock {
public:
    enum class State {
        None,           // no lock taken (a store in memory)
        Held,           // ours: this process may write the store
        HeldByAnother,  // another running copy writes it
        Unavailable,    // the lock file cannot be made (a read-only folder)
    };

    StoreLock() = default;
    // Never blocks.
    static StoreLock Take(const std::filesystem::path& lockFile);
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    State state() const { return state_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Release();

    int fd_ = -1;
    State state_ = State::None;
    std::filesystem::path file_;
};

}  // namespace eq
