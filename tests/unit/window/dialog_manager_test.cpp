#include <gtest/gtest.h>

#include "probe_dialog.h"

namespace {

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

}  // namespace
