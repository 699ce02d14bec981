// Runs the real application object on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "platform/backend/headless/test_driver.h"

// The chat window object lives as long as the launcher's process; a test's run ends it once
// the run's windows are gone. Declare it before the run's driver.
struct EndOfRun {
    EndOfRun() = default;
    EndOfRun(const EndOfRun&) = delete;
    EndOfRun& operator=(const EndOfRun&) = delete;
    ~EndOfRun() {
        delete theApp.m_pGsDialog;
        theApp.m_pGsDialog = nullptr;
    }
};

class LauncherTest : public ::testing::Test {
protected:
    void StartLauncher() {
        driver.RunProgram([this] {
            initResult = theApp.InitInstance();
            exitCode = theApp.ExitInstance();
        });
    }
    HWND Background() const { return driver.FindTopLevel(L"Vorlane登录器"); }
    POINT ScreenPoint(HWND hwnd, int x, int y) const {
        RECT r = driver.WindowRect(hwnd);
        return POINT{r.left + x, r.top + y};
    }

    EndOfRun endOfRun;
    platform::headless::TestDriver driver;
    BOOL initResult = -1;
    int exitCode = -1;
};
