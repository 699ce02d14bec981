// Skin buttons on a colour-keyed launcher-style window over the background, as a person sees
// them; the test leaves a screenshot to look at.
#include <gtest/gtest.h>

#include <array>

#include "launcher_windows.h"
#include "res/resource.h"
#include "skin/skin_button.h"
#include "skin_test_support.h"

namespace {

// Where the login buttons' resting faces were cut from the background picture.
constexpr POINT kLoginCloseAt{930, 72};
// 42 px left of the close button, on the same row.
constexpr POINT kLoginMinimiseAt{888, 72};

// The down bitmap serves as both the pressed and the hover face.
struct TitleButton {
    UINT normal;
    UINT down;
    const wchar_t* tip;
};
constexpr std::array<TitleButton, 4> kTitleButtons{{
    {IDB_MIN, IDB_MIN_DOWN, L"Minimise"},
    {IDB_MAXRESTORE, IDB_MAXRESTORE_DOWN, L"Maximise"},
    {IDB_REFRESH, IDB_REFRESH_DOWN, L"Refresh"},
    {IDB_EXIT, IDB_EXIT_DOWN, L"Exit"},
}};
// Four title buttons at x 760, 800, 840 and 880 on the launcher.
constexpr POINT kTitleRowAt{760, 140};
constexpr int kTitleStep = 40;

class SkinnedFore : public skin_test::TestFore {
public:
    explicit SkinnedFore(CWnd* parent) : TestFore(parent) {}

    CxSkinButton close;
    CxSkinButton minimise;
    std::array<CxSkinButton, kTitleButtons.size()> title;

protected:
    // The base runs first so the template's controls exist before they are subclassed.
    BOOL OnInitDialog() override {
        TestFore::OnInitDialog();
        Attach(close, IDC_LOGIN_CLOSE, kLoginCloseAt, IDB_LOGIN_CLOSE, IDB_LOGIN_CLOSE_DOWN);
        Attach(minimise, IDC_LOGIN_MINIMISE, kLoginMinimiseAt, IDB_LOGIN_MIN, IDB_LOGIN_MIN_DOWN);
        close.SetTooltip(L"Close");
        // Only skinned controls are shown.
        for (UINT id :
             {IDC_PORTAL_HOME, IDC_PORTAL_PAY, IDC_PORTAL_CS, IDC_PORTAL_BBS, IDC_EXPLORER}) {
            // A control absent from the template returns null and is skipped.
            if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
                control->ShowWindow(SW_HIDE);
            }
        }
        for (size_t i = 0; i < title.size(); ++i) {
            int x = kTitleRowAt.x + static_cast<int>(i) * kTitleStep;
            // Created 1x1: LoadSkin with IDB_TITLE_MASK gives the button the mask's size. Ids are
            // 1400..1403.
            title[i].Create(L"", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                            CRect(x, kTitleRowAt.y, x + 1, kTitleRowAt.y + 1), this,
                            1400 + static_cast<UINT>(i));
            title[i].LoadSkin(kTitleButtons[i].normal, kTitleButtons[i].down, kTitleButtons[i].down,
                              IDB_TITLE_MASK, 0);
            title[i].SetTooltip(kTitleButtons[i].tip);
        }
        return TRUE;
    }

private:
    // Takes over an existing control of the dialog, skins it with the login mask, then moves it
    // without resizing, so the size LoadSkin set stays.
    void Attach(CxSkinButton& button, UINT id, POINT at, UINT normal, UINT down) {
        button.SubclassDlgItem(id, this);
        button.LoadSkin(normal, down, down, IDB_LOGIN_MASK, 0);
        button.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
};

}  // namespace

TEST(SkinnedLauncher, ButtonsSitSeamlesslyOnTheBackgroundAndLightUpUnderTheMouse) {
    platform::headless::TestDriver driver;
    driver.SetScreen(skin_test::kScreen, RECT{0, 0, 1920, 1040});
    // Kept alive for the whole test.
    skin_test::GdiplusSession gdiplus;
    skin_test::BackWith<SkinnedFore> back;
    ASSERT_TRUE(back.Create(IDD_BACKGROUND, nullptr));
    driver.RunUntilIdle();
    SkinnedFore* fore = back.Launcher();
    ASSERT_NE(fore, nullptr);
    const skin_test::Pixels mask = skin_test::ResourcePixels(IDB_LOGIN_MASK);

    // The screen shows the same pixels with and without the resting login buttons: their
    // faces are the background where they stand.
    cairo_surface_t* shot = driver.Screenshot();
    // Flushes before reading the raw data, then steps down p.y rows by the stride in bytes and
    // reads the 32-bit pixel at p.x.
    auto screenPixel = [&](POINT p) {
        cairo_surface_flush(shot);
        auto* row = cairo_image_surface_get_data(shot) + p.y * cairo_image_surface_get_stride(shot);
        return reinterpret_cast<const std::uint32_t*>(row)[p.x];
    };
    RECT backRect = driver.WindowRect(back.m_hWnd);
    int differences = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Screen point of each pixel of the close button's box, with the back window's own
            // pixel at the same spot as the reference.
            POINT p{backRect.left + kLoginCloseAt.x + x, backRect.top + kLoginCloseAt.y + y};
            std::uint32_t background =
                driver.Pixel(back.m_hWnd, p.x - backRect.left, p.y - backRect.top);
            // The background pixel gets full alpha before it is compared with the screenshot
            // pixel.
            differences += screenPixel(p) != (background | 0xFF000000u) ? 1 : 0;
        }
    }
    cairo_surface_destroy(shot);
    EXPECT_EQ(differences, 0);

    // Under the mouse the close button lights up and, after a rest, shows its tooltip.
    RECT close = driver.WindowRect(fore->close.m_hWnd);
    driver.MoveMouse(POINT{close.left + mask.width / 2, close.top + mask.height / 2});
    // Past the tooltip delay, so the lit face and the tip are checked at the same moment.
    driver.Advance(platform::wm::kTooltipInitialDelayMs + 50);
    // Attach passes the down bitmap as the hover face too, so the lit button shows it.
    const skin_test::Pixels lit = skin_test::ResourcePixels(IDB_LOGIN_CLOSE_DOWN);
    int litMismatches = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.Inside(x, y)) {
                litMismatches += driver.Pixel(fore->close.m_hWnd, x, y) != lit.At(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(litMismatches, 0);
    bool tipShown = false;
    // Finds the tooltip by its text rather than its class, and counts it only while it is on
    // screen.
    for (HWND top : driver.TopLevels()) {
        wchar_t text[16] = L"";
        GetWindowTextW(top, text, 16);
        tipShown = tipShown || (std::wstring(text) == L"Close" && driver.OnScreen(top));
    }
    EXPECT_TRUE(tipShown);
    // Leaves the screen as a picture in the test output directory.
    driver.SaveScreenshot(VORLANE_TEST_OUTPUT_DIR "/skinned-launcher.png");
}
