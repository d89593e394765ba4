#include "cpp/defaultpkg/AppNorvikVesk/core/ContentPackCheck.h"

#include <cstdio>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "platform/PathMapping.h"
#include "platform/Utf8Codec.h"
#include "runtime/io/FilePath.h"
#include "runtime/io/ResourceArchive.h"

namespace ContentPackCheck {
namespace {

// The file's path in the install directory as a message prints it: the host's bytes, whatever the
// folder's name is made of, with what cannot be printed escaped.
std::string installPath(const char16_t* fileName) {
    const StringRef path = installPathOf(String::fromUtf16(fileName));
    const std::optional<std::string> hostPath = platform::toHostPath(path->chars());
    return platform::escapedForMessage(hostPath ? *hostPath : path->toUtf8());
}

std::optional<PackFault> archiveFault() {
    const ResourceArchive::ArchiveCheck check = ResourceArchive::checkArchive();
    if (check.status == ResourceArchive::ArchiveStatus::Intact) return std::nullopt;
    std::string problem = ResourceArchive::describeArchiveStatus(check.status);
    // An entry name is printed whole, a zero character or a quote in it escaped.
    if (check.faultyEntry)
        problem.append(" (entry \"")
            .append(platform::escapedForMessage(check.faultyEntry->toUtf8()))
            .append("\")");
    return PackFault{installPath(ResourceArchive::kFileName), problem};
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
    for (const char16_t* key : {NAME_PROPERTY, VERSION_PROPERTY}) {
        if (!application.getAppProperty(String::fromUtf16(key))) {
            return PackFault{path, "the file does not name " + String::fromUtf16(key)->toUtf8() +
                                       " (it is cut short or not the game's)"};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PackFault> findFault(MIDlet& application) {
    if (std::optional<PackFault> fault = archiveFault()) return fault;
    return descriptorFault(application);
}

void reportFault(const PackFault& fault) {
    std::fprintf(stderr, "vesk: %s: %s; the game's data must be installed again\n", fault.file.c_str(),
                 fault.problem.c_str());
    GameStores::failInitialization(String::fromUtf16(DAMAGED_PACK_TEXT));
}

}  // namespace ContentPackCheck
