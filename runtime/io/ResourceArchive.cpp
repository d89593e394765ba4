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

ArchiveStatus statusOfUnopened(const StringRef& path) {
    switch (whyUnopened(path)) {
        case UnopenedFile::Missing:
            return ArchiveStatus::Missing;
        case UnopenedFile::NotRegular:
            return ArchiveStatus::NotRegular;
        case UnopenedFile::Unreadable:
            break;
    }
    return ArchiveStatus::Unreadable;
}

// Walks the entries of the archive from its first one, counting them in `check`. For each entry
// that lies whole inside the file, visit(data, file, name, size) is called with the data stream
// standing at the entry's first byte; when it answers true the walk stops there. Answers how the
// walk ended; for a damaged entry whose name was read, check.faultyEntry holds it.
template <typename Visit>
ArchiveStatus walkEntries(ArchiveCheck& check, Visit visit) {
    StringRef path = installPathOf(makeRef<String>(kFileName));
    auto file = makeRef<FileInputStream>(path);
    if (!file->isOpen()) return statusOfUnopened(path);
    if (file->remaining() == FileInputStream::kNoLimit) return ArchiveStatus::Unreadable;
    if (file->remaining() == 0) return ArchiveStatus::Empty;
    FileInputStream& archive = *file;
    auto data = makeRef<DataInputStream>(std::move(file));

    if (data->skip(kHeaderSize) != kHeaderSize) return ArchiveStatus::HeaderCut;
    // Every step is measured against the bytes the file still holds, so a damaged archive ends
    // the scan instead of sending it past the end of the file.
    while (data->available() > 0) {
        if (data->available() < 2) return ArchiveStatus::EntryHeadCut;
        // The name and the size must lie inside the file; a damaged byte count is refused before
        // anything is allocated for it.
        const int32_t nameBytes = data->readUnsignedShort();
        if (data->available() - 4 < nameBytes) return ArchiveStatus::EntryHeadCut;
        StringRef entryName = data->readUTFBytes(nameBytes);
        int32_t size = data->readInt();
        check.faultyEntry = entryName;
        if (size < 0) return ArchiveStatus::NegativeSize;
        if (size > data->available()) return ArchiveStatus::EntryDataCut;
        check.faultyEntry.clear();
        if (visit(data, archive, entryName, size)) return ArchiveStatus::Intact;
        if (data->skip(size) != size) return ArchiveStatus::EntryDataCut;
        ++check.entryCount;
    }
    return ArchiveStatus::Intact;
}

}  // namespace

InputStreamRef openEntry(StringRef name) {
    if (!name) return nullptr;
    StringRef wanted = entryNameOf(std::move(name));
    InputStreamRef found;
    ArchiveCheck check;
    walkEntries(check, [&](const Ref<DataInputStream>& data, FileInputStream& archive,
                           const StringRef& entryName, int32_t size) {
        if (entryName->view() != wanted->view()) return false;
        archive.setLimit(size);
        found = data;
        return true;
    });
    return found;
}

ArchiveCheck checkArchive() {
    ArchiveCheck check;
    check.status = walkEntries(check, [](const Ref<DataInputStream>&, FileInputStream&, const StringRef&,
                                         int32_t) { return false; });
    return check;
}

const char* describeArchiveStatus(ArchiveStatus status) {
    switch (status) {
        case ArchiveStatus::Intact:
            return "the file is whole";
        case ArchiveStatus::Missing:
            return describeUnopened(UnopenedFile::Missing);
        case ArchiveStatus::NotRegular:
            return describeUnopened(UnopenedFile::NotRegular);
        case ArchiveStatus::Unreadable:
            return describeUnopened(UnopenedFile::Unreadable);
        case ArchiveStatus::Empty:
            return "the file is empty";
        case ArchiveStatus::HeaderCut:
            return "the file is cut short before its first entry";
        case ArchiveStatus::EntryHeadCut:
            return "the file is cut short in the name or size of an entry";
        case ArchiveStatus::NegativeSize:
            return "an entry declares a negative size";
        case ArchiveStatus::EntryDataCut:
            return "the file is cut short inside an entry";
    }
    return "the file is damaged";
}

}  // namespace ResourceArchive
