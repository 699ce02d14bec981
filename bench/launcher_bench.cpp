// What the launcher's own code costs, on the headless backend: from start to the skin's first
// picture, one step of a drag (which must move what is already composed, not redraw it), and
// the outline of a masked button, and a full repaint of the game layout on a 1920 x 1080 screen.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "app/launcher_app.h"
#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "platform/backend/headless/test_driver.h"
#include "res/resource.h"
#include "skin/skin_button.h"

namespace {

HWND StartLauncher(platform::headless::TestDriver& driver) {
    driver.RunProgram([] {
        theApp.InitInstance();
        theApp.ExitInstance();
    });
    return driver.FindTopLevel(L"Vorlane登录器");
}

void StartToFirstPicture(benchmark::State& state) {
    for (auto _ : state) {
        platform::headless::TestDriver driver;
        HWND background = StartLauncher(driver);
        benchmark::DoNotOptimize(background);
        state.PauseTiming();
        driver.CloseFromTaskbar(background);
        state.ResumeTiming();
    }
}
BENCHMARK(StartToFirstPicture)->Unit(benchmark::kMillisecond);

// Every presented picture gets this mark; a window whose picture lacks it was recomposed.
cairo_user_data_key_t seen;

int MarkPresentedPictures(const platform::headless::TestDriver& driver) {
    int recomposed = 0;
    for (const auto& [hwnd, window] : driver.Backend().Presented()) {
        if (window.picture && !cairo_surface_get_user_data(window.picture, &seen)) {
            ++recomposed;
            cairo_surface_set_user_data(window.picture, &seen, &seen, nullptr);
        }
    }
    return recomposed;
}

void DragStep(benchmark::State& state) {
    platform::headless::TestDriver driver;
    HWND background = StartLauncher(driver);
    RECT r = driver.WindowRect(background);
    POINT grip{r.left + 60, r.top + 300};
    driver.Press(grip);
    MarkPresentedPictures(driver);
    int step = 0;
    long recomposed = 0;
    for (auto _ : state) {
        ++step;
        driver.MoveMouse(POINT{grip.x + (step % 200), grip.y + (step % 100)});
        state.PauseTiming();
        recomposed += MarkPresentedPictures(driver);
        state.ResumeTiming();
    }
    state.counters["recomposed_per_move"] =
        static_cast<double>(recomposed) / static_cast<double>(step);
    driver.Release(grip);
    driver.CloseFromTaskbar(background);
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

class MaskedButton : public CxSkinButton {
public:
    using CxSkinButton::RegionFromMask;
};

// The 33 x 36 masks of the title-bar buttons of both layouts.
void MaskToRegion(benchmark::State& state) {
    platform::headless::TestDriver driver;
    CBitmap mask;
    mask.LoadBitmap(static_cast<UINT>(state.range(0)));
    BITMAP size{};
    mask.GetBitmap(&size);
    state.SetLabel(std::to_string(size.bmWidth) + " x " + std::to_string(size.bmHeight));
    MaskedButton button;
    for (auto _ : state) {
        HRGN region = button.RegionFromMask(&mask);
        benchmark::DoNotOptimize(region);
        DeleteObject(region);
    }
}
BENCHMARK(MaskToRegion)->Arg(IDB_LOGIN_MASK)->Arg(IDB_TITLE_MASK)->Unit(benchmark::kMicrosecond);

// The whole maximised game window repainted and presented, as after a restore or a resize.
void GameLayoutPaint(benchmark::State& state) {
    platform::headless::TestDriver driver;
    driver.SetScreen(RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080});
    auto& web = platform::headless::ScriptedWeb::Instance();
    const std::wstring game = L"http://127.0.0.1:18080/play?gkey=kedo&skey=12&u=ann";
    web.SetPage(LauncherSettings::loginPageUrl, L"login");
    web.SetPage(game, L"game");
    HWND background = StartLauncher(driver);
    web.FinishLoads();
    driver.RunUntilIdle();
    auto* launcher = static_cast<CForeDialog*>(theApp.m_pForeDialog);
    driver.OnProgramThread(
        [&] { launcher->m_explorer.Navigate(game.c_str(), nullptr, nullptr, nullptr, nullptr); });
    web.FinishLoads();
    driver.RunUntilIdle();
    if (launcher->m_bGameLayout != 1) {
        state.SkipWithError("the launcher did not reach the game layout");
        return;
    }
    const HWND window = launcher->m_hWnd;
    const RECT rect = driver.WindowRect(window);
    state.SetLabel(std::to_string(rect.right - rect.left) + " x " +
                   std::to_string(rect.bottom - rect.top));
    for (auto _ : state) {
        driver.OnProgramThread([window] {
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
    }
    driver.CloseFromTaskbar(background);
}
BENCHMARK(GameLayoutPaint)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
