// The test driver: runs a program on the headless backend and plays the person at the
// screen. Input goes through the same door as real input; time moves only when a test
// advances it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/types.h"

namespace platform::headless {

// Runs `work` on the program's thread (the one running RunProgram's body, at its next wait),
// then lets the program handle whatever the work caused; without a running program, here.
void RunOnProgramThread(std::function<void()> work);

class TestDriver {
public:
    TestDriver();
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    void SetScreen(const RECT& screen, const RECT& workArea);
    void SetDesktopFolder(const std::wstring& folder);
    void SetExecutablePath(const std::wstring& path);

    // Runs `body` (for example the application's InitInstance) as the program, until it waits
    // for input. The program ends when body returns.
    void RunProgram(std::function<void()> body);
    bool ProgramFinished() const;
    // Lets the program handle everything that is pending.
    void RunUntilIdle();
    // Moves the clock, letting every timer that falls due fire in order.
    void Advance(int ms);
    std::int64_t Now() const;

    // The person at the screen.
    void MoveMouse(POINT screen);
    void Press(POINT screen);
    void Release(POINT screen);
    void Click(POINT screen);
    void Drag(POINT from, POINT to, int steps = 4);
    // Returns whether the program took the key (false: a web view would get it).
    bool KeyDown(UINT vk);
    void KeyUp(UINT vk);
    bool Key(UINT vk);
    // Plays a window manager: from now on each shown top-level window goes where `place` puts
    // what the program asked, and the program learns it as from a real screen.
    void SetWindowManager(WindowPlacement place);
    // The window manager moved or sized `hwnd` on its own.
    void PlaceFromOutside(HWND hwnd, const RECT& rect);
    void MinimiseFromTaskbar(HWND hwnd);
    void RestoreFromTaskbar(HWND hwnd);
    void CloseFromTaskbar(HWND hwnd);
    void LoseDisplay();

    // What the person sees.
    HWND FindTopLevel(const std::wstring& title) const;
    std::vector<HWND> TopLevels() const;
    RECT WindowRect(HWND hwnd) const;
    bool OnScreen(HWND hwnd) const;
    // The window's picture as presented (top-level windows) or cut from its top-level's
    // picture (child windows); 0xAARRGGBB premultiplied.
    std::uint32_t Pixel(HWND hwnd, int x, int y) const;
    // The whole virtual screen, windows composed over `desktop` as a person sees them.
    cairo_surface_t* Screenshot(std::uint32_t desktop = 0xFF204060) const;
    void SaveScreenshot(const std::string& path) const;

    HeadlessBackend& Backend() const { return HeadlessBackend::Instance(); }

    // Runs `work` as the program, on its thread; see RunOnProgramThread.
    void OnProgramThread(std::function<void()> work) { RunOnProgramThread(std::move(work)); }

private:
    void Do(std::function<void()> input);
    void Step();
};

}  // namespace platform::headless
