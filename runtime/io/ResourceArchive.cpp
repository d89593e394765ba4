#include "runtime/io/ResourceArchive.h"

#include <utility>

#include "runtime/io/DataInputStream.h"
#include "runtime/io/FileInputStream.h"
#include "runtime/io/FilePath.h"

namespace ResourceArchive {

namespace {

// The requested name without its one leading "/".
StringRef entryNameOf(StringRef name) {
    if (name->length() > 0 && name->charAt(0) == u'/') return name->substring(1);
    return name;
}

}  // namespace

InputStreamRef openEntry(StringRef name) {
    if (!name) return nullptr;
    StringRef wanted = entryNameOf(std::move(name));

    auto file = makeRef<FileInputStream>(installPathOf(makeRef<String>(kFileName)));
    if (!file->isOpen() || file->remaining() == FileInputStream::kNoLimit) return nullptr;
    FileInputStream* archive = file.get();
    auto data = makeRef<DataInputStream>(std::move(file));

    if (data->skip(kHeaderSize) != kHeaderSize) return nullptr;
    // Every step is measured against the bytes the file still holds, so a damaged archive ends
    // the scan instead of sending it past the end of the file.
    while (data->available() > 0) {
        if (data->available() < 2) return nullptr;
        StringRef entryName = data->readUTF();
        if (data->available() < 4) return nullptr;  // the name or the size runs past the end
        int32_t size = data->readInt();
        if (size < 0 || size > data->available()) return nullptr;
        if (entryName->view() == wanted->view()) {
            archive->setLimit(size);
            return data;
        }
        if (data->skip(size) != size) return nullptr;
    }
    return nullptr;
}

}  // namespace ResourceArchive
