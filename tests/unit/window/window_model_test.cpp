#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/test_driver.h"
#include "platform/framework/framework.h"
#include "test_resources.h"

namespace {

// A dialog that writes down the messages it is given, in order.
class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(kProbeDialog) {}
    std::vector<std::string> log;
    int okCount = 0;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        log.push_back("create");
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override {
        log.push_back("initdialog");
        return CDialog::OnInitDialog();
    }
    void OnMove(int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        CDialog::OnMove(x, y);
    }
    void OnSize(UINT type, int cx, int cy) {
        log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
        CDialog::OnSize(type, cx, cy);
    }
    void OnActivate(UINT state, CWnd* other, BOOL minimised) {
        log.push_back("activate " + std::to_string(state) + (minimised ? " minimised" : ""));
        CDialog::OnActivate(state, other, minimised);
    }
    void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
    void OnOK() override {
        ++okCount;
        CDialog::OnOK();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeDialog, CDialog)
ON_WM_CREATE()
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

class WindowModelTest : public ::testing::Test {
protected:
    std::vector<std::string> Since(size_t mark) const {
        return std::vector<std::string>(dialog.log.begin() + static_cast<long>(mark),
                                        dialog.log.end());
    }
    void RunModal() {
        driver.RunProgram([this] { result = dialog.DoModal(); });
    }

    // The dialog outlives the driver, which ends the program still running in its loop.
    ProbeDialog dialog;
    platform::headless::TestDriver driver;
    INT_PTR result = -100;
};

TEST_F(WindowModelTest, CreateComesBeforeInitDialogAndShowingActivates) {
    RunModal();
    ASSERT_GE(dialog.log.size(), 3u);
    EXPECT_EQ(dialog.log[0], "create");
    auto init = std::find(dialog.log.begin(), dialog.log.end(), "initdialog");
    auto activate = std::find(dialog.log.begin(), dialog.log.end(), "activate 1");
    ASSERT_NE(init, dialog.log.end());
    ASSERT_NE(activate, dialog.log.end());
    EXPECT_LT(init, activate);
    EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
}

TEST_F(WindowModelTest, MovingAndSizingNotifyBeforeTheCallReturns) {
    RunModal();
    size_t mark = dialog.log.size();
    bool notifiedInside = false;
    driver.Backend().Post([&] {
        dialog.SetWindowPos(nullptr, 40, 50, 300, 200, SWP_NOZORDER);
        notifiedInside = dialog.log.size() == mark + 2;
    });
    driver.RunUntilIdle();
    EXPECT_TRUE(notifiedInside);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"move 40,50", "size 0 300x200"}));
    RECT r = driver.WindowRect(dialog.m_hWnd);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.bottom, 250);
}

TEST_F(WindowModelTest, TimersFireOnlyWhenTheClockReachesThem) {
    RunModal();
    driver.Backend().Post([this] { dialog.SetTimer(7, 400, nullptr); });
    driver.RunUntilIdle();
    size_t mark = dialog.log.size();
    driver.Advance(399);
    EXPECT_TRUE(Since(mark).empty());
    driver.Advance(1);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"timer 7"}));
    driver.Advance(1200);
    EXPECT_EQ(Since(mark).size(), 4u);
}

TEST_F(WindowModelTest, EnterAndEscapeEndTheDialogWithTheirResults) {
    struct Case {
        UINT key;
        INT_PTR result;
        int okCount;
    };
    for (const Case& c : {Case{VK_RETURN, IDOK, 1}, Case{VK_ESCAPE, IDCANCEL, 0}}) {
        platform::headless::TestDriver local;
        ProbeDialog probe;
        INT_PTR ended = -100;
        local.RunProgram([&] { ended = probe.DoModal(); });
        local.Key(c.key);
        EXPECT_TRUE(local.ProgramFinished());
        EXPECT_EQ(ended, c.result);
        EXPECT_EQ(probe.okCount, c.okCount);
    }
}

