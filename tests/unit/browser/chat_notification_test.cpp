// What the chat page's calls do in the launcher: the talker's name on the chat window and the
// call button, the button's blinking at 400 ms steps while a message waits unseen, and the
// button opening the chat window.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "build_settings.h"
#include "tests/support/game_session.h"

namespace {

using platform::ScriptValue;

constexpr std::uint32_t kAmber = 0xFFE8B438;

enum class Face { Lit, Dark };

class ChatNotificationTest : public GameSessionTest {
protected:
    void SetUp() override {
        StartGame();
        ReachChatPage();
    }
    HWND Button() const { return Launcher()->m_btnCall.m_hWnd; }
    void GsName(const std::wstring& name) {
        ASSERT_TRUE(Web()
                        .CallExternal(ChatBrowser(), L"getGsName", {ScriptValue::String(name)})
                        .Delivered());
    }
    void NewMessage() {
        ASSERT_TRUE(Web().CallExternal(ChatBrowser(), L"getNewMsg", {}).Delivered());
    }
    // The lit face has an amber speech bubble at its left, the dark face a dark band there.
    Face FaceShown() const {
        const std::uint32_t bubble = driver.Pixel(Button(), 12, 15);
        return ((bubble >> 16) & 0xFF) > 150 ? Face::Lit : Face::Dark;
    }
    int CaptionInk() const {
        int ink = 0;
        for (int y = 0; y < 28; ++y) {
            for (int x = 22; x < 150; ++x) {
                ink += driver.Pixel(Button(), x, y) == kAmber;
            }
        }
        return ink;
    }
    // The faces the button shows after each of `ticks` timer steps.
    std::vector<Face> FacesOverTicks(int ticks) {
        std::vector<Face> faces;
        for (int i = 0; i < ticks; ++i) {
            Tick();
            faces.push_back(FaceShown());
        }
        return faces;
    }
    void Click(HWND hwnd) {
        RECT r = driver.WindowRect(hwnd);
        driver.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        driver.RunUntilIdle();
    }
    static std::vector<Face> Alternating(Face first, int count) {
        std::vector<Face> faces;
        for (int i = 0; i < count; ++i) {
            faces.push_back((i % 2 == 0) == (first == Face::Lit) ? Face::Lit : Face::Dark);
        }
        return faces;
    }
};

TEST_F(ChatNotificationTest, TalkersNameGoesOnTheChatWindowAndOnTheLitCallButton) {
    EXPECT_FALSE(IsWindowVisible(Button()));
    GsName(L"Ann");
    EXPECT_EQ(Launcher()->m_strGsName, CString(L"Ann"));
    EXPECT_EQ(TextOf(Chat()->m_hWnd), L"Ann正在和您通话");
    EXPECT_EQ(TextOf(Chat()->m_stcNotice.m_hWnd), L"Ann正在和您通话");
    EXPECT_TRUE(IsWindowVisible(Button()));
    EXPECT_TRUE(driver.OnScreen(Launcher()->m_hWnd));
    EXPECT_EQ(TextOf(Button()), L"Ann");
    EXPECT_EQ(FaceShown(), Face::Lit);
    EXPECT_GT(CaptionInk(), 0);

    // An empty name is a name: the text alone, the button lit without caption.
    GsName(L"");
    EXPECT_EQ(TextOf(Chat()->m_hWnd), L"正在和您通话");
    EXPECT_EQ(TextOf(Chat()->m_stcNotice.m_hWnd), L"正在和您通话");
    EXPECT_EQ(FaceShown(), Face::Lit);
}

TEST_F(ChatNotificationTest, WaitingMessageBlinksTheButtonUntilItIsPressedAndOpensTheChat) {
    GsName(L"Ann");
    NewMessage();
    EXPECT_EQ(Launcher()->m_bNewMessage, 1);
    // Lit already: the first tick changes nothing, the second makes it dark, and so on.
    EXPECT_EQ(FacesOverTicks(5),
              (std::vector<Face>{Face::Lit, Face::Dark, Face::Lit, Face::Dark, Face::Lit}));
    Tick();
    ASSERT_EQ(FaceShown(), Face::Dark);
    EXPECT_EQ(TextOf(Button()), L"");
    EXPECT_EQ(CaptionInk(), 0);

    // Pressed while dark: lit with the name, no more blinking, the chat window beside the game.
    EXPECT_FALSE(driver.OnScreen(Chat()->m_hWnd));
    Click(Button());
    EXPECT_EQ(Launcher()->m_bNewMessage, 0);
    EXPECT_EQ(FaceShown(), Face::Lit);
    EXPECT_EQ(TextOf(Button()), L"Ann");
    EXPECT_TRUE(driver.OnScreen(Chat()->m_hWnd));
    EXPECT_EQ(Chat()->m_bShown, 1);
    const RECT game = driver.WindowRect(Launcher()->m_hWnd);
    const RECT chat = driver.WindowRect(Chat()->m_hWnd);
    EXPECT_EQ(chat.top, game.top);
    EXPECT_EQ(chat.right - chat.left, 450);
    EXPECT_EQ(FacesOverTicks(3), (std::vector<Face>{Face::Lit, Face::Lit, Face::Lit}));

    // With the chat window open a message waits for nothing.
    NewMessage();
    EXPECT_EQ(Launcher()->m_bNewMessage, 0);
    EXPECT_EQ(FacesOverTicks(3), (std::vector<Face>{Face::Lit, Face::Lit, Face::Lit}));

    // Hidden again with its own button, the next message blinks the call button again.
    Click(Chat()->m_btnHide.m_hWnd);
    EXPECT_FALSE(driver.OnScreen(Chat()->m_hWnd));
    NewMessage();
    EXPECT_EQ(Launcher()->m_bNewMessage, 1);
    const std::vector<Face> faces = FacesOverTicks(4);
    EXPECT_NE(std::count(faces.begin(), faces.end(), Face::Dark), 0);
    EXPECT_NE(std::count(faces.begin(), faces.end(), Face::Lit), 0);
}

TEST_F(ChatNotificationTest, MessageBeforeAnyNameBlinksTheHiddenButtonWhichShowsLitWithTheName) {
    NewMessage();
    Tick(2);
    EXPECT_FALSE(IsWindowVisible(Button()));
    EXPECT_EQ(Launcher()->m_bBlinkOn, 0);
    GsName(L"Ann");
    EXPECT_TRUE(IsWindowVisible(Button()));
    EXPECT_EQ(FaceShown(), Face::Lit);
    EXPECT_EQ(TextOf(Button()), L"Ann");
    EXPECT_EQ(FacesOverTicks(4), Alternating(Face::Lit, 4));
}

TEST_F(ChatNotificationTest, SecondNameRetitlesAtOnceAndReachesTheCaptionAtTheNextLitFace) {
    GsName(L"Ann");
    GsName(L"Bob");
    EXPECT_EQ(TextOf(Chat()->m_hWnd), L"Bob正在和您通话");
    EXPECT_EQ(TextOf(Chat()->m_stcNotice.m_hWnd), L"Bob正在和您通话");
    EXPECT_EQ(TextOf(Button()), L"Ann");
    NewMessage();
    Tick();
    EXPECT_EQ(TextOf(Button()), L"Ann");
    Tick();
    EXPECT_EQ(TextOf(Button()), L"");
    Tick();
    EXPECT_EQ(TextOf(Button()), L"Bob");
}

class EarlyNotificationTest : public GameSessionTest {};

TEST_F(EarlyNotificationTest, MessageBeforeTheChatPageIsRequestedDoesNotBlink) {
    StartGame();
    Tick(2);
    Answer(LR"({"errno":"1"})");
    // Every document of the chat browser has the bridge, the refused reply too.
    ASSERT_TRUE(
        Web().CallExternal(ChatBrowser(), L"getGsName", {ScriptValue::String(L"Ann")}).Delivered());
    ASSERT_TRUE(Web().CallExternal(ChatBrowser(), L"getNewMsg", {}).Delivered());
    EXPECT_EQ(Launcher()->m_bNewMessage, 1);
    EXPECT_EQ(Launcher()->m_bBlinkOn, 1);
    Tick(6);
    EXPECT_EQ(Launcher()->m_bBlinkOn, 1);
    EXPECT_EQ(Launcher()->m_nBlinkTicks, 0);
    EXPECT_EQ(TextOf(Launcher()->m_btnCall.m_hWnd), L"Ann");
}

// The signing key leaves the launcher only inside the signature: no address either browser
// was sent to, no window title and no text on screen carries it.
TEST_F(ChatNotificationTest, SigningKeyShowsNowhere) {
    GsName(L"Ann");
    NewMessage();
    Tick(3);
    Click(Launcher()->m_btnCall.m_hWnd);
    const std::wstring key = VORLANE_SIGNING_KEY;
    std::vector<std::wstring> seen = ChatLoads();
    for (const std::wstring& load : Web().Navigations(Launcher()->m_explorer.m_hWnd)) {
        seen.push_back(load);
    }
    ASSERT_GE(seen.size(), 4u);
    for (HWND top : driver.TopLevels()) {
        seen.push_back(TextOf(top));
    }
    for (HWND control : {Launcher()->m_stcWelcome.m_hWnd, Launcher()->m_btnCall.m_hWnd,
                         Chat()->m_stcNotice.m_hWnd}) {
        seen.push_back(TextOf(control));
    }
    for (const std::wstring& text : seen) {
        EXPECT_EQ(text.find(key), std::wstring::npos) << CString(text.c_str()).GetString();
    }
    // The request does carry a signature made with it.
    EXPECT_NE(ChatLoads()[0].find(L"&sign="), std::wstring::npos);
}

}  // namespace
