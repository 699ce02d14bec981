#include "browser/server_info_request.h"

#include <iterator>
#include <optional>
#include <string>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "browser/server_info_settings.h"

namespace {

using Settings = ServerInfoRequestSettings;

constexpr wchar_t kMarker[] = L"skey=";
constexpr wchar_t kLauncherTitle[] = L"Vorlane登录器";
constexpr int kMarkerLength = static_cast<int>(std::size(kMarker)) - 1;

// The server key the game page's address names: the prefix and what follows the first marker,
// up to the next "&"; the default value when the address ends with the marker.
std::optional<CString> ServerKeyOf(const CString& pageUrl) {
    const int marker = pageUrl.Find(kMarker);
    if (marker < 0) {
        return std::nullopt;
    }
    CString rest = pageUrl.Mid(marker + kMarkerLength);
    if (rest.IsEmpty()) {
        return CString(Settings::serverKeyPrefix) + Settings::defaultServerKey;
    }
    const int delimiter = rest.Find(L'&');
    if (delimiter >= 0) {
        rest = rest.Left(delimiter);
    }
    return CString(Settings::serverKeyPrefix) + rest;
}

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// The value as the platform's query decoding gives back exactly the bytes that were signed:
// every byte of its ANSI form but letters, digits and "-._~" percent-escaped. Copied as it
// stands, a "#" would end the query there, dropping the type and the signature, and a "%" or
// "+" would decode to other text than was signed.
CString QueryEscaped(const CString& value) {
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    CString escaped;
    for (const unsigned char byte : theApp.WideToAnsi(value)) {
        if (IsUnreserved(byte)) {
            escaped += static_cast<wchar_t>(byte);
            continue;
        }
        escaped += L'%';
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0F];
    }
    return escaped;
}

CString Signature(const CString& serverKey) {
    const CString input = CString(Settings::platformId) + Settings::gameKey + serverKey +
                          Settings::requestTypes + L"#" + Settings::signingKey;
    const std::string hex = theApp.Md5Hex(theApp.WideToAnsi(input));
    return CString(std::wstring(hex.begin(), hex.end()));
}

}  // namespace

void RequestServerInfo(CGsExplorer& browser, CString pageUrl) {
    const std::optional<CString> serverKey = ServerKeyOf(pageUrl);
    if (!serverKey) {
        return;
    }
    const CString address = CString(Settings::platformApiUrl) + L"?platform=" +
                            Settings::platformId + L"&gkey=" + Settings::gameKey + L"&skey=" +
                            QueryEscaped(*serverKey) + L"&type=" + Settings::requestTypes +
                            L"&sign=" + Signature(*serverKey);
    if (theApp.m_pGsDialog) {
        theApp.m_pGsDialog->SetWindowText(kLauncherTitle);
    }
    browser.Navigate(address, nullptr, nullptr, nullptr, nullptr);
}
