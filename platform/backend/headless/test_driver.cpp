#include "platform/backend/headless/test_driver.h"

#include <algorithm>

#include "platform/backend/headless/scripted_web.h"
#include "platform/backend/input.h"
#include "platform/window/message_loop.h"
#include "platform/window/model_reset.h"
#include "platform/window/window_api.h"
#include "platform/window/window_queries.h"

namespace platform::headless {

namespace {

constexpr std::int64_t kInputStepMs = 8;
// A window manager and a program that keep answering each other's placements never settle:
// past this many rounds the rest waits for the next step.
constexpr int kPlacementRounds = 16;

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::uint32_t SurfacePixel(cairo_surface_t* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) ||
        y >= cairo_image_surface_get_height(s)) {
        return 0;
    }
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

void RunAndWaitForIdle(std::function<void()> work) {
    HeadlessBackend& backend = HeadlessBackend::Instance();
    if (backend.ProgramRunning()) {
        backend.Post(std::move(work));
        backend.ResumeProgram();
    } else {
        work();
        platform::wm::RunUntilIdle();
    }
}

// What the screen did with the program's windows reaches the program once it waits, as a real
// window manager's answers do.
void TellPlacements() {
    for (int round = 0; round < kPlacementRounds; ++round) {
        std::map<HWND, RECT> placements = HeadlessBackend::Instance().TakePlacements();
        if (placements.empty()) {
            return;
        }
        RunAndWaitForIdle([placements] {
            for (const auto& [hwnd, rect] : placements) {
                platform::input::PlacedFromOutside(hwnd, rect);
            }
        });
    }
}

}  // namespace

void RunOnProgramThread(std::function<void()> work) {
    RunAndWaitForIdle(std::move(work));
    TellPlacements();
}

TestDriver::TestDriver() {
    platform::wm::ResetModel();
    Backend().Reset();
    ScriptedWeb::Instance().Reset();
}

TestDriver::~TestDriver() {
    if (Backend().ProgramRunning()) {
        LoseDisplay();
    }
    Backend().FinishProgram();
    platform::wm::ResetModel();
    Backend().Reset();
    ScriptedWeb::Instance().Reset();
}

void TestDriver::SetScreen(const RECT& screen, const RECT& workArea) {
    Backend().SetScreen(screen, workArea);
}

void TestDriver::SetDesktopFolder(const std::wstring& folder) {
    Backend().SetDesktopFolder(folder);
}

void TestDriver::SetExecutablePath(const std::wstring& path) {
    Backend().SetExecutablePath(path);
}

void TestDriver::RunProgram(std::function<void()> body) {
    Backend().StartProgram(std::move(body));
}

bool TestDriver::ProgramFinished() const {
    return !Backend().ProgramRunning();
}

void TestDriver::Step() {
    if (Backend().ProgramRunning()) {
        Backend().ResumeProgram();
    } else {
        platform::wm::RunUntilIdle();
    }
    TellPlacements();
}

void TestDriver::RunUntilIdle() {
    Step();
}

void TestDriver::Do(std::function<void()> input) {
    RunOnProgramThread(std::move(input));
}

void TestDriver::Advance(int ms) {
    std::int64_t target = Backend().NowMs() + ms;
    for (;;) {
        std::int64_t next = platform::wm::NextTimerDeadline();
        if (next < 0 || next > target) {
            break;
        }
        Backend().SetNow(std::max(Backend().NowMs(), next));
        Step();
    }
    Backend().SetNow(target);
    Step();
}

std::int64_t TestDriver::Now() const {
    return Backend().NowMs();
}

void TestDriver::MoveMouse(POINT p) {
    Backend().SetNow(Backend().NowMs() + kInputStepMs);
    Do([p, t = Now()] { platform::input::MouseMove(p, t); });
}

void TestDriver::Press(POINT p) {
    MoveMouse(p);
    Do([p, t = Now()] { platform::input::MouseButton(platform::input::Button::Left, true, p, t); });
}

void TestDriver::Release(POINT p) {
    Do([p, t = Now()] {
        platform::input::MouseButton(platform::input::Button::Left, false, p, t);
    });
}

void TestDriver::Click(POINT p) {
    Press(p);
    Release(p);
}

