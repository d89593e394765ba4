// A name turned into something that can be opened: a plain file in the install directory
// (resource flag 0) or an entry of the resource archive (resource flag 1).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/io/InputStream.h"
#include "runtime/io/OutputStream.h"
#include "runtime/lang/String.h"

class FilePath : public Object {
public:
    static constexpr int32_t kPlainFile = 0;
    static constexpr int32_t kResource = 1;

    // For a plain file the path is the install directory, "\" and the name; for a resource the
    // name unchanged.
    FilePath(StringRef name, int32_t resourceFlag);

    // A plain file: a FileInputStream on the path, null when the file does not exist or cannot
    // be opened. A resource: the archive lookup, null when the entry is not found.
    InputStreamRef openInputStream();
    // A new FileOutputStream on the path; it replaces the file.
    OutputStreamRef openOutputStream();

    StringRef path() const { return path_; }
    int32_t resourceFlag() const { return resourceFlag_; }

private:
    StringRef path_;
    int32_t resourceFlag_ = 0;
};

// The path of a name in a folder: the folder, "\\" and the name (the name alone without a folder).
StringRef pathInFolder(const StringRef& folder, StringRef name);
// The install-directory path of a plain file's name.
StringRef installPathOf(StringRef name);

// A path as a message prints it: the host's bytes, whatever the folder's name is made of, with
// what cannot be printed escaped.
std::string messagePathOf(const StringRef& path);
// A FileInputStream on the file at the path; null when it does not exist, is a folder or cannot be
// opened.
InputStreamRef openPlainFile(const StringRef& path);

// Why a plain file that could not be opened for reading was not.
enum class UnopenedFile {
    Missing,     // nothing at the path
    NotRegular,  // a folder, FIFO, socket or device
    Unreadable,  // a file that cannot be opened (no permission, say)
};
UnopenedFile whyUnopened(StringRef path);
// The reason as a sentence part ("the file is missing").
const char* describeUnopened(UnopenedFile why);
