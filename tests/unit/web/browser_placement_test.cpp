// Where the control's view is shown: it follows the control and its ancestors, hides with them,
// keeps its rectangle clear in the window's shape, and takes the keyboard.
#include "browser_fixture.h"
#include "platform/web/web_browser_api.h"
#include "platform/window/window_api.h"
#include "test_dialogs.h"

using namespace platform::web;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

TEST_F(BrowserTest, ViewFollowsTheControl) {
    OpenDialog();
    ASSERT_TRUE(View());
    EXPECT_EQ(View()->topLevel, dialog);
    EXPECT_TRUE(SameRect(View()->rect, kBrowserRect));
    EXPECT_TRUE(View()->visible);

    struct Step {
        const char* what;
        void (*change)(HWND dialog, HWND browser);
        RECT rect;
        bool visible;
    };
    const Step steps[] = {
        {"moved and sized", [](HWND, HWND b) { MoveWindow(b, 150, 100, 200, 150, TRUE); },
         RECT{150, 100, 350, 250}, true},
        {"past the window's edge", [](HWND, HWND b) { MoveWindow(b, 300, 200, 200, 200, TRUE); },
         RECT{300, 200, 400, 300}, true},
        {"size 0", [](HWND, HWND b) { MoveWindow(b, 194, 118, 0, 0, FALSE); },
         RECT{194, 118, 194, 118}, false},
        {"sized again", [](HWND, HWND b) { MoveWindow(b, 10, 20, 100, 50, TRUE); },
         RECT{10, 20, 110, 70}, true},
        {"control hidden", [](HWND, HWND b) { ShowWindow(b, SW_HIDE); }, RECT{10, 20, 110, 70},
         false},
        {"control shown", [](HWND, HWND b) { ShowWindow(b, SW_SHOW); }, RECT{10, 20, 110, 70},
         true},
        {"window minimised", [](HWND d, HWND) { ShowWindow(d, SW_MINIMIZE); },
         RECT{10, 20, 110, 70}, false},
        {"window restored", [](HWND d, HWND) { ShowWindow(d, SW_RESTORE); }, RECT{10, 20, 110, 70},
         true},
        {"window moved", [](HWND d, HWND) { MoveWindow(d, 300, 300, 400, 300, TRUE); },
         RECT{10, 20, 110, 70}, true},
    };
    for (const Step& step : steps) {
        driver.OnProgramThread([&] { step.change(dialog, browser); });
        ASSERT_TRUE(View()) << step.what;
        EXPECT_TRUE(SameRect(View()->rect, step.rect)) << step.what;
        EXPECT_EQ(View()->visible, step.visible) << step.what;
    }
}

TEST_F(BrowserTest, ViewFollowsTheControlsAncestors) {
    OpenDialog();
    HWND panel = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 50, 60, 300, 200, dialog,
                                 nullptr, nullptr, nullptr);
    HWND inner = CreateWindowExW(0, kWebBrowserClass, L"", WS_CHILD | WS_VISIBLE, 5, 5, 100, 50,
                                 panel, nullptr, nullptr, nullptr);
    ASSERT_NE(inner, nullptr);
    driver.RunUntilIdle();
    ASSERT_TRUE(web.View(inner));
    EXPECT_TRUE(SameRect(web.View(inner)->rect, RECT{55, 65, 155, 115}));

    MoveWindow(panel, 70, 80, 300, 200, TRUE);
    EXPECT_TRUE(SameRect(web.View(inner)->rect, RECT{75, 85, 175, 135}));
    EXPECT_TRUE(web.View(inner)->visible);
    MoveWindow(inner, 250, 150, 100, 100, TRUE);
    EXPECT_TRUE(SameRect(web.View(inner)->rect, RECT{320, 230, 370, 280}))
        << "cut to the panel, which ends at 370, 280";
    MoveWindow(inner, 400, 10, 100, 50, TRUE);
    EXPECT_FALSE(web.View(inner)->visible) << "wholly outside the panel";
    MoveWindow(inner, 5, 5, 100, 50, TRUE);
    ShowWindow(panel, SW_HIDE);
    EXPECT_FALSE(web.View(inner)->visible);
    ShowWindow(panel, SW_SHOW);
    EXPECT_TRUE(web.View(inner)->visible);
    DestroyWindow(panel);
    EXPECT_FALSE(web.HasEngine(inner));
    EXPECT_TRUE(web.HasEngine(browser));
}

