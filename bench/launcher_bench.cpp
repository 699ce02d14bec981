// What the launcher's own code costs, on the headless backend: from start to the skin's first
// picture, and one step of a drag (which must move what is already composed, not redraw it).
#include <benchmark/benchmark.h>

#include "app/launcher_app.h"
#include "platform/backend/headless/test_driver.h"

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

void DragStep(benchmark::State& state) {
    platform::headless::TestDriver driver;
    HWND background = StartLauncher(driver);
    RECT r = driver.WindowRect(background);
    POINT grip{r.left + 60, r.top + 300};
    driver.Press(grip);
    int step = 0;
    for (auto _ : state) {
        ++step;
        driver.MoveMouse(POINT{grip.x + (step % 200), grip.y + (step % 100)});
    }
    driver.Release(grip);
    driver.CloseFromTaskbar(background);
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
