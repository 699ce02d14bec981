// The platform request and its reply in the running launcher: when the timer sends the
// request, which documents are read as the reply, and what an accepted reply shows.
#include <cwchar>
#include <ostream>
#include <string>

#include "platform/web/web_engine.h"
#include "res/resource.h"
#include "tests/support/ansi_code_page_scope.h"
#include "tests/support/game_session.h"

namespace {

constexpr COLORREF kAmber = RGB(232, 180, 56);
constexpr wchar_t kGreeting[] = L"欢迎登录！ ";

class ServerInfoFlowTest : public GameSessionTest {
protected:
    void SetUp() override { StartGame(); }

    HWND Welcome() const { return Launcher()->m_stcWelcome.m_hWnd; }
    std::wstring GsUrl() const {
        return Launcher()->m_pszGsUrl ? Launcher()->m_pszGsUrl : L"(none)";
    }
    // Where a child window lies in the launcher window's client area.
    RECT PlaceInLauncher(HWND child) const {
        RECT r = driver.WindowRect(child);
        POINT origin{r.left, r.top};
        ScreenToClient(Launcher()->m_hWnd, &origin);
        return RECT{origin.x, origin.y, origin.x + (r.right - r.left),
                    origin.y + (r.bottom - r.top)};
    }
    int AmberPixels(HWND hwnd, int width, int height) const {
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                count += driver.Pixel(hwnd, x, y) == (0xFF000000u | (GetRValue(kAmber) << 16) |
                                                      (GetGValue(kAmber) << 8) | GetBValue(kAmber));
            }
        }
        return count;
    }
    // Nothing of an accepted reply: no flag, no address, no label, the request still out.
    void ExpectNoReplyTaken() const {
        EXPECT_EQ(Chat()->m_bServerInfoReady, 0);
        EXPECT_EQ(Launcher()->m_nServerInfoState, 1);
        EXPECT_EQ(Launcher()->m_pszGsUrl, nullptr);
        EXPECT_EQ(Welcome(), nullptr);
    }
};

TEST_F(ServerInfoFlowTest, RequestGoesOutOnTheSecondTickOnceWithTheAddressOfThatMoment) {
    EXPECT_EQ(Chat()->m_hWnd, nullptr);
    Tick();
    // The first tick makes the hidden chat window and sends nothing.
    ASSERT_NE(Chat()->m_hWnd, nullptr);
    EXPECT_FALSE(driver.OnScreen(Chat()->m_hWnd));
    EXPECT_TRUE(ChatLoads().empty());
    EXPECT_EQ(Launcher()->m_nServerInfoState, 0);
    const std::wstring titleBefore = TextOf(Chat()->m_hWnd);

    // The game page moves on before the second tick: its address of that moment counts.
    const std::wstring moved = L"http://127.0.0.1:18080/play?gkey=kedo&skey=5&u=ann";
    Web().SetPage(moved, L"game");
    driver.OnProgramThread([moved] {
        Launcher()->m_explorer.Navigate(moved.c_str(), nullptr, nullptr, nullptr, nullptr);
    });
    FinishLoads();

    Tick();
    std::vector<std::wstring> loads = ChatLoads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].rfind(std::wstring(LauncherSettings::platformApiUrl) +
                                 L"?platform=121135&gkey=kedo&skey=s5&type=1,2,4&sign=",
                             0),
              0u)
        << CString(loads[0].c_str()).GetString();
    EXPECT_EQ(Launcher()->m_nServerInfoState, 1);
    EXPECT_EQ(TextOf(Chat()->m_hWnd), L"Vorlane登录器");
    EXPECT_NE(titleBefore, L"Vorlane登录器");

    // No answer: the launcher waits and never asks again.
    Tick(10);
    EXPECT_EQ(ChatLoads().size(), 1u);
    EXPECT_EQ(Launcher()->m_nServerInfoState, 1);
}

