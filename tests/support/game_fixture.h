// The launcher on the headless backend, logged in: the login page loaded, then a game page.
#pragma once

#include <string>
#include <vector>

#include "browser/gs_dialog.h"
#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/launcher_fixture.h"
#include "tests/support/test_picture.h"

inline constexpr const wchar_t* kGamePage =
    L"http://127.0.0.1:18080/play?gkey=kedo&skey=12&u=%E7%8E%A9%E5%AE%B6";

class GameTest : public LauncherTest {
protected:
    static platform::headless::ScriptedWeb& Web() {
        return platform::headless::ScriptedWeb::Instance();
    }
    CForeDialog* Launcher() const { return static_cast<CForeDialog*>(theApp.m_pForeDialog); }
    HWND Browser() const { return Launcher()->m_explorer.m_hWnd; }
    CGsDialog* Chat() const { return theApp.m_pGsDialog; }

    void StartWithLoginPage() {
        Web().SetPage(LauncherSettings::loginPageUrl, L"用户名 密码 登录");
        Web().SetPage(kGamePage, L"玩家 区服 得分");
        StartLauncher();
        FinishLoads();
    }
    void FinishLoads() {
        Web().FinishLoads();
        driver.RunUntilIdle();
    }
    // The browser goes to `address` as a link or a form would take it there.
    void Visit(const std::wstring& address) {
        driver.OnProgramThread([this, address] {
            Launcher()->m_explorer.Navigate(address.c_str(), nullptr, nullptr, nullptr, nullptr);
        });
        FinishLoads();
    }
    // A control's rectangle in the client coordinates of the window holding it.
    RECT PlaceOf(HWND control) const {
        RECT r = driver.WindowRect(control);
        POINT origin{r.left, r.top};
        ScreenToClient(GetParent(control), &origin);
        return RECT{origin.x, origin.y, origin.x + (r.right - r.left),
                    origin.y + (r.bottom - r.top)};
    }
    HWND Item(UINT id) const { return GetDlgItem(Launcher()->m_hWnd, static_cast<int>(id)); }
};

// Runs the launcher on `driver` with the login page leading straight to `firstPage`, and lets
// that page load.
inline void RunLauncherInto(platform::headless::TestDriver& driver, const std::wstring& firstPage) {
    auto& web = platform::headless::ScriptedWeb::Instance();
    web.SetPage(LauncherSettings::loginPageUrl, L"", firstPage);
    web.SetPage(firstPage, L"page");
    driver.RunProgram([] {
        theApp.InitInstance();
        theApp.ExitInstance();
    });
    web.FinishLoads();
    driver.RunUntilIdle();
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// The pixel of bitmap `id` that a tiling from 0,0 puts at x,y.
inline std::uint32_t TilePixel(UINT id, int x, int y) {
    const Pixels pixels = ResourcePixels(id);
    return pixels.At(x % pixels.width, y % pixels.height);
}
