// The signed request for the server information: the server key taken from the game page's
// address, the address sent and its signature, checked against an independent MD5.
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "browser/server_info_request.h"
#include "build_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "skin/fore_dialog_base.h"
#include "tests/support/ansi_code_page_scope.h"
#include "tests/support/chat_host.h"
#include "tests/support/launcher_fixture.h"

namespace {

using platform::headless::ScriptedWeb;

std::string ReferenceMd5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

std::wstring Widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The request the platform expects for a server key: signedKey is the key's bytes as signed,
// keyInAddress the key as it stands in the address.
std::wstring ExpectedRequest(const std::string& signedKey, const std::wstring& keyInAddress) {
    const std::string signature =
        ReferenceMd5("121135kedo" + signedKey + "1,2,4#" + VORLANE_SIGNING_KEY_NARROW);
    return std::wstring(VORLANE_PLATFORM_ORIGIN) + L"/client.html?platform=121135&gkey=kedo&skey=" +
           keyInAddress + L"&type=1,2,4&sign=" + Widened(signature);
}

class ServerInfoRequestTest : public LauncherTest {
protected:
    void SetUp() override {
        StartLauncher();
        ASSERT_NE(theApp.m_pForeDialog, nullptr);
        driver.OnProgramThread([this] {
            host = std::make_unique<ChatHost>(theApp.m_pForeDialog);
            host->Create(IDD_CHAT, theApp.m_pForeDialog);
            host->ShowWindow(SW_SHOW);
        });
        driver.RunUntilIdle();
        ASSERT_NE(theApp.m_gsExplorer.m_hWnd, nullptr);
    }
    std::vector<std::wstring> Requests() const {
        return ScriptedWeb::Instance().Navigations(theApp.m_gsExplorer.m_hWnd);
    }
    // The addresses the chat browser was sent to for one game page address.
    std::vector<std::wstring> RequestFor(const std::wstring& pageUrl) {
        const size_t before = Requests().size();
        driver.OnProgramThread(
            [&pageUrl] { RequestServerInfo(theApp.m_gsExplorer, pageUrl.c_str()); });
        driver.RunUntilIdle();
        std::vector<std::wstring> all = Requests();
        return std::vector<std::wstring>(all.begin() + static_cast<long>(before), all.end());
    }

    std::unique_ptr<ChatHost> host;
};

TEST_F(ServerInfoRequestTest, ServerKeyIsWhatFollowsTheFirstMarkerUpToTheNextAmpersand) {
    struct Case {
        const wchar_t* pageUrl;
        std::string signedKey;
        std::wstring keyInAddress;
    };
    const std::wstring game = L"http://127.0.0.1:18080/play";
    for (const Case& c : {
             Case{L"?gkey=kedo&skey=12&x=1", "s12", L"s12"},
             Case{L"?skey=12", "s12", L"s12"},
             Case{L"?gkey=kedo&u=ann&skey=", "s1", L"s1"},
             Case{L"?skey=&x=1", "s", L"s"},
             Case{L"?gkey=kedo&gskey=7&skey=12", "s7", L"s7"},
             Case{L"?gkey=kedo&u=ann&skey=12&skey=3", "s12", L"s12"},
             // Copied as it stands, the "#" would end the query before the type and the
             // signature; the address carries it escaped, the signature the text as copied.
             Case{L"?gkey=kedo&skey=12#top", "s12#top", L"s12%23top"},
             // What was escaped in the page's address is signed as it stands, so the
             // platform must decode the address to that text again.
             Case{L"?skey=12%2B3+4&u=x", "s12%2B3+4", L"s12%252B3%2B4"},
         }) {
        SCOPED_TRACE(::testing::Message() << "page " << CString(c.pageUrl).GetString());
        std::vector<std::wstring> sent = RequestFor(game + c.pageUrl);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], ExpectedRequest(c.signedKey, c.keyInAddress));
    }
}

TEST_F(ServerInfoRequestTest, AddressWithoutTheMarkerSendsNothing) {
    for (const wchar_t* pageUrl :
         {L"http://127.0.0.1:18080/play?gkey=kedo&u=ann", L"http://x.kedo.example/SKEY=12",
          L"http://127.0.0.1:18080/play?skey", L""}) {
        EXPECT_TRUE(RequestFor(pageUrl).empty()) << CString(pageUrl).GetString();
    }
}

TEST_F(ServerInfoRequestTest, SignatureIsMadeOverTheBytesOfTheAnsiCodePage) {
    // 区 is C7 F8 in code page 936 and E5 8C BA in UTF-8: the signed bytes and the escaped
    // bytes of the address are the same ones, so the platform can check either.
    {
        AnsiCodePageScope gbk(936);
        std::vector<std::wstring> sent = RequestFor(L"http://h/play?skey=12区&u=a");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], ExpectedRequest("s12\xC7\xF8", L"s12%C7%F8"));
    }
    {
        AnsiCodePageScope utf8(CP_UTF8);
        std::vector<std::wstring> sent = RequestFor(L"http://h/play?skey=12区&u=a");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], ExpectedRequest("s12\xE5\x8C\xBA", L"s12%E5%8C%BA"));
    }
}

TEST_F(ServerInfoRequestTest, SignatureDependsOnTheValuesAndNotOnWhereTheKeyStands) {
    const std::vector<std::wstring> first = RequestFor(L"http://h/play?skey=12&gkey=kedo");
    const std::vector<std::wstring> second = RequestFor(L"http://h/play?gkey=kedo&skey=12&u=b");
    const std::vector<std::wstring> other = RequestFor(L"http://h/play?gkey=kedo&skey=13");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(first[0], second[0]);
    const auto signature = [](const std::wstring& address) {
        return address.substr(address.rfind(L"&sign=") + 6);
    };
    EXPECT_EQ(signature(first[0]).size(), 32u);
    EXPECT_NE(signature(first[0]), signature(other[0]));
}

}  // namespace
