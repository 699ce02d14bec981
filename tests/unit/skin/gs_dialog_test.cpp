// The second window's base: frameless with its own taskbar button, placed beside its parent,
// and hidden with the windows that own it.
#include "launcher_windows.h"
#include "res/resource.h"
#include "skin/gs_dialog_base.h"
#include "skin_test_support.h"

namespace {

class TestGs : public CGsDialogBase {
public:
    explicit TestGs(CWnd* parent) : CGsDialogBase(parent) {}
};

}  // namespace

TEST(GsDialogBase, PlacesItselfBesideItsParentOrAsFarRightAsTheScreenAllows) {
    struct Case {
        int screenWidth;
        int parentRight;
        int expectedLeft;
    };
    const Case cases[] = {
        {1920, 1000, 1000},  // touching the parent's right edge
        {1920, 1470, 1470},  // just fits
        {1920, 1471, 1470},  // pushed left by one pixel
        {1920, 1900, 1470}, {1366, 1000, 916},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.screenWidth << " wide, parent right " << c.parentRight);
        platform::headless::TestDriver driver;
        driver.SetScreen(RECT{0, 0, c.screenWidth, 768}, RECT{0, 0, c.screenWidth, 728});
        skin_test::PictureDialog parent;
        ASSERT_TRUE(parent.Open());
        parent.SetWindowPos(nullptr, c.parentRight - 700, 123, 700, 500, SWP_NOZORDER);
        TestGs gs(&parent);
        ASSERT_TRUE(gs.Create(IDD_CHAT, &parent));
        gs.PlaceBesideParent();
        driver.RunUntilIdle();
        RECT r = driver.WindowRect(gs.m_hWnd);
        EXPECT_EQ(r.left, c.expectedLeft);
        EXPECT_EQ(r.top, 123);
        EXPECT_EQ(r.right - r.left, 450);
        EXPECT_EQ(r.bottom - r.top, 430);
        // Placing does not show it.
        EXPECT_FALSE(gs.IsWindowVisible());
    }
}

TEST(GsDialogBase, IsAFramelessBlackWindowWithItsOwnTaskbarButtonAndIcon) {
    skin_test::BackAndFore windows;
    TestGs gs(windows.back.Launcher());
    ASSERT_TRUE(gs.Create(IDD_CHAT, windows.back.Launcher()));
    DWORD style = static_cast<DWORD>(GetWindowLongW(gs.m_hWnd, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(gs.m_hWnd, GWL_EXSTYLE));
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME));
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_LAYERED));
    EXPECT_EQ(reinterpret_cast<HICON>(gs.SendMessage(WM_GETICON, ICON_BIG)),
              LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)));
    EXPECT_EQ(gs.m_crBack, RGB(0, 0, 0));
    EXPECT_EQ(gs.m_bServerInfoReady + gs.m_bCreated + gs.m_bShown, 0);

    gs.PlaceBesideParent();
    gs.ShowWindow(SW_SHOW);
    windows.driver.RunUntilIdle();
    ASSERT_TRUE(windows.driver.OnScreen(gs.m_hWnd));
    const auto& presented = windows.driver.Backend().Presented().at(gs.m_hWnd);
    EXPECT_TRUE(presented.description.taskbarEntry);
    EXPECT_EQ(presented.transparency, platform::Transparency::Opaque);
    EXPECT_EQ(windows.driver.Pixel(gs.m_hWnd, 5, 420), 0xFF000000u);
}

TEST(GsDialogBase, IsHiddenWithTheWindowsThatOwnItAndDestroyedWithThem) {
    skin_test::BackAndFore windows;
    auto& driver = windows.driver;
    TestGs gs(windows.back.Launcher());
    ASSERT_TRUE(gs.Create(IDD_CHAT, windows.back.Launcher()));
    gs.ShowWindow(SW_SHOW);
    driver.RunUntilIdle();
    auto shown = [&](HWND hwnd) {
        const auto& presented = driver.Backend().Presented();
        auto it = presented.find(hwnd);
        return it != presented.end() && it->second.visible;
    };
    ASSERT_TRUE(shown(gs.m_hWnd));
    ASSERT_TRUE(shown(windows.Fore()));

    ShowWindow(windows.Back(), SW_MINIMIZE);
    driver.RunUntilIdle();
    EXPECT_FALSE(shown(windows.Fore()));
    EXPECT_FALSE(shown(gs.m_hWnd));

    ShowWindow(windows.Back(), SW_RESTORE);
    driver.RunUntilIdle();
    EXPECT_TRUE(shown(windows.Fore()));
    EXPECT_TRUE(shown(gs.m_hWnd));

    HWND gsWindow = gs.m_hWnd;
    HWND foreWindow = windows.Fore();
    windows.back.DestroyWindow();
    EXPECT_FALSE(IsWindow(foreWindow));
    EXPECT_FALSE(IsWindow(gsWindow));
    EXPECT_EQ(gs.m_hWnd, nullptr);
}
