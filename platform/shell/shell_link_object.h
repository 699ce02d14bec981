// The link object behind CLSID_ShellLink, created through CoCreateInstance.
#pragma once

#include "platform/com/unknown.h"

namespace platform::shell {

HRESULT CreateShellLink(REFIID riid, void** object);

}  // namespace platform::shell
