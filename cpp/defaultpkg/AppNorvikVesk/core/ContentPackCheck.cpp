/*
 * Checks the installed resource archive and the application descriptor, and turns the first
 * problem found into a file path and a message. findFault runs the checks in a fixed order and
 * stops at the first fault; an empty optional means that a check found nothing. reportFault is
 * separate: it prints such a fault and makes the start-up fail.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ContentPackCheck.h"

#include <cstdio>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "platform/Utf8Codec.h"
#include "runtime/io/ArchiveDigest.h"
#include "runtime/io/FilePath.h"
#include "runtime/io/ResourceArchive.h"

namespace ContentPackCheck {
namespace {

// The file's path in the install directory as a message prints it.
std::string installPath(const char16_t* fileName) {
    return messagePathOf(installPathOf(String::fromUtf16(fileName)));
}

// An entry name is printed whole, a zero character or a quote in it escaped.
std::string entryNamed(const std::string& problem, const std::string& entry) {
    return problem + " (entry \"" + platform::escapedForMessage(entry) + "\")";
}

std::optional<PackFault> archiveFault() {
    const ResourceArchive::ArchiveCheck check = ResourceArchive::checkArchive();
    if (check.status == ResourceArchive::ArchiveStatus::Intact) return std::nullopt;
    std::string problem = ResourceArchive::describeArchiveStatus(check.status);
    // Without a faulty entry the problem concerns the archive as a whole, and the message names
    // the file alone.
    if (check.faultyEntry) problem = entryNamed(problem, check.faultyEntry->toUtf8());
    return PackFault{installPath(ResourceArchive::kFileName), problem};
}

// Every entry the start-up reads before its first loading stage runs is there and not empty.
std::optional<PackFault> neededEntryFault(const std::vector<std::u16string>& neededEntries) {
    for (const std::u16string& name : neededEntries) {
        InputStreamRef in = ResourceArchive::openEntry(String::fromUtf16(name));
        const std::string entry = String::fromUtf16(name)->toUtf8();
        if (!in)
            return PackFault{installPath(ResourceArchive::kFileName),
                             entryNamed("an entry is missing", entry)};
        // The stream is asked before it is closed, and closed before either outcome returns, so no
        // path leaves it open.
        const bool empty = in->available() <= 0;
        in->close();
        if (empty)
            return PackFault{installPath(ResourceArchive::kFileName), entryNamed("an entry is empty", entry)};
    }
    return std::nullopt;
}

// The pack is byte for byte as the content compiler wrote it.
std::optional<PackFault> digestFault() {
    const std::string path = installPath(ResourceArchive::kFileName);
    const std::optional<std::vector<uint8_t>> bytes = ArchiveDigest::readArchiveFile();
    // A file that cannot be read gets its own message, because there are no bytes to compare with
    // a digest.
    if (!bytes) return PackFault{path, "the file cannot be read"};
    const ArchiveDigest::Check check = ArchiveDigest::verify(*bytes);
    if (check.fault == ArchiveDigest::Fault::None) return std::nullopt;
    const std::string problem = ArchiveDigest::describe(check.fault);
    return PackFault{path, check.entry.empty() ? problem : entryNamed(problem, check.entry)};
}

std::optional<PackFault> descriptorFault(MIDlet& application) {
    const std::string path = installPath(MIDlet::kDescriptorFileName);
    InputStreamRef in =
        FilePath(String::fromUtf16(MIDlet::kDescriptorFileName), FilePath::kPlainFile).openInputStream();
    if (!in) {
        return PackFault{
            path,
            describeUnopened(whyUnopened(installPathOf(String::fromUtf16(MIDlet::kDescriptorFileName))))};
    }
    const bool empty = in->available() <= 0;
    in->close();
    if (empty) return PackFault{path, "the file is empty"};
    // The stream above only proves that the file opens and has content. The two properties are
    // asked of the application object, and the first one it lacks is named in the message.
    for (const char16_t* key : {NAME_PROPERTY, VERSION_PROPERTY}) {
        if (!application.getAppProperty(String::fromUtf16(key))) {
            return PackFault{path, "the file does not name " + String::fromUtf16(key)->toUtf8() +
                                       " (it is cut short or not the game's)"};
        }
    }
    return std::nullopt;
}

}  // namespace

// The fixed names come first, then one text pack per language code in the order given: two codes
// add two names. An empty list leaves just the fixed names.
std::vector<std::u16string> neededEntries(const std::vector<std::u16string>& languageCodes) {
    std::vector<std::u16string> names(std::begin(NEEDED_ENTRIES), std::end(NEEDED_ENTRIES));
    for (const std::u16string& code : languageCodes)
        names.push_back(TEXT_PACK_PREFIX + code);
    return names;
}

// The order decides which message appears: an archive that lacks a needed entry is reported with
// that entry's name before its digest is looked at. The descriptor is examined only once all three
// archive checks have passed.
std::optional<PackFault> findFault(MIDlet& application, const std::vector<std::u16string>& languageCodes) {
    if (std::optional<PackFault> fault = archiveFault()) return fault;
    if (std::optional<PackFault> fault = neededEntryFault(neededEntries(languageCodes))) return fault;
    if (std::optional<PackFault> fault = digestFault()) return fault;
    return descriptorFault(application);
}

// The exact file and problem go to the error stream, while the game's stores receive only the
// general damaged pack text.
void reportFault(const PackFault& fault) {
    std::fprintf(stderr, "vesk: %s: %s; the game's data must be installed again\n", fault.file.c_str(),
                 fault.problem.c_str());
    GameStores::failInitialization(String::fromUtf16(DAMAGED_PACK_TEXT));
}

}  // namespace ContentPackCheck
