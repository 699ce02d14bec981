#pragma once

#include "platform/resources/resources.h"
#include "platform/window/window_api.h"

inline constexpr UINT kProbeDialog = 500;
