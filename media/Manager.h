// Turns a stream and a content type into a player: "audio/ogg" gives an Ogg player, every other
// type (WAV, and also MIDI and MP3, which no player here decodes) a WAV player.
#pragma once

#include "media/Player.h"
#include "runtime/io/InputStream.h"

class Manager {
public:
    // The type counts as Ogg when its last nine characters are "audio/ogg". The stream is read
    // whole before this returns; the references to it and to the type are let go.
    static Ref<Player> createPlayer(InputStreamRef stream, StringRef contentType);

    // Whether a content type selects the Ogg player.
    static bool isOggType(const StringRef& contentType);
};