void TestDriver::Drag(POINT from, POINT to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        MoveMouse(
            POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    Release(to);
}

bool TestDriver::KeyDown(UINT vk) {
    bool taken = false;
    Do([vk, &taken, t = Now()] { taken = platform::input::Key(vk, true, t); });
    return taken;
}

void TestDriver::KeyUp(UINT vk) {
    Do([vk, t = Now()] { platform::input::Key(vk, false, t); });
}

bool TestDriver::Key(UINT vk) {
    bool taken = KeyDown(vk);
    KeyUp(vk);
    return taken;
}

void TestDriver::SetWindowManager(WindowPlacement place) {
    Backend().SetWindowManager(std::move(place));
}

void TestDriver::PlaceFromOutside(HWND hwnd, const RECT& rect) {
    Backend().PlaceOnScreen(hwnd, rect);
    Step();
}

void TestDriver::MinimiseFromTaskbar(HWND hwnd) {
    Do([hwnd] { platform::input::MinimisedFromOutside(hwnd); });
}

void TestDriver::RestoreFromTaskbar(HWND hwnd) {
    Do([hwnd] { platform::input::RestoredFromOutside(hwnd); });
}

void TestDriver::CloseFromTaskbar(HWND hwnd) {
    Do([hwnd] { platform::input::CloseRequested(hwnd); });
}

void TestDriver::LoseDisplay() {
    Do([] { platform::input::DisplayLost(); });
}

HWND TestDriver::FindTopLevel(const std::wstring& title) const {
    for (HWND top : platform::wm::TopLevelWindows()) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(top)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(top, text.data(), static_cast<int>(text.size()))));
        if (text == title) {
            return top;
        }
    }
    return nullptr;
}

std::vector<HWND> TestDriver::TopLevels() const {
    return platform::wm::TopLevelWindows();
}

RECT TestDriver::WindowRect(HWND hwnd) const {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

bool TestDriver::OnScreen(HWND hwnd) const {
    auto& presented = Backend().Presented();
    auto it = presented.find(platform::wm::TopLevelOf(hwnd));
    return platform::wm::IsShownOnScreen(hwnd) && it != presented.end() && it->second.visible &&
           it->second.picture;
}

std::uint32_t TestDriver::Pixel(HWND hwnd, int x, int y) const {
    HWND top = platform::wm::TopLevelOf(hwnd);
    auto& presented = Backend().Presented();
    auto it = presented.find(top);
    if (it == presented.end()) {
        return 0;
    }
    RECT own = WindowRect(hwnd);
    RECT topRect = WindowRect(top);
    return SurfacePixel(it->second.picture, x + own.left - topRect.left, y + own.top - topRect.top);
}

cairo_surface_t* TestDriver::Screenshot(std::uint32_t desktop) const {
    RECT screen = Backend().ScreenRect();
    int width = screen.right - screen.left;
    int height = screen.bottom - screen.top;
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(shot);
    auto* pixels = cairo_image_surface_get_data(shot);
    int stride = cairo_image_surface_get_stride(shot);
    auto at = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(pixels + y * stride)[x];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            at(x, y) = desktop;
        }
    }
    for (HWND hwnd : Backend().StackingOrder()) {
        const PresentedWindow& w = Backend().Presented().at(hwnd);
        if (!w.visible || w.minimised || !w.picture || !platform::wm::IsShownOnScreen(hwnd)) {
            continue;
        }
        RECT r = w.description.rect;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y) {
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); ++x) {
                int px = x - r.left;
                int py = y - r.top;
                std::uint32_t src = SurfacePixel(w.picture, px, py);
                bool inHole = std::any_of(w.holes.begin(), w.holes.end(),
                                          [&](const RECT& h) { return Inside(h, px, py); });
                if (w.transparency == Transparency::ColourKey && !inHole) {
                    std::uint32_t key = 0xFF000000u | (GetRValue(w.key) << 16) |
                                        (GetGValue(w.key) << 8) | GetBValue(w.key);
                    if (src == key) {
                        continue;
                    }
                }
                if (w.transparency == Transparency::PerPixelAlpha) {
                    std::uint32_t a = src >> 24;
                    std::uint32_t dst = at(x, y);
                    std::uint32_t out = 0xFF000000u;
                    for (int shift = 0; shift < 24; shift += 8) {
                        std::uint32_t s = (src >> shift) & 0xFF;
                        std::uint32_t d = (dst >> shift) & 0xFF;
                        out |= std::min<std::uint32_t>(255, s + d * (255 - a) / 255) << shift;
                    }
                    at(x, y) = out;
                } else {
                    at(x, y) = src | 0xFF000000u;
                }
            }
        }
    }
    cairo_surface_mark_dirty(shot);
    return shot;
}

void TestDriver::SaveScreenshot(const std::string& path) const {
    cairo_surface_t* shot = Screenshot();
    cairo_surface_write_to_png(shot, path.c_str());
    cairo_surface_destroy(shot);
}

}  // namespace platform::headless