TEST_F(BrowserTest, ShownViewsKeepTheirRectangleInTheWindowsShape) {
    OpenDialog();
    auto holes = [this] { return driver.Backend().Presented().at(dialog).holes; };
    ASSERT_EQ(holes().size(), 1u);
    EXPECT_TRUE(SameRect(holes()[0], kBrowserRect));

    driver.OnProgramThread([this] { MoveWindow(browser, 194, 118, 0, 0, FALSE); });
    EXPECT_TRUE(holes().empty());
    driver.OnProgramThread([this] { MoveWindow(browser, 194, 118, 100, 80, FALSE); });
    ASSERT_EQ(holes().size(), 1u);
    EXPECT_TRUE(SameRect(holes()[0], RECT{194, 118, 294, 198}));
    driver.OnProgramThread([this] { DestroyWindow(browser); });
    EXPECT_TRUE(holes().empty());
}

TEST_F(BrowserTest, ThePageGetsTheKeyboard) {
    OpenDialog();
    ASSERT_EQ(GetFocus(), browser) << "the dialog's first tab stop";
    const int atStart = View()->focusRequests;
    EXPECT_GE(atStart, 1);
    EXPECT_FALSE(driver.Key(VK_RETURN)) << "keys of the focused control go to its page";
    EXPECT_FALSE(driver.Key('A'));

    SetFocus(dialog);
    EXPECT_TRUE(driver.Key('A'));
    const RECT r = driver.WindowRect(browser);
    driver.Click(POINT{r.left + 10, r.top + 10});
    EXPECT_EQ(GetFocus(), browser);
    EXPECT_EQ(View()->focusRequests, atStart + 1);
}

// A page whose script focused one of its fields by the end of its load gets the keyboard, as a
// click into it would give it; never from another page, nor while the control is not shown.
TEST_F(BrowserTest, APageFocusingAFieldAtLoadTakesTheKeyboard) {
    OpenDialog();
    HWND button = CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 20,
                                  20, dialog, nullptr, nullptr, nullptr);
    HWND otherPage = CreateWindowExW(0, kWebBrowserClass, L"", WS_CHILD | WS_VISIBLE, 0, 300, 50,
                                     50, dialog, nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(otherPage, nullptr);
    driver.RunUntilIdle();
    const std::wstring focusing = L"http://127.0.0.1:18080/focusing.html";
    const std::wstring plain = L"http://127.0.0.1:18080/plain.html";
    web.SetPage(focusing, L"name");
    web.SetFocusing(focusing);
    web.SetPage(plain, L"text");

    struct Case {
        const char* what;
        HWND focusBefore;
        const std::wstring& address;
        bool shown;
        HWND focusAfter;
    };
    const Case cases[] = {
        {"a page focusing nothing", button, plain, true, button},
        {"a page focusing its field", button, focusing, true, browser},
        {"no focus anywhere", nullptr, focusing, true, browser},
        {"another page has the keyboard", otherPage, focusing, true, otherPage},
        {"the control hidden", button, focusing, false, button},
    };
    for (const Case& c : cases) {
        driver.OnProgramThread([&] {
            ShowWindow(browser, c.shown ? SW_SHOW : SW_HIDE);
            SetFocus(c.focusBefore);
        });
        ASSERT_EQ(GetFocus(), c.focusBefore) << c.what;
        ASSERT_EQ(Navigate(c.address), S_OK) << c.what;
        FinishLoads();
        driver.RunUntilIdle();
        EXPECT_EQ(GetFocus(), c.focusAfter) << c.what;
    }
}

}  // namespace
