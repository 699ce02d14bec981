/*
 * Drives the launcher's login window on the headless backend against a scripted web. SetUp serves
 * the login page and starts the launcher, and it requires a fore dialog before any test runs.
 * Tests then let the scripted loads complete, hang or fail, post navigations onto the program's
 * side, and check several things: where the browser sits in the launcher's client area, the close
 * and minimise buttons, key filtering and the game commands ignored on the login page. FinishLoads
 * pairs completing the scripted loads with running the driver until idle, so the window has
 * reacted before anything is checked.
 */
#include <string>

#include "browser/client_call.h"
#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "res/resource.h"
#include "tests/support/launcher_fixture.h"

namespace {

using platform::ScriptValue;
using platform::headless::ScriptedWeb;
using Outcome = platform::ExternalCallResult::Outcome;

class LoginWindowTest : public LauncherTest {
protected:
    void SetUp() override {
        // The page must be scripted before StartLauncher, because the launcher already navigates
        // to it during start-up. The first test sees both navigations right after SetUp.
        Web().SetPage(LauncherSettings::loginPageUrl, L"用户名 密码 登录");
        StartLauncher();
        // Asserting in SetUp stops the test when InitInstance left no fore dialog, so later calls
        // to Launcher() never dereference null.
        ASSERT_NE(Launcher(), nullptr);
    }
    static ScriptedWeb& Web() { return ScriptedWeb::Instance(); }
    CForeDialog* Launcher() const { return static_cast<CForeDialog*>(theApp.m_pForeDialog); }
    HWND Browser() const { return Launcher()->m_explorer.m_hWnd; }
    // Maps the browser's screen top-left into the launcher's client coordinates and keeps its
    // size. For example, a screen rect of (394,218)-(1147,729) with the client origin at (200,100)
    // gives (194,118)-(947,629), which is kLoginPlace.
    RECT BrowserPlace() const {
        RECT r = driver.WindowRect(Browser());
        POINT origin{r.left, r.top};
        ScreenToClient(Launcher()->m_hWnd, &origin);
        return RECT{origin.x, origin.y, origin.x + (r.right - r.left),
                    origin.y + (r.bottom - r.top)};
    }
    // Integer halving of the screen rectangle; this is the point that Click and similar calls aim
    // at.
    POINT Centre(HWND hwnd) const {
        RECT r = driver.WindowRect(hwnd);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT ScreenPointOfBackground(int x, int y) const { return ScreenPoint(Background(), x, y); }
    // Completing the loads only queues their events. RunUntilIdle lets the program handle them
    // before the test looks.
    void FinishLoads() {
        Web().FinishLoads();
        driver.RunUntilIdle();
    }
};

// Zero width and height at the corner of the login place: the browser is positioned but covers no
// area.
constexpr RECT kHidden{194, 118, 194, 118};
constexpr RECT kLoginPlace{194, 118, 194 + 753, 118 + 511};

// Compares all four edges, because RECT has no equality operator.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(LoginWindowTest, BlankPageKeepsTheBrowserHiddenAndTheLoginPageShowsIt) {
    // Right after start only the navigations have been issued and nothing has loaded, so the
    // browser is still hidden.
    EXPECT_TRUE(Same(BrowserPlace(), kHidden));
    std::vector<std::wstring> navigations = Web().Navigations(Browser());
    ASSERT_EQ(navigations.size(), 2u);
    EXPECT_EQ(navigations[0], L"about:blank");
    EXPECT_EQ(navigations[1], LauncherSettings::loginPageUrl);