TEST_F(ServerInfoFlowTest, AcceptedReplyStoresTheChatAddressShowsTheWelcomeLineAndLoadsTheChat) {
    Tick(2);
    Answer(
        LR"({"errno":"0","data":{"gsurl":"http://127.0.0.1:18080/chat.html","user_name":"U",)"
        LR"("server_name":"S1"}})");
    EXPECT_EQ(Chat()->m_bServerInfoReady, 1);
    EXPECT_EQ(Launcher()->m_nServerInfoState, 2);
    EXPECT_EQ(GsUrl(), kChatPage);

    // The welcome line: control 1332 over the title bar, amber on the title picture.
    ASSERT_NE(Welcome(), nullptr);
    EXPECT_EQ(TextOf(Welcome()), L"欢迎登录！ U 【当前区服：S1】");
    EXPECT_EQ(GetDlgCtrlID(Welcome()), static_cast<int>(IDC_WELCOME));
    EXPECT_EQ(GetParent(Welcome()), Launcher()->m_hWnd);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(Welcome(), GWL_STYLE)), 0x5000000Eu);
    const RECT place = PlaceInLauncher(Welcome());
    EXPECT_EQ(place.left, 100);
    EXPECT_EQ(place.top, 14);
    EXPECT_EQ(place.right, 1024);
    EXPECT_EQ(place.bottom, 39);
    driver.RunUntilIdle();
    EXPECT_GT(AmberPixels(Welcome(), 300, 25), 20);
    // Its first hundred pixels lie over the title picture; a full repaint keeps them readable.
    const int overThePicture = AmberPixels(Welcome(), 100, 25);
    EXPECT_GT(overThePicture, 0);
    driver.OnProgramThread([this] { InvalidateRect(Launcher()->m_hWnd, nullptr, TRUE); });
    driver.RunUntilIdle();
    EXPECT_EQ(AmberPixels(Welcome(), 100, 25), overThePicture);

    // The next tick loads the chat page into the same browser; it is no reply.
    Web().SetPage(kChatPage, LR"({"errno":"0","data":{"gsurl":"other"}})");
    Tick();
    EXPECT_EQ(Launcher()->m_nServerInfoState, 3);
    ASSERT_EQ(ChatLoads().size(), 2u);
    EXPECT_EQ(ChatLoads()[1], kChatPage);
    FinishLoads();
    EXPECT_EQ(GsUrl(), kChatPage);
    EXPECT_TRUE(Web().HasExternal(ChatBrowser()));
    Tick(5);
    EXPECT_EQ(ChatLoads().size(), 2u);
}

// A game page whose address holds no server key: nothing goes out, and tick after tick the
// launcher waits with the request marked as made and the chat window as the first tick made it.
class NoServerKeyTest : public GameSessionTest {
protected:
    void SetUp() override { StartGame(L"http://127.0.0.1:18080/play?gkey=kedo&u=ann"); }
};

TEST_F(NoServerKeyTest, NothingIsSentAndTheLauncherWaitsThroughEveryTick) {
    Tick();
    ASSERT_NE(Chat()->m_hWnd, nullptr);
    const std::wstring title = TextOf(Chat()->m_hWnd);
    for (int tick = 0; tick < 5; ++tick) {
        SCOPED_TRACE(tick);
        Tick();
        EXPECT_TRUE(ChatLoads().empty());
        EXPECT_EQ(TextOf(Chat()->m_hWnd), title);
        EXPECT_EQ(Launcher()->m_nServerInfoState, 1);
    }
    EXPECT_EQ(Launcher()->m_pszGsUrl, nullptr);
    EXPECT_EQ(Launcher()->m_stcWelcome.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindowVisible(Launcher()->m_btnCall.m_hWnd));
}

