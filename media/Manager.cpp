/*
 * Picks the player class from the content type; the chosen constructor then takes over the stream.
 */
#include "media/Manager.h"

#include <string_view>

#include "media/OggPlayer.h"
#include "media/WavPlayer.h"

bool Manager::isOggType(const StringRef& contentType) {
    // A null type is not Ogg, so it falls to the WAV player.
    if (!contentType) return false;
    return contentType->view().ends_with(std::u16string_view(u"audio/ogg"));
}

Ref<Player> Manager::createPlayer(InputStreamRef stream, StringRef contentType) {
    const bool ogg = isOggType(contentType);
    contentType.clear();
    if (ogg) return makeRef<OggPlayer>(std::move(stream));
    return makeRef<WavPlayer>(std::move(stream));
}
