// The constants of the platform request. The host and the signing key are settings of the build.
#pragma once

#include "build_settings.h"

struct ServerInfoRequestSettings {
    static constexpr const wchar_t* platformApiUrl = VORLANE_PLATFORM_ORIGIN L"/client.html";
    static constexpr const wchar_t* platformId = L"121135";
    static constexpr const wchar_t* gameKey = L"kedo";
    static constexpr const wchar_t* requestTypes = L"1,2,4";
    static constexpr const wchar_t* serverKeyPrefix = L"s";
    static constexpr const wchar_t* defaultServerKey = L"1";
    // Shared with the platform; part of the signature input, never sent, shown or logged.
    static constexpr const wchar_t* signingKey = VORLANE_SIGNING_KEY;
};
