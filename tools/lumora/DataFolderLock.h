#pragma once
// The data folder held by one session at a time: an advisory lock (flock) on the file LockFileName in the folder,
// held while this object lives and let go by the system when the process ends, however it ends. A second session
// on the same folder is refused before it reads or writes anything there.

#include <filesystem>
#include <optional>
#include <string>

class DataFolderLock {
public:
    static constexpr const char* LockFileName = "lumora.lock";

    // Takes the folder's lock; none, with the reason in `why`, when another process holds it or the lock file
    // cannot be opened.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string& why);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};
