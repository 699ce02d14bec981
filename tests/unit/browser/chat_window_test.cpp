// The chat window: created hidden by the launcher's first timer tick, shown by the call
// button's path, hidden by its own button, laid out in its skinned frame.
#include "res/resource.h"
#include "tests/support/game_fixture.h"

namespace {

using platform::headless::TestDriver;

// Fixture that reaches the game page and then advances 400 ms, the point at which the creation
// test below sees the first tick create the chat window, so every test starts with Chat()->m_hWnd
// set but the window hidden.
class ChatWindowTest : public GameTest {
protected:
    void SetUp() override {
        StartWithLoginPage();
        Visit(kGamePage);
        ASSERT_NE(Chat(), nullptr);
        driver.Advance(400);
        ASSERT_NE(Chat()->m_hWnd, nullptr);
    }
    void Show() {
        // ShowChatWindow runs on the program thread, where the launcher's windows live, and the
        // queue is drained so the show and its painting are done before the test looks.
        driver.OnProgramThread([this] { Chat()->ShowChatWindow(); });
        driver.RunUntilIdle();
    }
    RECT Rect() const { return driver.WindowRect(Chat()->m_hWnd); }
    POINT Centre(HWND hwnd) const {
        RECT r = driver.WindowRect(hwnd);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Controls are found by their dialog IDs inside the chat window; a missing one gives null,
    // which the layout test asserts against.
    HWND ChatItem(UINT id) const { return GetDlgItem(Chat()->m_hWnd, static_cast<int>(id)); }
    BOOL PreTranslate(UINT message, WPARAM key) {
        // The message is addressed to the chat browser's window, as a key pressed inside the chat
        // page would be.
        MSG msg{theApp.m_gsExplorer.m_hWnd, message, key, 0, 0, {}};
        return Chat()->PreTranslateMessage(&msg);
    }
};

// Each case runs its own launcher; endOfRun is declared before driver, so as a local it is
// destroyed after it.
TEST(ChatWindowCreation, TheFirstTickCreatesItHiddenAtTheLaunchersOrTheScreensRightEdge) {
    struct Case {
        RECT screen;
        bool restoreFirst;  // the player restores the game window before the first tick
        bool besideLauncher;
    };
    // The expected left edge is the launcher's right edge only in the 2560-wide restored case;
    // otherwise it is the screen's right edge less the width, e.g. 1600 - 450 = 1150.
    const Case cases[] = {
        {{0, 0, 1600, 1000}, false, false},
        {{0, 0, 2560, 1440}, true, true},
        {{0, 0, 1600, 1000}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.right);
        EndOfRun endOfRun;
        TestDriver driver;
        // The work area is the screen less a 40-pixel band at its bottom.
        driver.SetScreen(c.screen, RECT{0, 0, c.screen.right, c.screen.bottom - 40});
        RunLauncherInto(driver, kGamePage);
        CForeDialogBase* launcher = theApp.m_pForeDialog;
        ASSERT_NE(theApp.m_pGsDialog, nullptr);
        EXPECT_EQ(theApp.m_pGsDialog->m_hWnd, nullptr) << "no window before the first tick";
        if (c.restoreFirst) {
            driver.OnProgramThread([launcher] { launcher->ToggleMaximise(0); });
            driver.RunUntilIdle();
        }
        // At 399 ms the tick has not come, so the window must still be absent; one more
        // millisecond brings the tick that creates it.
        driver.Advance(399);
        EXPECT_EQ(theApp.m_pGsDialog->m_hWnd, nullptr);
        driver.Advance(1);
        CGsDialog* chat = theApp.m_pGsDialog;
        ASSERT_NE(chat->m_hWnd, nullptr);
        EXPECT_EQ(launcher->m_bTimerStarted, 1);
        EXPECT_EQ(chat->m_bCreated, 1);
        EXPECT_EQ(chat->m_bShown, 0);
        EXPECT_FALSE(chat->IsWindowVisible());
        // The launcher owns the chat window.
        EXPECT_EQ(GetWindow(chat->m_hWnd, GW_OWNER), launcher->m_hWnd);
        RECT r = driver.WindowRect(chat->m_hWnd);
        // Only the left edge depends on the case; the top always matches the launcher's, and the
        // size is always 450 by 430.
        EXPECT_EQ(r.left, c.besideLauncher ? driver.WindowRect(launcher->m_hWnd).right
                                           : c.screen.right - 450);
        EXPECT_EQ(r.top, driver.WindowRect(launcher->m_hWnd).top);
        EXPECT_EQ(r.right - r.left, 450);
        EXPECT_EQ(r.bottom - r.top, 430);
        // Later ticks leave it as it is.
        driver.Advance(2000);
        EXPECT_FALSE(chat->IsWindowVisible());
        EXPECT_TRUE(SameRect(driver.WindowRect(chat->m_hWnd), r));
    }
}

TEST_F(ChatWindowTest, LaysOutItsFrameAndBrowserInsideIt) {
    Show();
    HWND chat = Chat()->m_hWnd;
    EXPECT_TRUE(driver.OnScreen(chat));
    EXPECT_EQ(Chat()->m_bShown, 1);
    struct Place {
        HWND control;
        RECT rect;
    };
    // Rectangles are relative to the chat window: the browser fills the area inside an 8-pixel
    // border under a 39-pixel title, 8 + 434 + 8 = 450 wide and 39 + 383 + 8 = 430 high, and the
    // hide button starts one pixel above the top.
    const Place places[] = {
        {theApp.m_gsExplorer.m_hWnd, {8, 39, 8 + 434, 39 + 383}},
        {ChatItem(IDC_CHAT_HIDE), {412, -1, 412 + 33, -1 + 36}},
        {ChatItem(IDC_CHAT_TITLE_LEFT), {0, 0, 200, 39}},
        {ChatItem(IDC_CHAT_TITLE_RIGHT), {374, 0, 450, 39}},
        {ChatItem(IDC_CHAT_CORNER_LEFT), {0, 422, 8, 430}},
        {ChatItem(IDC_CHAT_CORNER_RIGHT), {442, 422, 450, 430}},
        {ChatItem(IDC_CHAT_NOTICE), {30, 14, 450, 39}},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.control, nullptr);
        // Describe prints the actual rectangle, so a failure shows where the control landed.
        EXPECT_TRUE(SameRect(PlaceOf(p.control), p.rect)) << Describe(PlaceOf(p.control));
    }
    EXPECT_EQ(Chat()->m_stcNotice.m_crText, RGB(232, 180, 56));
    // The frame is painted with its tiles: title bar, left, right and bottom borders.
    EXPECT_EQ(driver.Pixel(chat, 300, 20), TilePixel(IDB_TITLE_MIDDLE, 100, 20));
    // Tile coordinates are window coordinates less the tile's origin: the side borders start under
    // the 39-pixel title, and the bottom border starts 8 pixels in, so (300,426) maps to (292,4)
    // of the bottom tile.
    EXPECT_EQ(driver.Pixel(chat, 3, 200), TilePixel(IDB_FRAME_LEFT, 3, 200 - 39));
    EXPECT_EQ(driver.Pixel(chat, 446, 200), TilePixel(IDB_FRAME_RIGHT, 4, 200 - 39));
    EXPECT_EQ(driver.Pixel(chat, 300, 426), TilePixel(IDB_FRAME_BOTTOM, 300 - 8, 4));
    EXPECT_EQ(driver.Pixel(chat, 100, 20), TilePixel(IDB_CHAT_TITLE_LEFT, 100, 20));
    // The window is presented opaque and with its own taskbar entry.
    EXPECT_EQ(driver.Backend().Presented().at(chat).transparency, platform::Transparency::Opaque);
    EXPECT_TRUE(driver.Backend().Presented().at(chat).description.taskbarEntry);
}

// The talker's name lies over the title picture, which is created after it; a full repaint of
// the window must leave the name readable.
TEST_F(ChatWindowTest, TheNameStaysOverTheTitlePictureThroughAFullRepaint) {
    Show();
    HWND chat = Chat()->m_hWnd;
    // A fixed text gives the label ink to count.
    driver.OnProgramThread([this] { Chat()->m_stcNotice.SetText(L"在线客服"); });
    driver.RunUntilIdle();
    HWND label = ChatItem(IDC_CHAT_NOTICE);
    const auto amberOverThePicture = [&] {
        int count = 0;
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 170; ++x) {
                // Small glyphs are smoothed: count the ink near the amber.
                const std::uint32_t p = driver.Pixel(label, x, y);
                // A pixel counts when red is above 160, green above 110 and blue below 110; the
                // amber 232,180,56 passes, and so do its smoothed edge pixels.
                count += ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 110 && (p & 0xFF) < 110;
            }
        }
        return count;
    };
    EXPECT_GT(amberOverThePicture(), 20);
    // Erasing and repainting the whole window redraws the title picture as well; over 20 amber
    // pixels afterwards shows the label was drawn over it again, and the pixel at (10,5) shows the
    // picture itself came back.
    driver.OnProgramThread([chat] { InvalidateRect(chat, nullptr, TRUE); });
    driver.RunUntilIdle();
    EXPECT_GT(amberOverThePicture(), 20);
    EXPECT_EQ(driver.Pixel(chat, 10, 5), TilePixel(IDB_CHAT_TITLE_LEFT, 10, 5));
}

