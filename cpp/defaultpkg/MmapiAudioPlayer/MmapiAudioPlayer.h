// The game audio player over a media Player of the media layer: the clip's bytes of its sound
// slot become an Ogg or WAV player, given its loop count and realized.
#pragma once

#include "cpp/defaultpkg/MmapiAudioPlayer/AudioPlayerBase.h"
#include "media/Player.h"
#include "media/PlayerListener.h"
#include "runtime/io/InputStream.h"

class MmapiAudioPlayer final : public AudioPlayerBase, public PlayerListener {
public:
    static constexpr TypeId TYPE_ID = 0x70000054;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    int32_t getFullLevel() override;
    void stopIfAny() override;
    int64_t getMediaTime() override;
    // Sets the level of the media player's volume control, unless it reports itself stopped.
    void setVolume(int32_t level) override;
    bool isStarted() override;
    void stopPlayer() override;
    ObjectRef getPlayer() override;
    bool restart(int32_t level) override;
    int64_t getDuration() override;
    // Closes a media player that reports a state other than closed, then lets it go.
    void closePlayer() override;
    void prepareFromBytes() override;
    void prepareFromArchive() override;

    // The media players send no events.
    void playerUpdate(Player* player, StringRef event, ObjectRef eventData) override;

    Player* mediaPlayer() const { return player_.get(); }

private:
    // A media player for the clip in the stream, by the descriptor's content type, with the
    // descriptor's loop count, realized.
    void prepareFromStream(InputStreamRef stream);

    Ref<Player> player_;
};
