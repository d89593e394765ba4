// A fresh folder that serves as the install directory for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/io/InstallDirectory.h"
#include "runtime/lang/String.h"

// The install directory is set through free functions and so is shared by the whole process; keep
// one of these alive at a time, declared before any path is opened.
class TemporaryInstallFolder {
public:
    TemporaryInstallFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-install-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable copy that ends in a
        // zero byte.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) != nullptr) path_ = name.data();
        setInstallDirectory(String::fromUtf8(path_.string()));
    }
    ~TemporaryInstallFolder() {
        releaseInstallDirectory();
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryInstallFolder(const TemporaryInstallFolder&) = delete;
    TemporaryInstallFolder& operator=(const TemporaryInstallFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The file is flushed and closed when the function returns, so a stream opened next sees
        // every byte.
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writeText(const std::string& name, const std::string& text) const {
        writeFile(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::vector<uint8_t> readFile(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        // These iterators take raw characters, blanks and line ends included. A file that cannot
        // be opened gives an empty vector.
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::filesystem::path path_;
};
