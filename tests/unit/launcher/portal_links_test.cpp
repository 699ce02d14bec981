/*
 * Starts the launcher on a scripted login page and records the browser's navigations and location.
 * It then sends each of the four portal commands on the program's side, as a click would, with the
 * button's window as lParam. After each command the backend's opened addresses must equal the
 * portal addresses so far, in order, so each command opens exactly one address. At the end the
 * login browser must not have navigated or changed its location.
 */
#include <string>
#include <vector>

#include "launcher/fore_dialog.h"
#include "launcher/launcher_settings.h"
#include "platform/backend/headless/scripted_web.h"
#include "res/resource.h"
#include "tests/support/launcher_fixture.h"

namespace {

using platform::headless::ScriptedWeb;

TEST_F(LauncherTest, EachPortalCommandOpensExactlyItsAddressAndTheBrowserStays) {
    ScriptedWeb::Instance().SetPage(LauncherSettings::loginPageUrl, L"login");
    StartLauncher();
    auto* launcher = static_cast<CForeDialog*>(theApp.m_pForeDialog);
    ASSERT_NE(launcher, nullptr);
    ScriptedWeb::Instance().FinishLoads();
    driver.RunUntilIdle();
    const HWND browser = launcher->m_explorer.m_hWnd;
    const auto navigations = ScriptedWeb::Instance().Navigations(browser);
    const CString location = launcher->m_explorer.GetLocationURL();

    const struct {
        UINT id;
        CxSkinButton& button;
        std::wstring address;
    } portals[] = {
        {IDC_PORTAL_HOME, launcher->m_btnHome, LauncherSettings::portalHomeUrl},
        {IDC_PORTAL_PAY, launcher->m_btnPay, LauncherSettings::portalPayUrl},
        {IDC_PORTAL_CS, launcher->m_btnCs, LauncherSettings::portalCsUrl},
        {IDC_PORTAL_BBS, launcher->m_btnBbs, LauncherSettings::portalBbsUrl},
    };
    std::vector<std::wstring> expected;
    for (const auto& portal : portals) {
        // SendMessage returns once the handler has run, so OpenedAddresses can be compared right
        // after.
        driver.OnProgramThread([&] {
            launcher->SendMessage(WM_COMMAND, MAKEWPARAM(portal.id, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(portal.button.m_hWnd));
        });
        expected.push_back(portal.address);
        EXPECT_EQ(driver.Backend().OpenedAddresses(), expected);
    }
    EXPECT_EQ(ScriptedWeb::Instance().Navigations(browser), navigations);
    EXPECT_EQ(launcher->m_explorer.GetLocationURL(), location);
}

}  // namespace
