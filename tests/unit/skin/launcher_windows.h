// A launcher-style pair for the tests: the real background window base with a colour-keyed
// launcher window over it, made from test subclasses of the two bases.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/headless/test_driver.h"
#include "platform/gdi/gdiplus.h"
#include "skin/back_dialog_base.h"
#include "skin/fore_dialog_base.h"

namespace skin_test {

inline constexpr RECT kScreen{0, 0, 1920, 1080};

// What happened, in order, for tests that care about the order of closing.
std::vector<std::string>& EventLog();

class TestFore : public CForeDialogBase {
public:
    explicit TestFore(CWnd* parent) : CForeDialogBase(parent) {}
    CGsDialog* CreateGsDialog() override { return nullptr; }

protected:
    void OnCancel() override;
};

// Logs whether the launcher window is still shown when the background closes.
void LogBackgroundClose(CForeDialogBase* fore);

// The background window making the test launcher window over itself.
class TestBack : public CBackDialogBase {
public:
    TestFore* Launcher() const { return static_cast<TestFore*>(m_pFore); }

protected:
    CForeDialogBase* CreateForeDialog() override { return new TestFore(this); }
    void OnCancel() override {
        LogBackgroundClose(m_pFore);
        CBackDialogBase::OnCancel();
    }
};

class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
};

// Both windows created modelessly on a screen with the given work area, everything painted.
struct BackAndFore {
    explicit BackAndFore(const RECT& workArea = RECT{0, 0, 1920, 1040});

    HWND Back() const { return back.m_hWnd; }
    HWND Fore() const { return back.Launcher() ? back.Launcher()->m_hWnd : nullptr; }
    // A screen point where the launcher window shows its colour key over an opaque pixel of
    // the background, away from the launcher window's controls.
    POINT SeeThroughPoint() const;

    platform::headless::TestDriver driver;
    GdiplusSession gdiplus;
    TestBack back;
};

}  // namespace skin_test
