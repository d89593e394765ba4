// The listener interface of media players: told of a player's events. The players of this system
// keep no listeners and send no events, but game classes implement the interface all the same.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"

class Player;

class PlayerListener {
public:
    static constexpr TypeId TYPE_ID = TypeIds::PlayerListener;

    // An event of a player, with the event's name and its data.
    virtual void playerUpdate(Player* player, StringRef event, ObjectRef eventData) = 0;

protected:
    ~PlayerListener() = default;
};
