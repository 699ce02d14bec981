#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/headless/test_driver.h"
#include "platform/framework/framework.h"
#include "probe_dialog.h"

namespace {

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
