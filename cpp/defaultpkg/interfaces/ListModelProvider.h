// The item states of option commands and the counts and texts of the model lists.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

class ListModelProvider {
public:
    static constexpr TypeId TYPE_ID = 0x70000012;

    virtual int32_t optionItemState(int32_t /*row*/) { return 0; }
    virtual int32_t locationCount() { return 0; }
    virtual StringRef locationText(int32_t /*row*/) { return nullptr; }
    virtual int32_t locationState(int32_t /*row*/) { return 0; }
    virtual int32_t languageCount() { return 0; }
    virtual StringRef languageText(int32_t /*row*/) { return nullptr; }
    virtual int32_t gameModeCount() { return 0; }
    virtual StringRef gameModeText(int32_t /*row*/) { return nullptr; }
    virtual int32_t highScoreTableCount() { return 0; }
    virtual StringRef highScoreTableText(int32_t /*row*/) { return nullptr; }
    virtual int32_t experienceCount() { return 0; }
    virtual StringRef experienceRowName(int32_t /*row*/) { return nullptr; }
    virtual int32_t experienceRowState(int32_t /*row*/) { return 0; }
    virtual int32_t helpTopicCount() { return 0; }
    virtual StringRef helpTopicText(int32_t /*row*/) { return nullptr; }
    virtual int32_t aboutPageCount() { return 0; }
    virtual StringRef aboutPageTitle(int32_t /*page*/) { return nullptr; }

protected:
    ~ListModelProvider() = default;
};
