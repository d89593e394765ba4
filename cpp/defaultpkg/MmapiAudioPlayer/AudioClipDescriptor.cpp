/*
 * Tells which types a clip descriptor can be used as and turns its media type number into a file
 * extension and a content type, making a new string on each call.
 */
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioClipDescriptor.h"

bool AudioClipDescriptor::instanceOf(TypeId id) {
    return id == TYPE_ID || id == ClipDescriptor::TYPE_ID || Object::instanceOf(id);
}

// Must accept the same ids as instanceOf; ids it does not know go on to Object.
void* AudioClipDescriptor::castTo(TypeId id) {
    if (id == TYPE_ID) return this;
    if (id == ClipDescriptor::TYPE_ID) return static_cast<ClipDescriptor*>(this);
    return Object::castTo(id);
}

StringRef AudioClipDescriptor::getFileExtension() {
    switch (parameters_.mediaType) {
        case MediaType::MIDI:
            return makeRef<String>(u".mid");
        case MediaType::WAV:
            return makeRef<String>(u".wav");
        case MediaType::MP3:
            return makeRef<String>(u".mp3");
        case MediaType::OGG_VORBIS:
            return makeRef<String>(u".ogg");
        default:
            return nullptr;
    }
}

// A new media type needs a case here and in getFileExtension, otherwise one of the two stays null
// for it.
StringRef AudioClipDescriptor::getContentType() {
    switch (parameters_.mediaType) {
        case MediaType::MIDI:
            return makeRef<String>(u"audio/midi");
        case MediaType::WAV:
            return makeRef<String>(u"audio/x-wav");
        case MediaType::MP3:
            return makeRef<String>(u"audio/mpeg");
        case MediaType::OGG_VORBIS:
            return makeRef<String>(u"audio/ogg");
        default:
            return nullptr;
    }
}
