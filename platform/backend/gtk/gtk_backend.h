// The real-screen backend: GTK3 windows on an X display.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/backend/backend.h"
#include "platform/backend/gtk/event_clock.h"
#include "platform/backend/gtk/toplevel_window.h"

namespace platform::gtk {

class GtkBackend final : public Backend {
public:
    // Opens the display; without one the program ends here (see display::OpenOrExit).
    GtkBackend();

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
    std::int64_t NowMs() override;
    RECT ScreenRect() override;
    RECT WorkArea() override;
    bool OpenInDefaultBrowser(const std::wstring& address) override;
    std::wstring DesktopFolder() override;
    bool HasRealWebEngine() override;
    bool HasCompositor() override;

private:
    // The window of `hwnd`, made on first use: the model may present or place a window before
    // it shows it. Null once the display is gone.
    ToplevelWindow* WindowOf(HWND hwnd);
    // The window of `hwnd` if it has one and the display is still there.
    ToplevelWindow* ExistingWindowOf(HWND hwnd);
    static void OnCompositedChanged(GdkScreen*, gpointer self);
    void TellOwnedWindows(ToplevelWindow* owner, bool shown);

    EventClock clock_;
    std::unordered_map<HWND, std::unique_ptr<ToplevelWindow>> windows_;
};

}  // namespace platform::gtk
