// Skin buttons of the check-box and radio kinds, within a dialog group.
#include <array>

#include "res/resource.h"
#include "skin/skin_button.h"
#include "skin_test_support.h"

namespace {

// Auto styles, so a click or a space changes the checks without any handler in the host dialog.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX;

// Three radio buttons in one group, then a check box and a push button in groups of their own.
enum Button { kRadio1, kRadio2, kRadio3, kCheck, kPush, kCount };
using Checks = std::array<int, kCount>;

// Five skinned buttons in a row on the host, all sharing one pair of faces, so a button's check
// can be read from whether it shows the normal or the down face.
class SkinGroupTest : public skin_test::SkinTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open());
        // WS_GROUP marks where a group begins; the second and third radios carry none, so they
        // join the first radio's group.
        const DWORD styles[kCount] = {kRadio | WS_GROUP, kRadio, kRadio, kCheckBox | WS_GROUP,
                                      BS_PUSHBUTTON | WS_GROUP};
        for (int i = 0; i < kCount; ++i) {
            // Buttons 60 px apart and 33 px wide never touch: kCheck (i = 3) spans x 280..313 and
            // kPush starts at 340.
            int x = 100 + i * 60;
            ASSERT_TRUE(buttons[i].Create(L"", WS_CHILD | WS_VISIBLE | styles[i],
                                          CRect(x, 100, x + 33, 136), &host, Id(i)));
            // Mask 0 and margin 0: the button keeps its created 33x36 size, so FaceMismatches
            // compares every pixel of it against the whole face.
            buttons[i].LoadSkin(IDB_REFRESH, IDB_REFRESH_DOWN, IDB_REFRESH_DOWN, 0, 0);
        }
        normal = ResourcePixels(IDB_REFRESH);
        down = ResourcePixels(IDB_REFRESH_DOWN);
        // Lets creation and first paints finish before any step reads checks or pixels.
        driver.RunUntilIdle();
    }

    // Ids 2000..2004, one per Button value in order.
    static UINT Id(int button) { return 2000 + static_cast<UINT>(button); }
    // 16,18 is the middle of a 33x36 button.
    POINT Centre(int button) const { return ScreenPoint(buttons[button].m_hWnd, 16, 18); }
    // Well right of the last button (which ends at x 373), so the mouse rests on the picture.
    POINT Away() const { return ScreenPoint(host.m_hWnd, 700, 500); }
    // GetCheck of each button in Button order, so the result compares directly with
    // Step::expected.
    Checks Current() const {
        Checks checks{};
        for (int i = 0; i < kCount; ++i) {
            checks[i] = buttons[i].GetCheck();
        }
        return checks;
    }

    CxSkinButton buttons[kCount];
    Pixels normal;
    Pixels down;
};

}  // namespace

TEST_F(SkinGroupTest, ChecksFollowClicksKeysAndMessagesWithinTheGroup) {
    enum class Act { Click, ReleaseAway, Space, SetCheck, HideAndSetCheck };
    struct Step {
        const char* what;
        Act act;
        int button;
        Checks expected;
    };
    // Steps run in order, each starting from the checks the one before left. For example, the
    // space on the third radio clears the first, and the SetCheck on the second radio then clears
    // the third, so a message checks a radio in the same way a click does.
    const Step steps[] = {
        {"click the second radio", Act::Click, kRadio2, {0, 1, 0, 0, 0}},
        {"click the first radio", Act::Click, kRadio1, {1, 0, 0, 0, 0}},
        {"click the first radio again", Act::Click, kRadio1, {1, 0, 0, 0, 0}},
        {"click the check box", Act::Click, kCheck, {1, 0, 0, 1, 0}},
        {"click the check box again", Act::Click, kCheck, {1, 0, 0, 0, 0}},
        {"check the push button", Act::SetCheck, kPush, {1, 0, 0, 0, 0}},
        {"release away from the third radio", Act::ReleaseAway, kRadio3, {1, 0, 0, 0, 0}},
        {"space on the third radio", Act::Space, kRadio3, {0, 0, 1, 0, 0}},
        {"space on the check box", Act::Space, kCheck, {0, 0, 1, 1, 0}},
        {"check the second radio", Act::SetCheck, kRadio2, {0, 1, 0, 1, 0}},
        {"check the hidden third radio", Act::HideAndSetCheck, kRadio3, {0, 0, 1, 1, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        CxSkinButton& button = buttons[step.button];
        switch (step.act) {
            case Act::Click:
                driver.Click(Centre(step.button));
                break;
            case Act::ReleaseAway:
                driver.Press(Centre(step.button));
                driver.Release(Away());
                break;
            case Act::Space:
                // Focus first, so the space key reaches this button.
                button.SetFocus();
                driver.Key(VK_SPACE);
                break;
            case Act::SetCheck:
                button.SetCheck(1);
                break;
            case Act::HideAndSetCheck:
                // Hidden before being checked: the face loop skips it, but its check still counts
                // and still clears the second radio.
                button.ShowWindow(SW_HIDE);
                button.SetCheck(1);
                break;
        }
        // The hover face here is the same down bitmap, so a mouse left over a button would make an
        // unchecked button look checked.
        driver.MoveMouse(Away());
        EXPECT_EQ(Current(), step.expected);
        // A checked button shows its pressed face.
        for (int i = 0; i < kCount; ++i) {
            // A hidden button has no face on screen to compare.
            if (buttons[i].IsWindowVisible()) {
                EXPECT_EQ(FaceMismatches(buttons[i].m_hWnd, step.expected[i] ? down : normal), 0)
                    << "button " << i;
            }
        }
    }
}