TEST_F(ChatWindowTest, HideButtonHidesAndTheNextShowReopensItWhereItWas) {
    Show();
    RECT placed = Rect();
    // Every free point drags it: the title bar, the label and the borders.
    for (POINT grip :
         {POINT{placed.left + 100, placed.top + 20}, POINT{placed.left + 60, placed.top + 25},
          POINT{placed.left + 3, placed.top + 200}}) {
        // WM_NCHITTEST takes screen coordinates; HTCAPTION at each grip lets default handling move
        // the window from there.
        EXPECT_EQ(SendMessageW(Chat()->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)),
                  HTCAPTION);
    }
    // The drag goes from (100,20) to (-200,120) relative to the window's corner, a move of -300
    // across and +100 down, which the next checks expect.
    driver.Drag(POINT{placed.left + 100, placed.top + 20},
                POINT{placed.left - 200, placed.top + 120});
    RECT dragged = Rect();
    EXPECT_EQ(dragged.left, placed.left - 300);
    EXPECT_EQ(dragged.top, placed.top + 100);
    EXPECT_EQ(dragged.right - dragged.left, 450) << "nothing resizes it";
    EXPECT_TRUE(IsZoomed(Launcher()->m_hWnd)) << "its drags are not the game window's";

    // Hiding clears m_bShown without ending the program; the next Show brings the window back at
    // its dragged rectangle, not at its first place.
    driver.Click(Centre(ChatItem(IDC_CHAT_HIDE)));
    EXPECT_EQ(Chat()->m_bShown, 0);
    EXPECT_FALSE(Chat()->IsWindowVisible());
    EXPECT_FALSE(driver.ProgramFinished());
    Show();
    EXPECT_EQ(Chat()->m_bShown, 1);
    EXPECT_TRUE(Chat()->IsWindowVisible());
    EXPECT_TRUE(SameRect(Rect(), dragged));
}

