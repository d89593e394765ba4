// The parameters of one sound of the sound bank, as an interface of the game.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"

class ClipDescriptor {
public:
    static constexpr TypeId TYPE_ID = 0x7000004E;

    virtual int32_t getSoundId() = 0;
    virtual int32_t getMediaType() = 0;
    virtual StringRef getFileExtension() = 0;
    virtual int32_t getChannel() = 0;
    virtual int32_t getPriority() = 0;
    virtual bool isLooping() = 0;
    virtual int32_t getArchiveOffset() = 0;
    virtual int32_t getSourceSlot() = 0;
    virtual StringRef getContentType() = 0;
    virtual bool getFlag() = 0;
    virtual int32_t getSize() = 0;
    virtual void setSize(int32_t size) = 0;

protected:
    ~ClipDescriptor() = default;
};
