// The headless backend: a virtual screen and a virtual clock, for deterministic tests.
// It keeps a copy of what each window presented so a test can look at the screen as a
// person would.
#pragma once

#include <cairo.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"

namespace platform::headless {

struct PresentedWindow {
    TopLevelDescription description;     // its rectangle is where the screen shows the window
    RECT asked{};                        // where the program last asked for it
    cairo_surface_t* picture = nullptr;  // owned copy of the last presented picture
    Transparency transparency = Transparency::Opaque;
    COLORREF key = 0;
    std::vector<RECT> holes;
    bool visible = false;
    bool minimised = false;
    bool grabbed = false;
};

// A window manager's answer to a top-level window's rectangle and state: where it puts the window.
using WindowPlacement = std::function<RECT(HWND hwnd, const RECT& asked, WindowState state)>;

class HeadlessBackend final : public Backend {
public:
    static HeadlessBackend& Instance();

    void ShowTopLevel(const TopLevelDescription& window) override;
    void HideTopLevel(HWND hwnd) override;
    void DestroyTopLevel(HWND hwnd) override;
    void MoveTopLevel(HWND hwnd, const RECT& rect) override;
    void RaiseTopLevel(HWND hwnd) override;
    void FocusTopLevel(HWND hwnd) override;
    void MinimiseTopLevel(HWND hwnd) override;
    void SetWindowState(HWND hwnd, WindowState state) override;
    void SetTitle(HWND hwnd, const std::wstring& title) override;
    void SetIcon(HWND hwnd, const PictureView& icon) override;
    void SetTaskbarEntry(HWND hwnd, bool entry) override;
    void Present(HWND hwnd, const PictureView& picture, Transparency transparency, COLORREF key,
                 const std::vector<RECT>& holes) override;
    void SetPointerGrab(HWND hwnd, bool grabbed) override;
    std::unique_ptr<WebEngine> CreateWebEngine() override;
    void Wait(std::int64_t deadlineMs) override;
    std::int64_t NowMs() override { return now_; }
    RECT ScreenRect() override { return screen_; }
    RECT WorkArea() override { return workArea_; }
    bool OpenInDefaultBrowser(const std::wstring& address) override;
    std::wstring DesktopFolder() override { return desktop_; }
    std::wstring ExecutablePath() override {
        return executable_.empty() ? Backend::ExecutablePath() : executable_;
    }
    bool HasRealWebEngine() override { return false; }
    bool HasCompositor() override { return true; }

    // Test controls.
    void Reset();
    void SetScreen(const RECT& screen, const RECT& workArea);
    void SetDesktopFolder(const std::wstring& folder) { desktop_ = folder; }
    // The program's executable as a test names it; empty: the real one.
    void SetExecutablePath(const std::wstring& path) { executable_ = path; }
    void SetNow(std::int64_t now) { now_ = now; }
    // From now on a window manager places the shown top-level windows; none: they go where the
    // program asks.
    void SetWindowManager(WindowPlacement place) { place_ = std::move(place); }
    // The screen shows `hwnd` at `rect` and has yet to tell the program.
    void PlaceOnScreen(HWND hwnd, const RECT& rect);
    // The places the program has not been told yet, the latest of each window; forgets them.
    std::map<HWND, RECT> TakePlacements();
    const std::map<HWND, PresentedWindow>& Presented() const { return presented_; }
    const std::vector<HWND>& StackingOrder() const { return stacking_; }
    // The window the screen gives the keyboard to.
    HWND KeyboardWindow() const { return keyboard_; }
    const std::vector<std::wstring>& OpenedAddresses() const { return opened_; }
    std::vector<HWND> IconsSet() const { return iconsSet_; }

    // The baton between the test thread and the thread running the program.
    void StartProgram(std::function<void()> body);
    bool ProgramRunning() const { return uiThread_.joinable() && !finished_; }
    void Post(std::function<void()> work);
    void ResumeProgram();
    void FinishProgram();

private:
    HeadlessBackend();
    void RunPosted();
    PresentedWindow& Entry(HWND hwnd);
    // Puts the window where the window manager, if there is one, puts what the program asked.
    void Place(HWND hwnd);

    RECT screen_{};
    RECT workArea_{};
    std::int64_t now_ = 0;
    std::wstring desktop_;
    std::wstring executable_;
    std::map<HWND, PresentedWindow> presented_;
    std::vector<HWND> stacking_;
    HWND keyboard_ = nullptr;
    std::vector<std::wstring> opened_;
    std::vector<HWND> iconsSet_;
    WindowPlacement place_;
    std::map<HWND, RECT> placements_;

    std::thread uiThread_;
    std::thread::id uiThreadId_;
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    bool uiTurn_ = false;
    bool finished_ = false;
    std::deque<std::function<void()>> posted_;
};

}  // namespace platform::headless
