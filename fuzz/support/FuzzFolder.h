// A temporary folder of one fuzz process for the files under test, removed when the process ends.
// It lies in memory (/dev/shm) where the system offers that, so that writing each input as a file
// and the durable saves of the code under test (fsync of files and folders) cost no disk traffic;
// elsewhere it lies in the system's temporary folder.
// Header-only, so that libFuzzer builds (which link only the target file) can use it as well.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FuzzFolder {
public:
    // Creates a fresh folder named `<prefix>-XXXXXX` in memory or in the temporary folder.
    explicit FuzzFolder(const char* prefix) {
        const std::string name = std::string(prefix) + "-XXXXXX";
        std::string pattern = (std::filesystem::path(kMemoryFolder) / name).string();
        if (::access(kMemoryFolder, W_OK) != 0 || ::mkdtemp(pattern.data()) == nullptr) {
            pattern = (std::filesystem::temp_directory_path() / name).string();
            if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        }
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `size` input bytes as the file `name` in the folder, replacing an earlier one.
    void writeFile(const std::filesystem::path& name, const uint8_t* data, size_t size) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    static constexpr const char* kMemoryFolder = "/dev/shm";
    std::filesystem::path path_;
};