    // With the login page hanging, FinishLoads completes only about:blank, which must leave the
    // browser hidden.
    Web().SetHanging(LauncherSettings::loginPageUrl);
    FinishLoads();
    EXPECT_TRUE(Same(BrowserPlace(), kHidden))
        << "a completed about:blank must not show the browser";
}

TEST_F(LoginWindowTest, LoginPageShowsAtItsPlaceAndLaterPagesLeaveIt) {
    FinishLoads();
    EXPECT_TRUE(Same(BrowserPlace(), kLoginPlace));
    EXPECT_TRUE(driver.OnScreen(Browser()));

    // A later page: once the login page has shown, further navigations must keep the login place.
    const wchar_t* later = L"http://127.0.0.1:18080/mini/kedo/notice.html";
    Web().SetPage(later, L"notice");
    // Navigate goes through the backend's queue, and the FinishLoads after it completes the load.
    driver.Backend().Post([this, later] {
        Launcher()->m_explorer.Navigate(later, nullptr, nullptr, nullptr, nullptr);
    });
    FinishLoads();
    EXPECT_TRUE(Same(BrowserPlace(), kLoginPlace));
    EXPECT_EQ(Launcher()->m_explorer.GetLocationURL(), CString(later));
}

// The player sees the page once it has loaded, even when its body cannot be read.
TEST_F(LoginWindowTest, ALoginPageWithoutReadableBodyStillShows) {
    // An empty body, no other address, and true, which per the comment above makes the body
    // unreadable; the page must still show once loaded.
    Web().SetPage(LauncherSettings::loginPageUrl, L"", std::nullopt, true);
    FinishLoads();
    EXPECT_TRUE(Same(BrowserPlace(), kLoginPlace));
    EXPECT_TRUE(driver.OnScreen(Browser()));
}

// The notice of a failed load shows where the login page would, but it is no page of the
// site: not a game page whatever its address, and nothing to read.
TEST_F(LoginWindowTest, AFailedLoadShowsItsNoticeAtTheLoginPlaceAndIsNoGamePage) {
    // The failing load still places the browser, and its error document reports the requested
    // address as its location.
    Web().SetFailing(LauncherSettings::loginPageUrl);
    FinishLoads();
    CExplorer& explorer = Launcher()->m_explorer;
    EXPECT_TRUE(Same(BrowserPlace(), kLoginPlace));
    EXPECT_TRUE(explorer.IsErrorDocument());
    EXPECT_EQ(explorer.GetLocationURL(), CString(LauncherSettings::loginPageUrl));

    // An address that looks like a game page; because its load fails, m_bGameReached must stay 0
    // and the browser keeps the login place.
    const wchar_t* game = L"http://127.0.0.1:18080/game.php?gkey=kedo&skey=s1";
    Web().SetFailing(game);
    driver.Backend().Post(
        [&explorer, game] { explorer.Navigate(game, nullptr, nullptr, nullptr, nullptr); });
    FinishLoads();
    EXPECT_EQ(explorer.GetLocationURL(), CString(game));
    EXPECT_TRUE(explorer.IsErrorDocument());
    EXPECT_EQ(Launcher()->m_bGameReached, 0);
    EXPECT_TRUE(Same(BrowserPlace(), kLoginPlace));

    // A real page loaded afterwards clears the error-document state.
    Web().SetPage(LauncherSettings::loginPageUrl, L"用户名 密码 登录");
    driver.Backend().Post([&explorer] {
        explorer.Navigate(LauncherSettings::loginPageUrl, nullptr, nullptr, nullptr, nullptr);
    });
    FinishLoads();
    EXPECT_FALSE(explorer.IsErrorDocument());
}

// Each pass uses its own TestDriver and one of two addresses that only resemble about:blank. After
// the loads the browser must be 753 by 511, so neither address is treated as the blank page that
// keeps it hidden.
TEST_F(LauncherTest, BlankInOtherCaseOrWithAFragmentCountsAsAnotherPage) {
    for (const wchar_t* address : {L"About:Blank", L"about:blank#top"}) {
        platform::headless::TestDriver local;
        ScriptedWeb::Instance().SetPage(LauncherSettings::loginPageUrl, L"", std::wstring(address));
        local.RunProgram([] {
            theApp.InitInstance();
            theApp.ExitInstance();
        });
        ScriptedWeb::Instance().FinishLoads();
        local.RunUntilIdle();
        HWND browser = static_cast<CForeDialog*>(theApp.m_pForeDialog)->m_explorer.m_hWnd;
        RECT r{};
        GetClientRect(browser, &r);
        // The wide address is narrowed character by character for the message, which keeps these
        // ASCII addresses readable.
        EXPECT_EQ(r.right, 753) << "after " << std::string(address, address + wcslen(address));
        EXPECT_EQ(r.bottom, 511);
    }
}

TEST_F(LoginWindowTest, CloseAndMinimiseButtonsSitOverTheirMarksWithTooltips) {
    struct Case {
        UINT id;
        POINT place;
        const wchar_t* tip;
    };
    // Places are in the launcher's client coordinates; each button must measure 33 by 36.
    for (const Case& c : {Case{IDC_LOGIN_CLOSE, {930, 72}, L"退出游戏"},
                          Case{IDC_LOGIN_MINIMISE, {888, 72}, L"最小化窗口"}}) {
        HWND button = GetDlgItem(Launcher()->m_hWnd, static_cast<int>(c.id));
        RECT r = driver.WindowRect(button);
        POINT at{r.left, r.top};
        ScreenToClient(Launcher()->m_hWnd, &at);
        EXPECT_EQ(at.x, c.place.x);
        EXPECT_EQ(at.y, c.place.y);
        EXPECT_EQ(r.right - r.left, 33);
        EXPECT_EQ(r.bottom - r.top, 36);

        // Two moves inside the button and then 700 ms of waiting let the tooltip appear. Moving to
        // (10,10) and waiting 200 ms must hide it again.
        driver.MoveMouse(POINT{r.left + 16, r.top + 20});
        driver.MoveMouse(POINT{r.left + 17, r.top + 20});
        driver.Advance(700);
        // The tooltip is found as a top-level window by its text.
        HWND tip = driver.FindTopLevel(c.tip);
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(driver.OnScreen(tip));
        driver.MoveMouse(POINT{10, 10});
        driver.Advance(200);
        EXPECT_FALSE(driver.OnScreen(tip));
    }
}

TEST_F(LoginWindowTest, CloseButtonEndsTheProgramThroughTheBackground) {
    HWND close = GetDlgItem(Launcher()->m_hWnd, IDC_LOGIN_CLOSE);
    driver.Click(Centre(close));
    EXPECT_TRUE(driver.ProgramFinished());
    // The program has ended with InitInstance returning FALSE, and no top-level window is left.
    EXPECT_EQ(initResult, FALSE);
    EXPECT_TRUE(driver.TopLevels().empty());
}

TEST_F(LoginWindowTest, APageThatNeverLoadsLeavesTheLauncherResponsiveAndClosable) {
    Web().SetHanging(LauncherSettings::loginPageUrl);
    FinishLoads();
    // Sixty seconds of a hanging page must not block the message loop.
    driver.Advance(60000);
    RECT before = driver.WindowRect(Background());
    // Dragging the background's free area by (+30, +20) must move the background 30 pixels right;
    // only the left edge is checked.
    driver.Drag(ScreenPointOfBackground(60, 300), ScreenPointOfBackground(90, 320));
    EXPECT_EQ(driver.WindowRect(Background()).left, before.left + 30);
    driver.Click(Centre(GetDlgItem(Launcher()->m_hWnd, IDC_LOGIN_CLOSE)));
    EXPECT_TRUE(driver.ProgramFinished());
}

TEST_F(LoginWindowTest, MinimiseButtonMinimisesBothAndActivationRestoresTheLauncher) {
    HWND launcher = Launcher()->m_hWnd;
    HWND background = Background();
    // One click iconifies both the launcher and the background.
    driver.Click(Centre(GetDlgItem(launcher, IDC_LOGIN_MINIMISE)));
    EXPECT_TRUE(IsIconic(launcher));
    EXPECT_TRUE(IsIconic(background));
    EXPECT_FALSE(driver.OnScreen(launcher));

    // Restoring the background alone brings the launcher back as well, exactly over it.
    driver.RestoreFromTaskbar(background);
    EXPECT_FALSE(IsIconic(background));
    EXPECT_FALSE(IsIconic(launcher));
    EXPECT_TRUE(driver.OnScreen(launcher));
    EXPECT_TRUE(Same(driver.WindowRect(launcher), driver.WindowRect(background)));
}

// A window manager iconifies the launcher window with the background it is transient for, and
// reports the launcher window as no longer iconified once the model has withdrawn it: neither
// report is the player's, and neither brings anything back.
TEST_F(LoginWindowTest, TheWindowManagersGroupMinimiseKeepsBothAwayUntilTheBackgroundComesBack) {
    HWND launcher = Launcher()->m_hWnd;
    HWND background = Background();
    // The window manager iconifies the background, then the launcher, and then reports the
    // launcher restored. The background must stay iconic and neither window may show.
    driver.MinimiseFromTaskbar(background);
    driver.MinimiseFromTaskbar(launcher);
    driver.RestoreFromTaskbar(launcher);
    EXPECT_TRUE(IsIconic(background));
    EXPECT_FALSE(driver.OnScreen(background));
    EXPECT_FALSE(driver.OnScreen(launcher));

    // Only the background coming back shows the launcher again, over the background.
    driver.RestoreFromTaskbar(background);
    EXPECT_FALSE(IsIconic(background));
    EXPECT_TRUE(driver.OnScreen(launcher));
    EXPECT_TRUE(Same(driver.WindowRect(launcher), driver.WindowRect(background)));
}

TEST_F(LoginWindowTest, LauncherLiesExactlyOverTheBackgroundFromTheStart) {
    EXPECT_TRUE(Same(driver.WindowRect(Launcher()->m_hWnd), driver.WindowRect(Background())));
    RECT r = driver.WindowRect(Background());
    // The background measures 1008 by 712, and the launcher covers exactly that rectangle.
    EXPECT_EQ(r.right - r.left, 1008);
    EXPECT_EQ(r.bottom - r.top, 712);
}

TEST_F(LoginWindowTest, EscapeIsSwallowedAndEnterNeverCloses) {
    FinishLoads();
    // A person clicks into the login page before typing.
    driver.Click(Centre(Browser()));
    ASSERT_EQ(GetActiveWindow(), Launcher()->m_hWnd);
    // Key's result tells whether the launcher took the key before the page: Escape is taken and
    // Enter passes on.
    EXPECT_TRUE(driver.Key(VK_ESCAPE)) << "Escape must not reach the page";
    EXPECT_FALSE(driver.ProgramFinished());
    EXPECT_FALSE(driver.Key(VK_RETURN)) << "Enter goes on to the login page";
    EXPECT_FALSE(driver.ProgramFinished());
    EXPECT_TRUE(IsWindowVisible(Launcher()->m_hWnd));
}

// The window's pre-translation of a key, as its message loop would call it: before the
// window's initialisation has ended nothing is filtered; afterwards Escape is swallowed and
// Enter takes the dialog's path, whose OK does nothing here.
TEST_F(LoginWindowTest, KeysAreFilteredOnlyOnceTheWindowIsInitialised) {
    FinishLoads();
    const struct {
        const char* what;
        int initialised;
        WPARAM key;
        BOOL taken;
    } cases[] = {
        {"Escape before initialisation", 0, VK_ESCAPE, FALSE},
        {"Enter before initialisation", 0, VK_RETURN, FALSE},
        {"Escape", 1, VK_ESCAPE, TRUE},
        {"Enter", 1, VK_RETURN, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BOOL taken = -1;
        // The lambda runs on the program's side. m_bInitialised is forced for the one call and
        // then set back to 1, so later cases and the rest of the program see an initialised
        // window.
        driver.OnProgramThread([this, &c, &taken] {
            CForeDialog* launcher = Launcher();
            launcher->m_bInitialised = c.initialised;
            // A key-down for the launcher window with a repeat count of 1 in lParam and no time or
            // point.
            MSG msg{launcher->m_hWnd, WM_KEYDOWN, c.key, 1, 0, {}};
            // Calling through CWnd* reaches the launcher's override by virtual dispatch.
            taken = static_cast<CWnd*>(launcher)->PreTranslateMessage(&msg);
            launcher->m_bInitialised = 1;
        });
        EXPECT_EQ(taken, c.taken);
        EXPECT_FALSE(driver.ProgramFinished());
        EXPECT_TRUE(IsWindowVisible(Launcher()->m_hWnd));
    }
}

// What belongs to the game does nothing while the login page shows: the maximise/restore, call
// and refresh commands, and a double click on the window's free area.
TEST_F(LoginWindowTest, TheGamesCommandsAndDoubleClickDoNothing) {
    FinishLoads();
    const POINT free = ScreenPointOfBackground(60, 300);
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"maximise/restore", WM_COMMAND, MAKEWPARAM(IDC_GAME_MAXRESTORE, BN_CLICKED)},
        {"call", WM_COMMAND, MAKEWPARAM(IDC_CALL, BN_CLICKED)},
        {"refresh", WM_COMMAND, MAKEWPARAM(IDC_GAME_REFRESH, BN_CLICKED)},
        {"double click", WM_NCLBUTTONDBLCLK, HTCAPTION},
    };
    // A baseline taken before any case; each case must leave the window's rectangle and the
    // browser's navigation count unchanged.
    const RECT place = driver.WindowRect(Launcher()->m_hWnd);
    const size_t loads = Web().Navigations(Browser()).size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Through the message loop, and so through the window's pre-translation.
        const LPARAM where = c.message == WM_COMMAND ? 0 : MAKELPARAM(free.x, free.y);
        driver.OnProgramThread(
            [this, &c, where] { PostMessageW(Launcher()->m_hWnd, c.message, c.wParam, where); });
        driver.RunUntilIdle();
        EXPECT_TRUE(Same(driver.WindowRect(Launcher()->m_hWnd), place));
        EXPECT_FALSE(IsZoomed(Launcher()->m_hWnd));
        EXPECT_EQ(Launcher()->m_bMaximised, 0);
        EXPECT_EQ(Web().Navigations(Browser()).size(), loads);
        // The blink must stay off and no gs dialog may appear: neither the call nor the game's
        // paths ran.
        EXPECT_EQ(Launcher()->m_bBlinkOn, 0);
        EXPECT_EQ(theApp.m_pGsDialog, nullptr);
        EXPECT_FALSE(driver.ProgramFinished());
    }
}