TEST_F(ServerInfoFlowTest,
       RejectedReplyLeavesTheGateOpenForALaterDocumentAndASecondReplyIsIgnored) {
    // A document that completes before the request is not read, whatever it says.
    Tick();
    LoadInChat(L"http://127.0.0.1:18080/early", LR"({"errno":"0","data":{"gsurl":"E"}})");
    EXPECT_EQ(Launcher()->m_nServerInfoState, 0);
    EXPECT_EQ(Chat()->m_bServerInfoReady, 0);
    EXPECT_EQ(Launcher()->m_pszGsUrl, nullptr);

    Tick();
    Answer(LR"({"errno":"1"})");
    ExpectNoReplyTaken();
    EXPECT_EQ(Launcher()->m_jsonServerInfo.get("errno", "").asString(), "1");

    LoadInChat(L"http://127.0.0.1:18080/again",
               LR"({"errno":"0","data":{"gsurl":"G",)"
               LR"("user_name":"U","server_name":"S1"}})");
    EXPECT_EQ(Launcher()->m_nServerInfoState, 2);
    EXPECT_EQ(GsUrl(), L"G");

    LoadInChat(L"http://127.0.0.1:18080/later",
               LR"({"errno":"0","data":{"gsurl":"H",)"
               LR"("user_name":"V","server_name":"S2"}})");
    EXPECT_EQ(GsUrl(), L"G");
    EXPECT_EQ(TextOf(Welcome()), L"欢迎登录！ U 【当前区服：S1】");
}

// Replies of every shape: whether each is accepted, the chat address it leaves and the
// welcome line it shows. Only text counts as text: a number, an array or an object reads as
// nothing, like a missing member, so a numeric errno 0 is no success; a root or a data member
// that is no object has no members. A reply without the chat page's address is not taken.
struct ReplyCase {
    const char* name;
    std::wstring body;
    bool accepted;
    std::wstring gsUrl;
    std::wstring welcome;
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplyShapeTest : public ServerInfoFlowTest,
                       public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyShapeTest, ReplyIsJudgedAndShownAsItsShapeSays) {
    const ReplyCase& c = GetParam();
    Tick(2);
    Answer(c.body);
    ASSERT_FALSE(driver.ProgramFinished());
    if (!c.accepted) {
        ExpectNoReplyTaken();
        return;
    }
    EXPECT_EQ(Chat()->m_bServerInfoReady, 1);
    EXPECT_EQ(Launcher()->m_nServerInfoState, 2);
    EXPECT_EQ(GsUrl(), c.gsUrl);
    ASSERT_NE(Welcome(), nullptr);
    EXPECT_EQ(TextOf(Welcome()), c.welcome);
}

