// The launcher's built-in addresses and the constants of its platform request. Hosts and the
// signing key are settings of the build.
#pragma once

#include "browser/server_info_settings.h"
#include "build_settings.h"

// The platform request's constants come with the request itself, in the browser layer.
struct LauncherSettings : ServerInfoRequestSettings {
    static constexpr const wchar_t* loginPageUrl = VORLANE_LOGIN_ORIGIN L"/mini/kedo/login.html";
    static constexpr const wchar_t* portalHomeUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=home&u=43-1-1";
    static constexpr const wchar_t* portalPayUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=pay&u=43-1-1";
    static constexpr const wchar_t* portalCsUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=cs&u=43-1-1";
    static constexpr const wchar_t* portalBbsUrl =
        VORLANE_PORTAL_ORIGIN L"/op/url?g=3&type=bbs&u=43-1-1";
};
