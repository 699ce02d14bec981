// The signed request for any game page address: an address with "skey=" sends exactly one
// request whose server key decodes back to the ANSI bytes that were signed and whose address
// carries the signature, never the signing key; any other address sends nothing. The address
// is UTF-8; the first byte picks the ANSI code page (936 or UTF-8).
#include <cstdint>
#include <string>
#include <vector>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "browser/server_info_request.h"
#include "browser/server_info_settings.h"
#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/launcher_session.h"
#include "platform/codepage/codepage.h"

namespace {

using fuzz::Check;
using Settings = ServerInfoRequestSettings;

bool IsUnreserved(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
           c == L'-' || c == L'.' || c == L'_' || c == L'~';
}

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}

// The bytes a query decoder takes from an escaped value; every other character is a fault.
std::string Unescaped(const std::wstring& value) {
    std::string bytes;
    for (size_t i = 0; i < value.size(); ++i) {
        if (IsUnreserved(value[i])) {
            bytes += static_cast<char>(value[i]);
            continue;
        }
        Check(value[i] == L'%' && i + 2 < value.size() && HexValue(value[i + 1]) >= 0 &&
                  HexValue(value[i + 2]) >= 0,
              "the server key is not escaped");
        bytes += static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2]));
        i += 2;
    }
    return bytes;
}

bool IsLowerHex(const std::wstring& text) {
    for (wchar_t c : text) {
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LauncherSession& session = fuzz::LauncherSession::Get();
    FuzzInput input(data, size);
    platform::SetAnsiCodePage((input.Byte() & 1) != 0 ? 936 : CP_UTF8);
    const std::wstring page = fuzz::WideFromUtf8(input.Rest());

    // Replies to these requests are not awaited here: the chat window has taken one.
    theApp.m_pGsDialog->m_bServerInfoReady = 1;
    session.Driver().OnProgramThread(
        [&page] { RequestServerInfo(theApp.m_gsExplorer, CString(page.c_str())); });
    const std::vector<std::wstring> sent =
        session.Web().Navigations(fuzz::LauncherSession::ChatBrowser());

    // CString text ends at its first NUL.
    const std::wstring seen = page.substr(0, page.find(L'\0'));
    const size_t marker = seen.find(L"skey=");
    if (marker == std::wstring::npos) {
        Check(sent.empty(), "an address without a server key sent a request");
        session.Forget();
        return 0;
    }
    Check(sent.size() == 1, "one address sent other than one request");
    const std::wstring& address = sent[0];
    const std::wstring head = std::wstring(Settings::platformApiUrl) + L"?platform=" +
                              Settings::platformId + L"&gkey=" + Settings::gameKey + L"&skey=";
    Check(address.rfind(head, 0) == 0, "the request does not start as the platform's address");
    const size_t keyEnd = address.find(L'&', head.size());
    Check(keyEnd != std::wstring::npos, "the request ends in its server key");
    const std::wstring tail = std::wstring(L"&type=") + Settings::requestTypes + L"&sign=";
    Check(address.compare(keyEnd, tail.size(), tail) == 0, "the type does not follow the key");
    const std::wstring sign = address.substr(keyEnd + tail.size());
    Check(sign.size() == 32 && IsLowerHex(sign), "the signature is no MD5 in hex");
    Check(address.find(Settings::signingKey) == std::wstring::npos, "the signing key was sent");

    // The key as signed: the prefix and what follows the marker up to "&", or the default.
    std::wstring key = seen.substr(marker + 5);
    key = key.empty() ? std::wstring(Settings::defaultServerKey) : key.substr(0, key.find(L'&'));
    const std::string signedBytes =
        theApp.WideToAnsi(CString((std::wstring(Settings::serverKeyPrefix) + key).c_str()));
    Check(Unescaped(address.substr(head.size(), keyEnd - head.size())) == signedBytes,
          "the server key sent is not the one signed");
    session.Forget();
    return 0;
}