TEST_F(WindowModelTest, MinimiseDeactivatesWithTheFlagAndRestoreActivates) {
    RunModal();
    HWND hwnd = dialog.m_hWnd;
    size_t mark = dialog.log.size();
    driver.Backend().Post([hwnd] { SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); });
    driver.RunUntilIdle();
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_FALSE(driver.OnScreen(hwnd));
    // On the screen it becomes an icon; it is not withdrawn.
    EXPECT_TRUE(driver.Backend().Presented().at(hwnd).minimised);
    EXPECT_TRUE(driver.Backend().Presented().at(hwnd).visible);
    std::vector<std::string> minimised = Since(mark);
    EXPECT_NE(std::find(minimised.begin(), minimised.end(), "activate 0 minimised"),
              minimised.end());
    EXPECT_NE(std::find(minimised.begin(), minimised.end(), "size 1 0x0"), minimised.end());

    mark = dialog.log.size();
    driver.RestoreFromTaskbar(hwnd);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_TRUE(driver.OnScreen(hwnd));
    EXPECT_FALSE(driver.Backend().Presented().at(hwnd).minimised);
    std::vector<std::string> restored = Since(mark);
    EXPECT_NE(std::find(restored.begin(), restored.end(), "activate 1"), restored.end());
}

TEST_F(WindowModelTest, ALayeredWindowOfAlphaZeroShowsNothingAndTakesNoPress) {
    RunModal();
    HWND hwnd = dialog.m_hWnd;
    HWND ok = GetDlgItem(hwnd, IDOK);
    RECT r = driver.WindowRect(ok);
    POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    auto setAlpha = [&](BYTE alpha) {
        driver.OnProgramThread([hwnd, alpha] {
            SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
            SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
        });
        driver.RunUntilIdle();
    };
    setAlpha(0);
    EXPECT_FALSE(driver.OnScreen(hwnd));
    driver.Click(inside);
    EXPECT_EQ(dialog.okCount, 0);
    setAlpha(255);
    EXPECT_TRUE(driver.OnScreen(hwnd));
    driver.Click(inside);
    EXPECT_EQ(dialog.okCount, 1);
}

TEST_F(WindowModelTest, ClickOnAButtonSendsOneCommandAndDragOutSendsNone) {
    RunModal();
    HWND ok = GetDlgItem(dialog.m_hWnd, IDOK);
    RECT r = driver.WindowRect(ok);
    POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    driver.Drag(inside, POINT{r.right + 30, r.bottom + 30});
    EXPECT_FALSE(driver.ProgramFinished());
    EXPECT_EQ(dialog.okCount, 0);
    driver.Advance(600);
    driver.Click(inside);
    EXPECT_EQ(dialog.okCount, 1);
    EXPECT_TRUE(driver.ProgramFinished());
    EXPECT_EQ(result, IDOK);
}

// An application whose main loop is a modal dialog, as the launcher's is.
class ModalApp : public CWinApp {
public:
    BOOL InitInstance() override {
        ProbeDialog main;
        main.DoModal();
        return FALSE;
    }
};

TEST(Application, ALostDisplayEndsWithStatusOneAndAClosedDialogWithZero) {
    struct Case {
        const char* name;
        std::function<void(platform::headless::TestDriver&)> end;
        int status;
    };
    const Case cases[] = {
        {"display lost", [](auto& driver) { driver.LoseDisplay(); }, 1},
        {"closed", [](auto& driver) { driver.Key(VK_ESCAPE); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::headless::TestDriver driver;
        ModalApp app;
        int status = -1;
        driver.RunProgram([&] { status = platform::RunApplication(); });
        ASSERT_FALSE(driver.ProgramFinished());
        c.end(driver);
        EXPECT_TRUE(driver.ProgramFinished());
        EXPECT_EQ(status, c.status);
    }
}

}  // namespace
