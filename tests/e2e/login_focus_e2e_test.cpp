// The keyboard belongs to the login page as soon as the launcher shows it: a player types into
// the field the page focused without clicking anywhere first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "tests/e2e/launcher_on_screen.h"
#include "tests/e2e/test_pages.h"

namespace e2e {
namespace {

// A login page as operators write them: its field takes the page's focus once loaded.
std::string SelfFocusingLoginPage() {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", kLoginPageColour);
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>") +
           "html,body{margin:0;background:" + colour + ";}</style></head><body>" +
           "<input id=\"name\"><script>" + R"(
var field = document.getElementById('name');
field.addEventListener('input', function () {
  fetch('/report?' + new URLSearchParams({typed: field.value}).toString());
});
window.addEventListener('load', function () { field.focus(); });
</script></body></html>)";
}

class LoginFocusOnScreen : public LauncherOnScreen {
protected:
    std::map<std::string, std::string> ThePages() const override {
        return {{kLoginPagePath, SelfFocusingLoginPage()}};
    }
};

TEST_F(LoginFocusOnScreen, TypingReachesThePagesFieldWithoutAClick) {
    // Away from every window: with no window manager, the keyboard would otherwise follow the
    // pointer into whatever window lies under it.
    session_->Input().MoveTo(0, 0);
    session_->Input().Type("vorlane");
    EXPECT_TRUE(site_->WaitForReport("typed", "vorlane", std::chrono::seconds(5)));
    session_->Shoot("typed-without-click");
}

}  // namespace
}  // namespace e2e
