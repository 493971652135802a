// The window support layer's owned handles, scoped device contexts and selections: they live
// with the platform, whose screen reads use them too.
#pragma once

#include "platform/win32_handles.h"
