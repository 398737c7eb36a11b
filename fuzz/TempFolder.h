#pragma once
// A folder of its own under /tmp for a fuzz target that reads files, removed with everything in it when the
// program ends. Made once, before the first input; stops the program when it cannot be made.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        std::string pattern = "/tmp/lumora-" + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fuzzsupport
