/*
 * Builds paths, opens what they name and explains a failed open. FilePath settles its path once in
 * the constructor, and its flag later picks between the archive lookup and openPlainFile(). The
 * open functions answer null without a reason; whyUnopened() looks at the path afresh to find one,
 * and describeUnopened() and messagePathOf() turn the result into message text.
 */
#include "runtime/io/FilePath.h"

#include <utility>

#include "platform/Files.h"
#include "platform/PathMapping.h"
#include "platform/Utf8Codec.h"
#include "runtime/io/FileInputStream.h"
#include "runtime/io/FileOutputStream.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/io/ResourceArchive.h"

StringRef pathInFolder(const StringRef& folder, StringRef name) {
    // A null name counts as empty, so the folder "C:\App" gives "C:\App\".
    if (!name) name = makeRef<String>(u"");
    std::u16string path;
    if (folder) {
        path.append(folder->view());
        path.push_back(u'\\');
    }
    path.append(name->view());
    return String::fromUtf16(path);
}

StringRef installPathOf(StringRef name) {
    return pathInFolder(getInstallDirectory(), std::move(name));
}

InputStreamRef openPlainFile(const StringRef& path) {
    if (!path) return nullptr;
    DWORD attributes = GetFileAttributesW(path->chars());
    // Folders are turned away here, before a stream is made for them.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return nullptr;
    auto stream = makeRef<FileInputStream>(path);
    // A file that exists may still refuse to open, for instance for lack of permission.
    if (!stream->isOpen()) return nullptr;
    return stream;
}

FilePath::FilePath(StringRef name, int32_t resourceFlag) : resourceFlag_(resourceFlag) {
    // Any flag other than kPlainFile leaves the name as it is, matching the test in
    // openInputStream().
    path_ = resourceFlag == kPlainFile ? installPathOf(std::move(name)) : std::move(name);
}

InputStreamRef FilePath::openInputStream() {
    if (resourceFlag_ != kPlainFile) return ResourceArchive::openEntry(path_);
    return openPlainFile(path_);
}

OutputStreamRef FilePath::openOutputStream() {
    // The stream is handed back even when the file could not be created; its failed() tells.
    return makeRef<FileOutputStream>(path_);
}

UnopenedFile whyUnopened(StringRef path) {
    // A null path is treated like one with nothing there. The answer describes the path at the
    // time of this call, not at the time of the failed open.
    const DWORD attributes = path ? GetFileAttributesW(path->chars()) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES) return UnopenedFile::Missing;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return UnopenedFile::NotRegular;
    // Reached by elimination: something exists and is neither folder nor device. No open is tried
    // here.
    return UnopenedFile::Unreadable;
}

const char* describeUnopened(UnopenedFile why) {
    switch (why) {
        case UnopenedFile::Missing:
            return "the file is missing";
        case UnopenedFile::NotRegular:
            return "the path names no regular file (a folder, FIFO, socket or device)";
        case UnopenedFile::Unreadable:
            return "the file cannot be opened for reading";
    }
    // Serves a value outside the enumerators.
    return "the file cannot be opened";
}

std::string messagePathOf(const StringRef& path) {
    if (!path) return std::string();
    const std::optional<std::string> hostPath = platform::toHostPath(path->chars());
    // Without a host path the text falls back to the path's own UTF-8 form; both are escaped.
    return platform::escapedForMessage(hostPath ? *hostPath : path->toUtf8());
}
