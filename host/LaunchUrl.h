// Opens a web address with the shell (the handset's browser). The application's platform request
// hands its address over to this call.
#pragma once

#include "runtime/lang/String.h"

// Takes over the reference to the address and releases it; what the shell did is not looked at.
void launchUrl(StringRef url);
