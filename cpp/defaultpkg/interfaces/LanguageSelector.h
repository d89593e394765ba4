// The application's language choice: the offered languages, the current one, and the language
// screens' selection.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

class LanguageSelector {
public:
    static constexpr TypeId TYPE_ID = 0x70000047;

    virtual int32_t getLanguageCount() { return 0; }
    virtual StringRef getLanguageCode() { return nullptr; }
    virtual int32_t getLanguageIndex() { return -1; }
    virtual void setLanguage(int32_t /*index*/) {}
    virtual bool isLanguageScreen() { return false; }
    virtual void selectLanguage(int32_t /*row*/) {}

protected:
    ~LanguageSelector() = default;
};
