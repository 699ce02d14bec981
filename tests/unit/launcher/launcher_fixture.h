// Runs the real application object on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include "app/launcher_app.h"
#include "platform/backend/headless/test_driver.h"

class LauncherTest : public ::testing::Test {
protected:
    // Runs InitInstance and then ExitInstance inside the driver's program and keeps both results.
    // Each stays -1 until the program reaches that call.
    void StartLauncher() {
        driver.RunProgram([this] {
            initResult = theApp.InitInstance();
            exitCode = theApp.ExitInstance();
        });
    }
    HWND Background() const { return driver.FindTopLevel(L"Vorlane登录器"); }
    // Offsets (x, y) from the window's top-left corner as the driver reports it. For example, a
    // window at left 100 and top 50 gives (160, 350) for (60, 300).
    POINT ScreenPoint(HWND hwnd, int x, int y) const {
        RECT r = driver.WindowRect(hwnd);
        return POINT{r.left + x, r.top + y};
    }

    platform::headless::TestDriver driver;
    BOOL initResult = -1;
    int exitCode = -1;
};
