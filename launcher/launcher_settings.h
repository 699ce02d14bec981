// The launcher's built-in addresses and the constants of its platform request. Hosts and the
// signing key are settings of the build.
#pragma once

#include "build_settings.h"

struct LauncherSettings {
    static constexpr const wchar_t* loginPageUrl = VORLANE_LOGIN_ORIGIN L"/mini/kedo/login.html";
    static constexpr const wchar_t* portalHomeUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=home&u=43-1-1";
    static constexpr const wchar_t* portalPayUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=pay&u=43-1-1";
    static constexpr const wchar_t* portalCsUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=cs&u=43-1-1";
    static constexpr const wchar_t* portalBbsUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=bbs&u=43-1-1";

    static constexpr const wchar_t* platformApiUrl = VORLANE_PLATFORM_ORIGIN L"/client.html";
    static constexpr const wchar_t* platformId = L"121135";
    static constexpr const wchar_t* gameKey = L"kedo";
    static constexpr const wchar_t* requestTypes = L"1,2,4";
    static constexpr const wchar_t* serverKeyPrefix = L"s";
    static constexpr const wchar_t* defaultServerKey = L"1";
    // Shared with the platform; part of the signature input, never sent, shown or logged.
    static constexpr const wchar_t* signingKey = VORLANE_SIGNING_KEY;
};
