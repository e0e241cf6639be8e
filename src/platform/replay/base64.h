// The ride files' base64 is the engine's (platform/core/base64.h); kept here for its callers.
#pragma once

#include "platform/core/base64.h"
