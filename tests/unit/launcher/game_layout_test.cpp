// Game-page detection and the game layout of the launcher window.
#include <cstring>
#include <vector>

#include "res/resource.h"
#include "skin/skin_frame.h"
#include "tests/support/game_fixture.h"

namespace {

using platform::headless::TestDriver;

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += c < 128 ? static_cast<char>(c) : '?';
    }
    return out;
}

// The cases show that detection is a case-sensitive substring match. "gkey=kedo" counts in any
// query order, inside a longer word and in the fragment. Uppercase, "ked" alone or spaces around
// "=" do not count. Host labels kedo and pd count, but the same words in a path or file name do
// not. Each case launches straight into its address, so only the first page decides.
TEST(GamePageDetection, TokensAreFoundAnywhereExactlyAndWithTheirCase) {
    struct Case {
        const wchar_t* address;
        bool game;
    };
    const Case cases[] = {
        {L"http://127.0.0.1:18080/play?gkey=kedo&skey=12", true},
        {L"http://127.0.0.1:18080/play?skey=12&gkey=kedo", true},
        {L"http://s12.kedo.example.com/index.html", true},
        {L"http://g3.pd.example.com/", true},
        {L"http://example.com/play?xgkey=kedoy", true},  // inside a longer word
        {L"http://example.com/start#gkey=kedo", true},   // in the fragment
        {L"http://example.com/play?GKEY=KEDO&skey=12", false},
        {L"http://example.com/play?gkey=Kedo", false},
        {L"http://S12.KEDO.example.com/", false},
        {L"http://g3.PD.example.com/", false},
        {L"http://example.com/mini/kedo/login.html", false},  // the login page itself
        {L"http://example.com/kedo.html", false},
        {L"http://example.com/a.pd", false},
        {L"http://example.com/play?gkey=ked", false},
        {L"http://example.com/play?gkey = kedo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.address));
        // Locals are destroyed in reverse order, so endOfRun outlives the driver declared after
        // it.
        EndOfRun endOfRun;
        TestDriver driver;
        // A fresh driver and launcher for each case keeps one address's layout switch from leaking
        // into the next case.
        RunLauncherInto(driver, c.address);
        auto* launcher = static_cast<CForeDialog*>(theApp.m_pForeDialog);
        // The launcher reports both flags as 1 or 0 rather than as a bool, so the expectation
        // converts c.game the same way.
        EXPECT_EQ(launcher->m_bGameReached, c.game ? 1 : 0);
        EXPECT_EQ(launcher->m_bGameLayout, c.game ? 1 : 0);
        // The login page's close button is destroyed by the game layout, so GetDlgItem finding
        // none is the sign of the switch.
        EXPECT_EQ(GetDlgItem(launcher->m_hWnd, IDC_LOGIN_CLOSE) == nullptr, c.game);
        // The chat dialog object exists only once a game page has been reached.
        EXPECT_EQ(theApp.m_pGsDialog != nullptr, c.game);
    }
}

// Every test here starts from the login layout, so it can watch the switch to the game layout
// happen.
class GameLayoutTest : public GameTest {
protected:
    void SetUp() override { StartWithLoginPage(); }
};

TEST_F(GameLayoutTest, SwitchesOnceEndingWithAReloadAndNeverComesBack) {
    RECT loginPlace = PlaceOf(Browser());
    EXPECT_EQ(Launcher()->m_bGameLayout, 0);
    // A game page that never finishes loading switches nothing.
    Web().SetHanging(L"http://127.0.0.1:18080/play?gkey=kedo&skey=3");
    Visit(L"http://127.0.0.1:18080/play?gkey=kedo&skey=3");
    EXPECT_EQ(Launcher()->m_bGameLayout, 0);
    EXPECT_TRUE(SameRect(PlaceOf(Browser()), loginPlace));

    Visit(kGamePage);
    EXPECT_EQ(Launcher()->m_bGameReached, 1);
    EXPECT_EQ(Launcher()->m_bGameLayout, 1);
    // The reload of the game page finishes too, and carries the token again: no second switch.
    FinishLoads();
    FinishLoads();
    std::vector<std::wstring> loads = Web().Navigations(Browser());
    ASSERT_GE(loads.size(), 2u);
    // The hanging page has a different skey, so exactly two entries match kGamePage: the visit and
    // the reload.
    EXPECT_EQ(loads[loads.size() - 2], kGamePage);
    EXPECT_EQ(loads.back(), kGamePage) << "the switch ends with a reload of the game page";
    EXPECT_EQ(std::count(loads.begin(), loads.end(), std::wstring(kGamePage)), 2);

    RECT gamePlace = PlaceOf(Browser());
    CGsDialog* chat = Chat();
    // Login page, portal page, then the game page again. None of them may undo the layout, move
    // the browser or recreate the chat.
    for (const wchar_t* later :
         {LauncherSettings::loginPageUrl, L"http://127.0.0.1:18080/portal/home", kGamePage}) {
        SCOPED_TRACE(Narrow(later));
        Visit(later);
        EXPECT_EQ(Launcher()->m_bGameLayout, 1);
        EXPECT_TRUE(SameRect(PlaceOf(Browser()), gamePlace)) << Describe(PlaceOf(Browser()));
        EXPECT_EQ(Item(IDC_LOGIN_CLOSE), nullptr);
        EXPECT_EQ(Chat(), chat) << "a second chat window object";
        EXPECT_TRUE(IsZoomed(Launcher()->m_hWnd));
    }
    // The three visits add exactly three navigations, so none of them set off a further reload.
    EXPECT_EQ(Web().Navigations(Browser()).size(), loads.size() + 3) << "nothing more reloads";
    EXPECT_FALSE(Web().HasExternal(Browser())) << "the game page has no bridge";
}

// The background is kept alive but moved out of sight instead of hidden or minimised. The launcher
// stops following it.
TEST_F(GameLayoutTest, TheBackgroundIsLeftShownNormalButInvisibleAndOffScreen) {
    HWND background = Background();
    Visit(kGamePage);
    // The maximise ran while the login layout was still active: that size change showed the
    // background in its normal state again, after it had been hidden.
    EXPECT_TRUE(IsWindowVisible(background));
    EXPECT_FALSE(IsIconic(background));
    EXPECT_FALSE(IsZoomed(background));
    RECT r = driver.WindowRect(background);
    // The test expects the origin at -5000,-5000 with a zero size, so nothing of it can show on
    // any screen.
    EXPECT_EQ(r.left, -5000);
    EXPECT_EQ(r.top, -5000);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    // The background keeps its layered style even though nothing of it shows.
    EXPECT_EQ(GetWindowLongW(background, GWL_EXSTYLE) & WS_EX_LAYERED,
              static_cast<LONG>(WS_EX_LAYERED));
    // The launcher window is opaque now: no longer layered, and its black shows.
    HWND launcher = Launcher()->m_hWnd;
    EXPECT_EQ(GetWindowLongW(launcher, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(driver.Backend().Presented().at(launcher).transparency,
              platform::Transparency::Opaque);
    // Moving the hidden background no longer takes the launcher window along.
    RECT before = driver.WindowRect(launcher);
    // The move runs on the program's own thread as a real caller would. RunUntilIdle lets every
    // resulting message be handled before the launcher is measured.
    driver.OnProgramThread([background] { MoveWindow(background, 10, 10, 0, 0, TRUE); });
    driver.RunUntilIdle();
    EXPECT_TRUE(SameRect(driver.WindowRect(launcher), before));
}

// Each case builds its own driver with its own screen and work area, then launches straight into
// the game page.
TEST_F(LauncherTest, GameLayoutGeometryFollowsTheWorkArea) {
    struct Case {
        RECT screen;
        RECT work;
    };
    // The smallest game window, then a larger screen whose taskbar stands at the left.
    for (const Case& c : {Case{{0, 0, 1024, 700}, {0, 0, 1024, 647}},
                          Case{{0, 0, 1920, 1080}, {64, 0, 1920, 1080}}}) {
        SCOPED_TRACE(Describe(c.work));
        EndOfRun endOfRun;
        TestDriver local;
        local.SetScreen(c.screen, c.work);
        RunLauncherInto(local, kGamePage);
        HWND launcher = theApp.m_pForeDialog->m_hWnd;
        // The maximised game window fills the work area, not the whole screen, so a taskbar at the
        // left shifts its origin to x = 64.
        EXPECT_TRUE(SameRect(local.WindowRect(launcher), c.work));
        // Every expected place below is relative to the window's top-left corner. Right-side
        // controls hang off W and the bottom frame hangs off H.
        const int W = c.work.right - c.work.left;
        const int H = c.work.bottom - c.work.top;
        struct Place {
            UINT id;
            RECT rect;
        };
        // The Place table shows the order of the right-side controls, right to left: four 33-pixel
        // title buttons 3 pixels apart, then four 42-pixel portal buttons 5 pixels apart, then the
        // 150-pixel call control.
        const Place places[] = {
            {IDC_TITLE_LEFT, {0, 0, 200, 39}},
            {IDC_TITLE_RIGHT, {W - 76, 0, W, 39}},
            {IDC_TITLE_CORNER_LEFT, {0, H - 8, 8, H}},
            {IDC_TITLE_CORNER_RIGHT, {W - 8, H - 8, W, H}},
            {IDC_GAME_EXIT, {W - 38, -1, W - 5, 35}},
            {IDC_GAME_MAXRESTORE, {W - 74, -1, W - 41, 35}},
            {IDC_GAME_MINIMISE, {W - 110, -1, W - 77, 35}},
            {IDC_GAME_REFRESH, {W - 146, -1, W - 113, 35}},
            {IDC_PORTAL_BBS, {W - 202, 8, W - 160, 31}},
            {IDC_PORTAL_PAY, {W - 249, 8, W - 207, 31}},
            {IDC_PORTAL_CS, {W - 296, 8, W - 254, 31}},
            {IDC_PORTAL_HOME, {W - 343, 8, W - 301, 31}},
            {IDC_CALL, {W - 498, 6, W - 348, 34}},
            {IDC_EXPLORER, {8, 39, W - 8, H - 8}},
        };
        for (const Place& p : places) {
            HWND control = GetDlgItem(launcher, static_cast<int>(p.id));
            ASSERT_NE(control, nullptr) << "control " << p.id;
            RECT r = local.WindowRect(control);
            // The window's origin equals the work area's, so subtracting the work origin turns
            // screen rectangles into window-relative ones.
            RECT place{r.left - c.work.left, r.top - c.work.top, r.right - c.work.left,
                       r.bottom - c.work.top};
            EXPECT_TRUE(SameRect(place, p.rect))
                << "control " << p.id << " at " << Describe(place) << ", not " << Describe(p.rect);
        }
        // With W = 1024 and the origin at 0, the call control's left edge is W - 498 = 526 in
        // screen terms too.
        if (W == 1024) {
            RECT call = local.WindowRect(GetDlgItem(launcher, IDC_CALL));
            EXPECT_EQ(call.left, 526);
            EXPECT_EQ(call.top, 6);
        }
        // Shown: the title-bar buttons and the portal buttons; hidden until named: the call.
        for (UINT id : {IDC_GAME_EXIT, IDC_GAME_MAXRESTORE, IDC_GAME_MINIMISE, IDC_GAME_REFRESH,
                        IDC_PORTAL_HOME, IDC_PORTAL_PAY, IDC_PORTAL_CS, IDC_PORTAL_BBS}) {
            EXPECT_TRUE(local.OnScreen(GetDlgItem(launcher, static_cast<int>(id)))) << id;
        }
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(launcher, IDC_CALL)));
        // The login page's minimise button no longer exists in the game layout.
        EXPECT_EQ(GetDlgItem(launcher, IDC_LOGIN_MINIMISE), nullptr);
    }
}

// TileBitmap repeats the bitmap from the range's top-left corner and always draws whole tiles. A
// range that is empty or inverted draws nothing.
TEST(TileBitmap, CopiesWholeTilesPastTheRangeAndNothingForAnEmptyRange) {
    const Pixels tile = ResourcePixels(IDB_FRAME_LEFT);
    const int w = tile.width;
    const int h = tile.height;
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 15);
    constexpr std::uint32_t kMark = 0xFF123456u;
    // The mark fills the picture, so any pixel the tiling did not touch can be recognised.
    TestPicture picture(60, 60, kMark);
    CDC dc(picture.dc());
    // 3 x 2 tiles: the range ends inside the third column and the second row.
    TileBitmap(&dc, IDB_FRAME_LEFT, 5, 7, 5 + 17, 7 + 16);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 5 && x < 5 + 24 && y >= 7 && y < 7 + 30;
            // Inside the drawn area each pixel repeats the tile, so the tile pixel is found by
            // taking the offset modulo the tile size.
            const std::uint32_t expected = inside ? tile.At((x - 5) % w, (y - 7) % h) : kMark;
            ASSERT_EQ(picture.At(x, y), expected) << x << "," << y;
        }
    }
    picture.Fill(kMark);
    // A zero width, a zero height, and a right edge left of the left edge.
    for (const RECT& empty : {RECT{10, 10, 10, 40}, RECT{10, 10, 40, 10}, RECT{30, 30, 20, 40}}) {
        TileBitmap(&dc, IDB_FRAME_LEFT, empty.left, empty.top, empty.right, empty.bottom);
    }
    EXPECT_EQ(picture.CountNot(kMark), 0);
}

