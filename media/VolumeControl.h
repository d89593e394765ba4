// A player's volume: a level of 0 to 100 and a mute flag. The level covers the upper quarter of
// the device's volume range, so level 0 is quiet, not silent. A control owned by a player sets the
// device's one volume; a control without an owner only keeps its values.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"
#include "runtime/lang/CountedRef.h"

class Player;

class VolumeControl : public Object {
public:
    explicit VolumeControl(Player* owner) : owner_(owner) {}

    // The operations, in slot order.
    // 0 while muted, else the level.
    virtual int32_t getLevel();
    virtual int32_t isMuted();
    // Clamps to 0..100, stores it and applies it to the device; answers the clamped level.
    virtual int32_t setLevel(int32_t level);
    virtual void setMute(int32_t muted);

    // The owner goes before its control does (the player clears it when it is destroyed).
    void clearOwner() { owner_ = nullptr; }

private:
    void applyDeviceVolume();

    Player* owner_ = nullptr;
    int32_t level_ = 0;
    bool muted_ = false;
};

// The device volume of a level: both channels set to level × 0x3FFF / 100 + 0xC000.
constexpr DWORD deviceVolumeForLevel(int32_t level) {
    const DWORD channel = static_cast<DWORD>(level) * 0x3FFFu / 100u + 0xC000u;
    return channel | channel << 16;
}
