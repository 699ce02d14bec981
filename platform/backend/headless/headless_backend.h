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
    TopLevelDescription description;
    cairo_surface_t* picture = nullptr;  // owned copy of the last presented picture
    Transparency transparency = Transparency::Opaque;
    COLORREF key = 0;
    std::vector<RECT> holes;
    bool visible = false;
    bool minimised = false;
    bool grabbed = false;
};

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
    void SetTitle(HWND hwnd, const std::wstring& title) override;
    void SetIcon(HWND hwnd, const PictureView& icon) override;
    void SetTaskbarEntry(HWND hwnd, bool entry) override;
    void Present(HWND hwnd, const PictureView& picture, Transparency transparency, COLORREF key,
                 const std::vector<RECT>& holes) override;
    void SetPointerGrab(HWND hwnd, bool grabbed) override;
    std::unique_ptr<WebEngine> CreateWebEngine() override;
    void Wait(std::int64_t deadlineMs) override;
    std::int64_t NowMs() override { return m_now; }
    RECT ScreenRect() override { return m_screen; }
    RECT WorkArea() override { return m_workArea; }
    bool OpenInDefaultBrowser(const std::wstring& address) override;
    std::wstring DesktopFolder() override { return m_desktop; }
    std::wstring ExecutablePath() override {
        return m_executable.empty() ? Backend::ExecutablePath() : m_executable;
    }
    bool HasRealWebEngine() override { return false; }
    bool HasCompositor() override { return true; }

    // Test controls.
    void Reset();
    void SetScreen(const RECT& screen, const RECT& workArea);
    void SetDesktopFolder(const std::wstring& folder) { m_desktop = folder; }
    // The program's executable as a test names it; empty: the real one.
    void SetExecutablePath(const std::wstring& path) { m_executable = path; }
    void SetNow(std::int64_t now) { m_now = now; }
    const std::map<HWND, PresentedWindow>& Presented() const { return m_presented; }
    const std::vector<HWND>& StackingOrder() const { return m_stacking; }
    // The window the screen gives the keyboard to.
    HWND KeyboardWindow() const { return m_keyboard; }
    const std::vector<std::wstring>& OpenedAddresses() const { return m_opened; }
    std::vector<HWND> IconsSet() const { return m_iconsSet; }

    // The baton between the test thread and the thread running the program.
    void StartProgram(std::function<void()> body);
    bool ProgramRunning() const { return m_uiThread.joinable() && !m_finished; }
    void Post(std::function<void()> work);
    void ResumeProgram();
    void FinishProgram();

private:
    HeadlessBackend();
    void RunPosted();
    PresentedWindow& Entry(HWND hwnd);

    RECT m_screen{};
    RECT m_workArea{};
    std::int64_t m_now = 0;
    std::wstring m_desktop;
    std::wstring m_executable;
    std::map<HWND, PresentedWindow> m_presented;
    std::vector<HWND> m_stacking;
    HWND m_keyboard = nullptr;
    std::vector<std::wstring> m_opened;
    std::vector<HWND> m_iconsSet;

    std::thread m_uiThread;
    std::thread::id m_uiThreadId;
    std::mutex m_mutex;
    std::condition_variable m_turnChanged;
    bool m_uiTurn = false;
    bool m_finished = false;
    std::deque<std::function<void()>> m_posted;
};

}  // namespace platform::headless
