#include "launcher_windows.h"

#include "res/resource.h"

namespace skin_test {

std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

void TestFore::OnCancel() {
    EventLog().push_back("launcher cancel");
    CForeDialogBase::OnCancel();
    EventLog().push_back(IsWindowVisible() ? "launcher still shown" : "launcher hidden");
}

void LogBackgroundClose(CForeDialogBase* fore) {
    bool foreShown = fore && fore->IsWindowVisible();
    EventLog().push_back(foreShown ? "background closes under the launcher"
                                   : "background closes alone");
}

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    Gdiplus::GdiplusShutdown(m_token);
}

BackAndFore::BackAndFore(const RECT& workArea) {
    driver.SetScreen(kScreen, workArea);
    back.Create(IDD_BACKGROUND, nullptr);
    driver.RunUntilIdle();
}

POINT BackAndFore::SeeThroughPoint() const {
    HWND fore = Fore();
    RECT r = driver.WindowRect(fore);
    std::vector<RECT> controls;
    for (UINT id : {IDC_LOGIN_CLOSE, IDC_LOGIN_MINIMISE, IDC_PORTAL_HOME, IDC_PORTAL_PAY,
                    IDC_PORTAL_CS, IDC_PORTAL_BBS, IDC_EXPLORER}) {
        if (HWND control = GetDlgItem(fore, static_cast<int>(id))) {
            controls.push_back(driver.WindowRect(control));
        }
    }
    for (int y = r.top + 40; y < r.bottom; y += 37) {
        for (int x = r.left + 40; x < r.right; x += 37) {
            POINT p{x, y};
            bool onControl = false;
            for (const RECT& c : controls) {
                onControl = onControl || PtInRect(&c, p);
            }
            bool keyed = driver.Pixel(fore, x - r.left, y - r.top) == 0xFF000000u;
            RECT b = driver.WindowRect(Back());
            bool backOpaque = (driver.Pixel(Back(), x - b.left, y - b.top) >> 24) == 0xFFu;
            if (!onControl && keyed && backOpaque) {
                return p;
            }
        }
    }
    return POINT{-1, -1};
}

}  // namespace skin_test
