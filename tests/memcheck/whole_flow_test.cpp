// The whole session on the headless backend, made to run under valgrind's memcheck: start, the
// login page, the game page and its layout, the signed request and its reply, the chat page and
// its calls, the blinking call button, the chat window opened, and the exit button.
#include <string>

#include "platform/com/dispatch.h"
#include "tests/support/game_session.h"

namespace {

using platform::ScriptValue;

class WholeFlow : public GameSessionTest {
protected:
    void Click(HWND hwnd) {
        const RECT r = driver.WindowRect(hwnd);
        driver.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
};

TEST_F(WholeFlow, FromStartToExit) {
    StartGame();
    ReachChatPage();
    ASSERT_TRUE(Web()
                    .CallExternal(ChatBrowser(), L"getGsName", {ScriptValue::String(L"在线客服")})
                    .Delivered());
    EXPECT_EQ(Web().CallExternal(ChatBrowser(), L"noSuchName", {}).outcome,
              platform::ExternalCallResult::Outcome::UnknownName);
    EXPECT_TRUE(Web().ExternalNameError(ChatBrowser(), L"getNewMsg") == std::nullopt);
    ASSERT_TRUE(Web().CallExternal(ChatBrowser(), L"getNewMsg", {}).Delivered());
    Tick(4);
    EXPECT_EQ(Launcher()->m_bNewMessage, 1) << "blinking";

    Click(Launcher()->m_btnCall.m_hWnd);
    EXPECT_TRUE(driver.OnScreen(Chat()->m_hWnd)) << "the chat window opened";
    EXPECT_EQ(Launcher()->m_bNewMessage, 0);
    Tick(2);
    // The chat window lies over the game window's exit button until it is hidden.
    Click(Chat()->m_btnHide.m_hWnd);
    EXPECT_FALSE(driver.OnScreen(Chat()->m_hWnd));

    Click(Launcher()->m_btnExit.m_hWnd);
    EXPECT_TRUE(driver.ProgramFinished());
    EXPECT_EQ(initResult, FALSE);
}

}  // namespace
