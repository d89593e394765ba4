/*
 * Loads the descriptor into two parallel arrays at construction and answers property lookups by
 * scanning their first count_ entries. The display release hook is shared by the whole process and
 * must be registered before the application object is destroyed to take effect.
 */
#include "runtime/midlet/MIDlet.h"

#include <utility>

#include "runtime/io/FilePath.h"
#include "runtime/midlet/AppDescriptor.h"

namespace {
MIDlet::DisplayReleaseHook displayReleaseHook = nullptr;
}  // namespace

void MIDlet::setDisplayReleaseHook(DisplayReleaseHook hook) {
    displayReleaseHook = hook;
}

MIDlet::MIDlet() {
    loadAppDescriptor();
}

MIDlet::~MIDlet() {
    if (displayReleaseHook != nullptr) displayReleaseHook();
    values_.clear();
    keys_.clear();
}

void MIDlet::loadAppDescriptor() {
    keys_ = makeRef<StringArray>(kAppDescriptorCapacity);
    values_ = makeRef<StringArray>(kAppDescriptorCapacity);
    // Reset before the file is opened, so a reload that finds no descriptor leaves an empty table.
    count_ = 0;
    InputStreamRef in =
        FilePath(makeRef<String>(kDescriptorFileName), FilePath::kPlainFile).openInputStream();
    if (!in) return;
    count_ = readAppDescriptor(*in, *keys_, *values_);
    in->close();
}

StringRef MIDlet::getAppProperty(StringRef key) {
    if (!key || !keys_ || !values_) return nullptr;
    for (int32_t i = 0; i < count_; ++i) {
        const StringRef& candidate = (*keys_)[i];
        if (candidate && candidate->view() == key->view()) return (*values_)[i];
    }
    return nullptr;
}