TEST_F(ChatWindowTest, DoubleClickOnItsTitleLeavesTheGameWindowAsItIs) {
    Show();
    POINT title{Rect().left + 100, Rect().top + 20};
    // Two clicks 50 ms apart on the chat title make a double click, which must leave the game
    // window maximised and the chat window open.
    driver.Click(title);
    driver.Advance(50);
    driver.Click(title);
    EXPECT_TRUE(IsZoomed(Launcher()->m_hWnd));
    EXPECT_TRUE(Chat()->IsWindowVisible());
}

TEST_F(ChatWindowTest, KeysAreLeftAloneUntilTheReplyThenEscapeIsDroppedAndEnterGoesOn) {
    // Before m_bServerInfoReady is set every key passes; once it is set, Escape is taken while
    // Return still goes on.
    EXPECT_FALSE(PreTranslate(WM_KEYDOWN, VK_RETURN));
    EXPECT_FALSE(PreTranslate(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(PreTranslate(WM_KEYDOWN, VK_TAB));
    // The flag is set directly, without a server reply.
    Chat()->m_bServerInfoReady = 1;
    EXPECT_FALSE(PreTranslate(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(PreTranslate(WM_KEYDOWN, VK_ESCAPE));

    // With the chat page focused, neither key closes or hides anything.
    Show();
    // A click in the chat browser makes the chat window active, so the real key presses go through
    // it.
    driver.Click(Centre(theApp.m_gsExplorer.m_hWnd));
    ASSERT_EQ(GetActiveWindow(), Chat()->m_hWnd);
    EXPECT_TRUE(driver.Key(VK_ESCAPE));
    EXPECT_FALSE(driver.Key(VK_RETURN)) << "Enter reaches the chat page";
    EXPECT_TRUE(Chat()->IsWindowVisible());
    EXPECT_EQ(Chat()->m_bShown, 1);
    EXPECT_FALSE(driver.ProgramFinished());
}

// The screen's keyboard follows the window the player works in: the chat window once it is on
// screen, the game window after a press in its page, the chat window again after a press in the
// chat page, and the game window when the chat window is hidden.
TEST_F(ChatWindowTest, TheScreensKeyboardFollowsTheWindowThePlayerWorksIn) {
    const HWND chat = Chat()->m_hWnd;
    const HWND game = Launcher()->m_hWnd;
    Show();
    // Showing the chat window moves the screen's keyboard to it.
    EXPECT_EQ(driver.Backend().KeyboardWindow(), chat);
    Web().ClickView(Launcher()->m_explorer.m_hWnd);
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Backend().KeyboardWindow(), game);
    EXPECT_EQ(GetFocus(), Launcher()->m_explorer.m_hWnd);
    // A press in the game page moves the keyboard and focus to the game window without lifting it
    // over the chat window, which stays last in StackingOrder.
    EXPECT_EQ(driver.Backend().StackingOrder().back(), chat) << "the chat window stays above";
    Web().ClickView(theApp.m_gsExplorer.m_hWnd);
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Backend().KeyboardWindow(), chat);
    EXPECT_EQ(GetFocus(), theApp.m_gsExplorer.m_hWnd);
    driver.Click(Centre(ChatItem(IDC_CHAT_HIDE)));
    // Hiding the chat window gives the keyboard back to the game window.
    EXPECT_EQ(driver.Backend().KeyboardWindow(), game);
}

TEST_F(ChatWindowTest, ACloseFromOutsideHidesItAndLeavesItsShownFlag) {
    Show();
    // A taskbar close only hides the window: unlike the hide button, it leaves m_bShown at 1, and
    // the game and the program go on.
    driver.CloseFromTaskbar(Chat()->m_hWnd);
    EXPECT_FALSE(Chat()->IsWindowVisible());
    EXPECT_EQ(Chat()->m_bShown, 1);
    EXPECT_TRUE(IsWindowVisible(Launcher()->m_hWnd)) << "the game goes on";
    EXPECT_FALSE(driver.ProgramFinished());
}

}  // namespace
