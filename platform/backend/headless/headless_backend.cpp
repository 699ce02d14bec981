#include "platform/backend/headless/headless_backend.h"

#include "platform/backend/headless/scripted_web.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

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

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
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
    for (auto& [hwnd, entry] : presented_) {
        if (entry.picture) {
            cairo_surface_destroy(entry.picture);
        }
    }
    presented_.clear();
    stacking_.clear();
    keyboard_ = nullptr;
    opened_.clear();
    iconsSet_.clear();
    place_ = nullptr;
    placements_.clear();
    screen_ = kDefaultScreen;
    workArea_ = kDefaultWorkArea;
    now_ = 1000;
    desktop_.clear();
    executable_.clear();
}

void HeadlessBackend::SetScreen(const RECT& screen, const RECT& workArea) {
    screen_ = screen;
    workArea_ = workArea;
}

PresentedWindow& HeadlessBackend::Entry(HWND hwnd) {
    return presented_[hwnd];
}

void HeadlessBackend::Place(HWND hwnd) {
    PresentedWindow& e = Entry(hwnd);
    const RECT placed = place_ ? place_(hwnd, e.asked, e.description.state) : e.asked;
    if (SameRect(placed, e.asked)) {
        e.description.rect = placed;
        placements_.erase(hwnd);
        return;
    }
    PlaceOnScreen(hwnd, placed);
}

void HeadlessBackend::PlaceOnScreen(HWND hwnd, const RECT& rect) {
    Entry(hwnd).description.rect = rect;
    placements_[hwnd] = rect;
}

std::map<HWND, RECT> HeadlessBackend::TakePlacements() {
    return std::exchange(placements_, {});
}

void HeadlessBackend::ShowTopLevel(const TopLevelDescription& window) {
    PresentedWindow& e = Entry(window.hwnd);
    e.description = window;
    e.asked = window.rect;
    e.visible = true;
    e.minimised = false;
    std::erase(stacking_, window.hwnd);
    stacking_.push_back(window.hwnd);
    Place(window.hwnd);
}

void HeadlessBackend::HideTopLevel(HWND hwnd) {
    Entry(hwnd).visible = false;
    if (keyboard_ == hwnd) {
        keyboard_ = nullptr;
    }
}

void HeadlessBackend::DestroyTopLevel(HWND hwnd) {
    auto it = presented_.find(hwnd);
    if (it != presented_.end()) {
        if (it->second.picture) {
            cairo_surface_destroy(it->second.picture);
        }
        presented_.erase(it);
    }
    std::erase(stacking_, hwnd);
    if (keyboard_ == hwnd) {
        keyboard_ = nullptr;
    }
}

void HeadlessBackend::MoveTopLevel(HWND hwnd, const RECT& rect) {
    Entry(hwnd).asked = rect;
    Place(hwnd);
}

void HeadlessBackend::RaiseTopLevel(HWND hwnd) {
    std::erase(stacking_, hwnd);
    stacking_.push_back(hwnd);
}

void HeadlessBackend::FocusTopLevel(HWND hwnd) {
    RaiseTopLevel(hwnd);
    keyboard_ = hwnd;
}

void HeadlessBackend::MinimiseTopLevel(HWND hwnd) {
    Entry(hwnd).minimised = true;
}

void HeadlessBackend::SetWindowState(HWND hwnd, WindowState state) {
    Entry(hwnd).description.state = state;
    Place(hwnd);
}

void HeadlessBackend::SetTitle(HWND hwnd, const std::wstring& title) {
    Entry(hwnd).description.title = title;
}

void HeadlessBackend::SetIcon(HWND hwnd, const PictureView&) {
    iconsSet_.push_back(hwnd);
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
    opened_.push_back(address);
    return true;
}

// The program's thread parks here whenever it has nothing to do; the test thread takes the
// turn, changes the world, and hands the turn back.
void HeadlessBackend::Wait(std::int64_t) {
    if (std::this_thread::get_id() != uiThreadId_) {
        std::fputs("headless backend: a message loop waited outside TestDriver::RunProgram\n",
                   stderr);
        std::abort();
    }
    std::unique_lock lock(mutex_);
    if (posted_.empty()) {
        uiTurn_ = false;
        turnChanged_.notify_all();
        turnChanged_.wait(lock, [this] { return uiTurn_; });
    }
    lock.unlock();
    RunPosted();
}

void HeadlessBackend::RunPosted() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (posted_.empty()) {
                return;
            }
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        work();
    }
}

void HeadlessBackend::StartProgram(std::function<void()> body) {
    std::unique_lock lock(mutex_);
    finished_ = false;
    uiTurn_ = true;
    uiThread_ = std::thread([this, body = std::move(body)] {
        // Runs only once StartProgram has recorded this thread and started waiting.
        { std::lock_guard start(mutex_); }
        body();
        std::lock_guard inner(mutex_);
        finished_ = true;
        uiTurn_ = false;
        turnChanged_.notify_all();
    });
    uiThreadId_ = uiThread_.get_id();
    turnChanged_.wait(lock, [this] { return !uiTurn_; });
}

void HeadlessBackend::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void HeadlessBackend::ResumeProgram() {
    std::unique_lock lock(mutex_);
    if (finished_ || !uiThread_.joinable()) {
        return;
    }
    uiTurn_ = true;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return !uiTurn_; });
}

void HeadlessBackend::FinishProgram() {
    if (uiThread_.joinable()) {
        uiThread_.join();
    }
    finished_ = false;
    uiThreadId_ = std::thread::id();
    posted_.clear();
}

}  // namespace platform::headless