std::wstring Repeated(const std::wstring& text, int times) {
    std::wstring all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

const std::wstring kFullData = LR"("data":{"gsurl":"G","user_name":"U","server_name":"S1"})";

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReplyShapeTest,
    ::testing::Values(
        ReplyCase{"OneCharacterServerName",
                  LR"({"errno":"0","data":{"gsurl":"G","user_name":"U","server_name":"S"}})", true,
                  L"G", L"欢迎登录！ U"},
        ReplyCase{"MissingMembers", LR"({"errno":"0","data":{"gsurl":"G"}})", true, L"G",
                  L"欢迎登录！ "},
        ReplyCase{"NoData", LR"({"errno":"0"})", false, L"", L""},
        ReplyCase{"NoAddress", LR"({"errno":"0","data":{"user_name":"U","server_name":"S1"}})",
                  false, L"", L""},
        ReplyCase{"EmptyAddress",
                  LR"({"errno":"0","data":{"gsurl":"","user_name":"U","server_name":"S1"}})", false,
                  L"", L""},
        ReplyCase{"Truncated", LR"({"errno":"0","data":{"gsurl":"G","user_name":"U","server_na)",
                  true, L"G", L"欢迎登录！ U"},
        ReplyCase{"CommentsAllowed", L"/* reply */ {\"errno\":\"0\"," + kFullData + L"} // end",
                  true, L"G", L"欢迎登录！ U 【当前区服：S1】"},
        ReplyCase{"ErrnoDoubleZero", LR"({"errno":"00",)" + kFullData + L"}", false, L"", L""},
        ReplyCase{"ErrnoNumberZero", LR"({"errno":0,)" + kFullData + L"}", false, L"", L""},
        ReplyCase{"ErrnoArray", LR"({"errno":["0"],)" + kFullData + L"}", false, L"", L""},
        ReplyCase{"ErrnoObject", LR"({"errno":{"0":"0"},)" + kFullData + L"}", false, L"", L""},
        ReplyCase{"ErrnoBoolean", LR"({"errno":false,)" + kFullData + L"}", false, L"", L""},
        ReplyCase{"ErrnoNull", LR"({"errno":null,)" + kFullData + L"}", false, L"", L""},
        ReplyCase{"RootArray", LR"([{"errno":"0"}])", false, L"", L""},
        ReplyCase{"RootText", LR"("0")", false, L"", L""},
        ReplyCase{"RootNumber", L"0", false, L"", L""},
        ReplyCase{"NotJson", L"<html>502 Bad Gateway</html>", false, L"", L""},
        ReplyCase{"EmptyBody", L"", false, L"", L""},
        ReplyCase{"DataText", LR"({"errno":"0","data":"G"})", false, L"", L""},
        ReplyCase{"DataArray", LR"({"errno":"0","data":["G","U","S1"]})", false, L"", L""},
        ReplyCase{
            "MembersArraysAndObjects",
            LR"({"errno":"0","data":{"gsurl":"G","user_name":["U"],"server_name":{"n":"S1"}}})",
            true, L"G", L"欢迎登录！ "},
        ReplyCase{"AddressNumber", LR"({"errno":"0","data":{"gsurl":12,"user_name":"U"}})", false,
                  L"", L""},
        ReplyCase{"AddressNull", LR"({"errno":"0","data":{"gsurl":null,"user_name":"U"}})", false,
                  L"", L""},
        ReplyCase{"MembersBooleans",
                  LR"({"errno":"0","data":{"gsurl":"G","user_name":true,"server_name":false}})",
                  true, L"G", L"欢迎登录！ true 【当前区服：false】"},
        // Deeper than the reader goes: what was read before stays, as after a syntax error.
        ReplyCase{"DeepNestingAfterTheValues",
                  LR"({"errno":"0",)" + kFullData.substr(0, kFullData.size() - 1) + LR"(,"x":)" +
                      std::wstring(100000, L'['),
                  true, L"G", L"欢迎登录！ U 【当前区服：S1】"},
        ReplyCase{"DeepNestingFirst", std::wstring(100000, L'[') + LR"({"errno":"0"})", false, L"",
                  L""},
        ReplyCase{
            "Megabyte",
            LR"({"errno":"0","pad":")" + std::wstring(1 << 20, L'x') + LR"(",)" + kFullData + L"}",
            true, L"G", L"欢迎登录！ U 【当前区服：S1】"},
        // Only the first characters of a page are read: members beyond them are not there,
        // so the reply has no address and is not taken.
        ReplyCase{"DataBeyondWhatIsRead",
                  LR"({"errno":"0","pad":")" + std::wstring(platform::kSnapshotTextLimit, L'x') +
                      LR"(",)" + kFullData + L"}",
                  false, L"", L""},
        // JSON escapes can give bytes that are no text in the code page (here a lone
        // surrogate's UTF-8 form): they show as replacement characters and end nothing.
        ReplyCase{"BytesThatAreNoText",
                  LR"({"errno":"0","data":{"gsurl":"G","user_name":"A",)"
                  LR"("server_name":"\u00ff\udc00"}})",
                  true, L"G", L"欢迎登录！ A 【当前区服：\xFF\xFFFD\xFFFD\xFFFD】"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

TEST_F(ServerInfoFlowTest, ServerNameIsCutAt28BytesOfTheCodePageAndTheUserNameNever) {
    AnsiCodePageScope gbk(936);
    const std::wstring server = Repeated(L"区", 20);  // 40 bytes in code page 936
    const std::wstring user = Repeated(L"玩家", 40);
    Tick(2);
    Answer(LR"({"errno":"0","data":{"gsurl":"G","user_name":")" + user + LR"(","server_name":")" +
           server + LR"("}})");
    ASSERT_NE(Welcome(), nullptr);
    EXPECT_EQ(TextOf(Welcome()), kGreeting + user + L" 【当前区服：" + Repeated(L"区", 14) + L"】");
}

