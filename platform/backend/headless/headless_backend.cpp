#include "platform/backend/headless/headless_backend.h"

#include "platform/backend/headless/scripted_web.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

Backend& TheBackend() {
    return headless::HeadlessBackend::Instance();
}

}  // namespace platform

namespace platform::headless {

namespace {

constexpr RECT kDefaultScreen{0, 0, 1600, 1000};
constexpr RECT kDefaultWorkArea{0, 0, 1600, 960};

cairo_surface_t* CopyPicture(const PictureView& view) {
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, view.width, view.height);
    cairo_surface_flush(copy);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    int dstStride = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < view.height; ++y) {
        std::memcpy(dst + y * dstStride, view.pixels + y * view.stride,
                    static_cast<size_t>(view.width) * 4);
    }
    cairo_surface_mark_dirty(copy);
    return copy;
}

}  // namespace

HeadlessBackend::HeadlessBackend() {
    Reset();
}

HeadlessBackend& HeadlessBackend::Instance() {
    static HeadlessBackend backend;
    return backend;
}

void HeadlessBackend::Reset() {
    for (auto& [hwnd, entry] : m_presented) {
        if (entry.picture) {
            cairo_surface_destroy(entry.picture);
        }
    }
    m_presented.clear();
    m_stacking.clear();
    m_keyboard = nullptr;
    m_opened.clear();
    m_iconsSet.clear();
    m_screen = kDefaultScreen;
    m_workArea = kDefaultWorkArea;
    m_now = 1000;
    m_desktop.clear();
    m_executable.clear();
}

void HeadlessBackend::SetScreen(const RECT& screen, const RECT& workArea) {
    m_screen = screen;
    m_workArea = workArea;
}

PresentedWindow& HeadlessBackend::Entry(HWND hwnd) {
    return m_presented[hwnd];
}

void HeadlessBackend::ShowTopLevel(const TopLevelDescription& window) {
    PresentedWindow& e = Entry(window.hwnd);
    e.description = window;
    e.visible = true;
    e.minimised = false;
    std::erase(m_stacking, window.hwnd);
    m_stacking.push_back(window.hwnd);
}

void HeadlessBackend::HideTopLevel(HWND hwnd) {
    Entry(hwnd).visible = false;
    if (m_keyboard == hwnd) {
        m_keyboard = nullptr;
    }
}

void HeadlessBackend::DestroyTopLevel(HWND hwnd) {
    auto it = m_presented.find(hwnd);
    if (it != m_presented.end()) {
        if (it->second.picture) {
            cairo_surface_destroy(it->second.picture);
        }
        m_presented.erase(it);
    }
    std::erase(m_stacking, hwnd);
    if (m_keyboard == hwnd) {
        m_keyboard = nullptr;
    }
}

void HeadlessBackend::MoveTopLevel(HWND hwnd, const RECT& rect) {
    Entry(hwnd).description.rect = rect;
}

void HeadlessBackend::RaiseTopLevel(HWND hwnd) {
    std::erase(m_stacking, hwnd);
    m_stacking.push_back(hwnd);
}

void HeadlessBackend::FocusTopLevel(HWND hwnd) {
    RaiseTopLevel(hwnd);
    m_keyboard = hwnd;
}

void HeadlessBackend::MinimiseTopLevel(HWND hwnd) {
    Entry(hwnd).minimised = true;
}

void HeadlessBackend::SetTitle(HWND hwnd, const std::wstring& title) {
    Entry(hwnd).description.title = title;
}

void HeadlessBackend::SetIcon(HWND hwnd, const PictureView&) {
    m_iconsSet.push_back(hwnd);
}

void HeadlessBackend::SetTaskbarEntry(HWND hwnd, bool entry) {
    Entry(hwnd).description.taskbarEntry = entry;
}

void HeadlessBackend::Present(HWND hwnd, const PictureView& picture, Transparency transparency,
                              COLORREF key, const std::vector<RECT>& holes) {
    PresentedWindow& e = Entry(hwnd);
    if (e.picture) {
        cairo_surface_destroy(e.picture);
    }
    e.picture = CopyPicture(picture);
    e.transparency = transparency;
    e.key = key;
    e.holes = holes;
}

void HeadlessBackend::SetPointerGrab(HWND hwnd, bool grabbed) {
    Entry(hwnd).grabbed = grabbed;
}

std::unique_ptr<WebEngine> HeadlessBackend::CreateWebEngine() {
    return ScriptedWeb::Instance().CreateEngine();
}

bool HeadlessBackend::OpenInDefaultBrowser(const std::wstring& address) {
    m_opened.push_back(address);
    return true;
}

// The program's thread parks here whenever it has nothing to do; the test thread takes the
// turn, changes the world, and hands the turn back.
void HeadlessBackend::Wait(std::int64_t) {
    if (std::this_thread::get_id() != m_uiThreadId) {
        std::fputs("headless backend: a message loop waited outside TestDriver::RunProgram\n",
                   stderr);
        std::abort();
    }
    std::unique_lock lock(m_mutex);
    if (m_posted.empty()) {
        m_uiTurn = false;
        m_turnChanged.notify_all();
        m_turnChanged.wait(lock, [this] { return m_uiTurn; });
    }
    lock.unlock();
    RunPosted();
}

void HeadlessBackend::RunPosted() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(m_mutex);
            if (m_posted.empty()) {
                return;
            }
            work = std::move(m_posted.front());
            m_posted.pop_front();
        }
        work();
    }
}

void HeadlessBackend::StartProgram(std::function<void()> body) {
    std::unique_lock lock(m_mutex);
    m_finished = false;
    m_uiTurn = true;
    m_uiThread = std::thread([this, body = std::move(body)] {
        // Runs only once StartProgram has recorded this thread and started waiting.
        { std::lock_guard start(m_mutex); }
        body();
        std::lock_guard inner(m_mutex);
        m_finished = true;
        m_uiTurn = false;
        m_turnChanged.notify_all();
    });
    m_uiThreadId = m_uiThread.get_id();
    m_turnChanged.wait(lock, [this] { return !m_uiTurn; });
}

void HeadlessBackend::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(work));
}

void HeadlessBackend::ResumeProgram() {
    std::unique_lock lock(m_mutex);
    if (m_finished || !m_uiThread.joinable()) {
        return;
    }
    m_uiTurn = true;
    m_turnChanged.notify_all();
    m_turnChanged.wait(lock, [this] { return !m_uiTurn; });
}

void HeadlessBackend::FinishProgram() {
    if (m_uiThread.joinable()) {
        m_uiThread.join();
    }
    m_finished = false;
    m_uiThreadId = std::thread::id();
    m_posted.clear();
}

}  // namespace platform::headless