// Each frame bitmap is compared pixel for pixel at the place where the layout puts it, so any gap
// or overlap between the pieces shows up.
TEST_F(GameLayoutTest, TheFramePiecesMeetWithoutSeams) {
    Visit(kGamePage);
    HWND launcher = Launcher()->m_hWnd;
    RECT r = driver.WindowRect(launcher);
    const int W = r.right - r.left;
    const int H = r.bottom - r.top;
    struct Piece {
        UINT id;
        int x;  // where the piece's 0,0 is in the window
        int y;
        int repeatX;  // tiles repeat along the edge
        int repeatY;
    };
    // The title middle starts at 200, where the 200-pixel left title ends. The side frames start
    // at 39, below the title bar. The bottom edge starts at 8, after the left corner.
    const Piece pieces[] = {
        {IDB_TITLE_LEFT, 0, 0, 0, 0},
        {IDB_TITLE_MIDDLE, 200, 0, 1, 0},
        {IDB_TITLE_RIGHT, W - 76, 0, 0, 0},
        {IDB_FRAME_LEFT, 0, 39, 0, 1},
        {IDB_FRAME_RIGHT, W - 8, 39, 0, 1},
        {IDB_FRAME_BOTTOM, 8, H - 8, 1, 0},
        {IDB_FRAME_CORNER_LEFT, 0, H - 8, 0, 0},
        {IDB_FRAME_CORNER_RIGHT, W - 8, H - 8, 0, 0},
    };
    for (const Piece& p : pieces) {
        const Pixels pixels = ResourcePixels(p.id);
        const int w = pixels.width;
        const int h = pixels.height;
        // Every pixel of the piece's first copy, and of one further along when it repeats.
        for (int copy = 0; copy < 2; ++copy) {
            // A piece that does not repeat has only its single copy to check.
            if (copy == 1 && !p.repeatX && !p.repeatY) {
                break;
            }
            // The second copy sits three tiles along the repeating axis. For the title middle that
            // is x = 200 + 3 * its width, which checks that the tiling keeps its phase away from
            // the start.
            const int ox = p.x + copy * p.repeatX * w * 3;
            const int oy = p.y + copy * p.repeatY * h * 3;
            int wrong = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // The title-bar buttons stand over the right end picture.
                    if (WindowFromPoint(POINT{r.left + ox + x, r.top + oy + y}) != launcher) {
                        continue;
                    }
                    // Each mismatch adds one, since the bool converts to 0 or 1.
                    wrong += driver.Pixel(launcher, ox + x, oy + y) != pixels.At(x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << "bitmap " << p.id << " copy " << copy;
        }
    }
}

}  // namespace
