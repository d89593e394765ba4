/*
 * Plays a slot's clip through a media player created from the clip's bytes. The bytes come either
 * from the sound bank's memory or straight from the resource, and both ways end in
 * prepareFromStream, which sets player_. While player_ is null, stopping does nothing and the
 * times read 0.
 */
#include "cpp/defaultpkg/MmapiAudioPlayer/MmapiAudioPlayer.h"

#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "media/Manager.h"
#include "media/VolumeControl.h"
#include "runtime/io/ByteArrayInputStream.h"

bool MmapiAudioPlayer::instanceOf(TypeId id) {
    return id == TYPE_ID || id == PlayerListener::TYPE_ID || AudioPlayerBase::instanceOf(id);
}

void* MmapiAudioPlayer::castTo(TypeId id) {
    if (id == TYPE_ID) return this;
    // The listener is a separate base whose address can differ from this, so the cast adjusts the
    // pointer before it becomes a void pointer.
    if (id == PlayerListener::TYPE_ID) return static_cast<PlayerListener*>(this);
    return AudioPlayerBase::castTo(id);
}

int32_t MmapiAudioPlayer::getFullLevel() {
    return 100;
}

void MmapiAudioPlayer::stopIfAny() {
    if (player_) player_->stop();
}

int64_t MmapiAudioPlayer::getMediaTime() {
    return player_ ? player_->getMediaTime() : 0;
}

void MmapiAudioPlayer::setVolume(int32_t level) {
    if (!player_ || player_->getState() == Player::STOPPED) return;
    ObjectRef control = player_->getControl(makeRef<String>(u"VolumeControl"));
    // A player without a volume control leaves the cast null, and the level is then ignored.
    if (auto* volume = dynamic_cast<VolumeControl*>(control.get())) volume->setLevel(level);
}

bool MmapiAudioPlayer::isStarted() {
    return player_ && player_->getState() == Player::STARTED;
}

void MmapiAudioPlayer::stopPlayer() {
    if (player_) player_->stop();
}

ObjectRef MmapiAudioPlayer::getPlayer() {
    return ObjectRef(player_);
}

bool MmapiAudioPlayer::restart(int32_t level) {
    // Rewinds first, so a sound started again plays from its beginning. The answer is true even
    // without a media player.
    if (player_) player_->setMediaTime(0);
    setLevelField(level);
    setVolume(volumeOf(level));
    if (player_) player_->start();
    return true;
}

int64_t MmapiAudioPlayer::getDuration() {
    return player_ ? player_->getDuration() : 0;
}

void MmapiAudioPlayer::closePlayer() {
    if (player_ && player_->getState() != Player::CLOSED) player_->close();
    // Letting go of the last reference removes the media player from the output device.
    player_.clear();
}

void MmapiAudioPlayer::prepareFromBytes() {
    if (!descriptor_) return;
    // The sound id doubles as the slot number, as loadIndex creates the descriptors with the slot
    // as their id.
    ByteArrayRef bytes = SoundBank::bytesAt(descriptor_->getSoundId());
    // A slot whose clip is not loaded gets no media player.
    if (!bytes) return;
    prepareFromStream(makeRef<ByteArrayInputStream>(std::move(bytes)));
}

void MmapiAudioPlayer::prepareFromArchive() {
    if (!descriptor_) return;
    ByteArrayRef bytes = SoundBank::readClipFromResource(*descriptor_);
    if (!bytes) return;
    prepareFromStream(makeRef<ByteArrayInputStream>(std::move(bytes)));
}

void MmapiAudioPlayer::prepareFromStream(InputStreamRef stream) {
    Ref<Player> player = Manager::createPlayer(stream, descriptor_->getContentType());
    // A count of -1 repeats without end; 1 plays the clip once.
    player->setLoopCount(descriptor_->isLooping() ? -1 : 1);
    player->realize();
    player->prefetch();
    stream->close();
    // Replaced last, so an exception from an earlier step leaves player_ as it was.
    player_ = std::move(player);
}

void MmapiAudioPlayer::playerUpdate(Player*, StringRef, ObjectRef) {}