TEST_F(LoginWindowTest, LoginBrowserGivesPagesNoBridgeAndBothHostsHideScrollBars) {
    FinishLoads();
    // Preset to a non-null marker so that only the E_NOTIMPL return is relied on.
    IDispatch* external = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(Launcher()->m_explorer.m_uiHandler.GetExternal(&external), E_NOTIMPL);
    EXPECT_FALSE(Web().HasExternal(Browser()));
    // A page calling getGsName finds no bridge, so m_strGsName stays empty.
    EXPECT_EQ(Web().CallExternal(Browser(), L"getGsName", {ScriptValue::String(L"Ann")}).outcome,
              Outcome::NoBridge);
    EXPECT_TRUE(Launcher()->m_strGsName.IsEmpty());

    // Both the login browser's handler and the gs browser's handler must report the same host
    // info.
    for (CDocHostUIHandler* handler :
         {static_cast<CDocHostUIHandler*>(&Launcher()->m_explorer.m_uiHandler),
          static_cast<CDocHostUIHandler*>(&theApp.m_gsExplorer.m_uiHandler)}) {
        DOCHOSTUIINFO info{};
        EXPECT_EQ(handler->GetHostInfo(&info), S_OK);
        EXPECT_EQ(info.dwFlags, 12u);
        EXPECT_EQ(info.cbSize, 20u);
    }
    // The scripted view of the login browser draws neither scroll bars nor a border.
    std::optional<platform::headless::ScriptedView> view = Web().View(Browser());
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->look.scrollBars);
    EXPECT_FALSE(view->look.border);
}

}  // namespace
