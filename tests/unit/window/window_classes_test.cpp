#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/test_driver.h"
#include "platform/window/window_api.h"
#include "platform/window/window_queries.h"

namespace {

constexpr const wchar_t* kOffered = L"OfferedByAnotherPart";

std::vector<std::string> created;

LRESULT FirstProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        created.push_back("first");
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT SecondProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        created.push_back("second");
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND Make(const wchar_t* className) {
    return CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr,
                           nullptr);
}

class WindowClassesTest : public ::testing::Test {
protected:
    void SetUp() override { created.clear(); }
};

TEST_F(WindowClassesTest, AnOfferedClassMakesWindowsByItsNameInAnyCase) {
    platform::headless::TestDriver driver;
    EXPECT_EQ(Make(L"NotOfferedByAnyone"), nullptr);
    platform::wm::RegisterSystemClass(kOffered, 0, FirstProc);
    HWND window = Make(L"offeredbyanotherPART");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(created, std::vector<std::string>{"first"});
    wchar_t name[64] = {};
    ASSERT_GT(GetClassNameW(window, name, 64), 0);
    EXPECT_EQ(std::wstring(name), kOffered);
}

TEST_F(WindowClassesTest, AnOfferedClassLeavesTheBuiltInClassesInPlace) {
    // Offered first, in a program that has made no window yet.
    platform::wm::RegisterSystemClass(kOffered, 0, FirstProc);
    platform::headless::TestDriver driver;
    for (const wchar_t* builtIn : {kButtonClass, kStaticClass, kTooltipClass, kDialogClass}) {
        EXPECT_NE(Make(builtIn), nullptr);
    }
}

TEST_F(WindowClassesTest, AnOfferedClassOutlivesAResetAndASecondOfferReplacesIt) {
    {
        platform::headless::TestDriver driver;
        platform::wm::RegisterSystemClass(kOffered, 0, FirstProc);
        ASSERT_NE(Make(kOffered), nullptr);
    }
    platform::headless::TestDriver driver;
    ASSERT_NE(Make(kOffered), nullptr);
    platform::wm::RegisterSystemClass(kOffered, 0, SecondProc);
    ASSERT_NE(Make(kOffered), nullptr);
    EXPECT_EQ(created, (std::vector<std::string>{"first", "first", "second"}));
}

}  // namespace
