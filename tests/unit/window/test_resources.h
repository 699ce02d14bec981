#pragma once

#include "platform/framework/resources.h"
#include "platform/window/window_api.h"

inline constexpr UINT kProbeDialog = 500;