// Every character past ASCII as a JSON escape, as many platforms write their replies.
std::wstring Escaped(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        if (c < 0x80) {
            escaped += c;
            continue;
        }
        wchar_t code[8];
        std::swprintf(code, 8, L"\\u%04x", static_cast<unsigned>(c));
        escaped += code;
    }
    return escaped;
}

// The same reply with its text as it stands or escaped, in either ANSI code page: the address,
// the player's name and the server's name read alike. Only the server's name is cut, after 28
// bytes of its ANSI form: 区 is two bytes in code page 936, three in UTF-8, where the 28th byte
// begins the tenth.
struct TextFormCase {
    const char* name;
    UINT codePage;
    bool escaped;
    std::wstring serverShown;
};

void PrintTo(const TextFormCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplyTextFormTest : public ServerInfoFlowTest,
                          public ::testing::WithParamInterface<TextFormCase> {};

TEST_P(ReplyTextFormTest, EscapedAndPlainTextReadAlike) {
    const TextFormCase& c = GetParam();
    AnsiCodePageScope codePage(c.codePage);
    const std::wstring chat = L"http://127.0.0.1:18080/chat.html?room=大厅";
    const std::wstring user = L"玩家";
    const std::wstring reply = LR"({"errno":"0","data":{"gsurl":")" + chat + LR"(","user_name":")" +
                               user + LR"(","server_name":")" + Repeated(L"区", 20) + LR"("}})";
    Tick(2);
    Answer(c.escaped ? Escaped(reply) : reply);
    EXPECT_EQ(GsUrl(), chat);
    ASSERT_NE(Welcome(), nullptr);
    EXPECT_EQ(TextOf(Welcome()), kGreeting + user + L" 【当前区服：" + c.serverShown + L"】");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReplyTextFormTest,
    ::testing::Values(TextFormCase{"PlainInGbk", 936, false, Repeated(L"区", 14)},
                      TextFormCase{"EscapedInGbk", 936, true, Repeated(L"区", 14)},
                      TextFormCase{"PlainInUtf8", CP_UTF8, false, Repeated(L"区", 9) + L"\uFFFD"},
                      TextFormCase{"EscapedInUtf8", CP_UTF8, true, Repeated(L"区", 9) + L"\uFFFD"}),
    [](const ::testing::TestParamInfo<TextFormCase>& info) { return info.param.name; });

TEST_F(ServerInfoFlowTest, CutThroughADoubleByteCharacterLeavesItsLeadByteAndEndsNothing) {
    AnsiCodePageScope gbk(936);
    Tick(2);
    Answer(LR"({"errno":"0","data":{"gsurl":"G","user_name":"U","server_name":")" +
           std::wstring(27, L'a') + LR"(区"}})");
    ASSERT_NE(Welcome(), nullptr);
    const std::wstring welcome = TextOf(Welcome());
    const std::wstring start = L"欢迎登录！ U 【当前区服：" + std::wstring(27, L'a');
    EXPECT_EQ(welcome.substr(0, start.size()), start);
    EXPECT_EQ(welcome.find(L"区", start.size()), std::wstring::npos);
    EXPECT_EQ(welcome.back(), L'】');
}

}  // namespace
