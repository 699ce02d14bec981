/*
 * Checks the bridge that chat pages use to call the launcher. A ChatHost window is opened over the
 * launcher and a scripted page is loaded into the chat browser; ScriptedWeb then calls the page's
 * external object by name and reports whether each call was delivered. The tests read the
 * launcher's talker name and new-message flag afterwards. The last test drives ClientCall directly
 * through GetIDsOfNames, QueryInterface and Release.
 */
#include <string>

#include "browser/client_call.h"
#include "launcher/fore_dialog.h"
#include "platform/backend/headless/scripted_web.h"
#include "res/resource.h"
#include "tests/support/chat_host.h"
#include "tests/support/launcher_fixture.h"

namespace {

using platform::ScriptValue;
using platform::headless::ScriptedWeb;
using Outcome = platform::ExternalCallResult::Outcome;

class PageBridgeTest : public LauncherTest {
protected:
    void SetUp() override {
        StartLauncher();
        ASSERT_NE(theApp.m_pForeDialog, nullptr);
    }
    CForeDialogBase* Launcher() const { return theApp.m_pForeDialog; }

    // Loads a chat page into the chat browser, shown in a window over the launcher.
    HWND OpenChatPage() {
        const wchar_t* chat = L"http://127.0.0.1:18080/chat.html";
        ScriptedWeb::Instance().SetPage(chat, L"在线客服");
        // The host window is created and the navigation started on the program thread. The first
        // RunUntilIdle runs that work, FinishLoads completes the page load, and the second
        // RunUntilIdle drains whatever the finished load posts.
        driver.Backend().Post([this, chat] {
            // host is a fixture member, so the chat host outlives the call and stays open for the
            // whole test.
            host = std::make_unique<ChatHost>(Launcher());
            host->Create(IDD_CHAT, Launcher());
            host->ShowWindow(SW_SHOW);
            theApp.m_gsExplorer.Navigate(chat, nullptr, nullptr, nullptr, nullptr);
        });
        driver.RunUntilIdle();
        ScriptedWeb::Instance().FinishLoads();
        driver.RunUntilIdle();
        return theApp.m_gsExplorer.m_hWnd;
    }
    Outcome Call(HWND browser, const wchar_t* name, std::vector<ScriptValue> args,
                 bool read = false) {
        // read makes ScriptedWeb access the name as a read instead of a call.
        return ScriptedWeb::Instance().CallExternal(browser, name, std::move(args), read).outcome;
    }

    std::unique_ptr<ChatHost> host;
};

TEST_F(PageBridgeTest, ChatPagesReachTheLauncherThroughTheirBridge) {
    HWND browser = OpenChatPage();
    ASSERT_TRUE(ScriptedWeb::Instance().HasExternal(browser));

    EXPECT_EQ(Call(browser, L"getGsName", {ScriptValue::String(L"Ann")}), Outcome::Delivered);
    EXPECT_EQ(Launcher()->m_strGsName, CString(L"Ann"));

    // Names match case-sensitively: getGsname is unknown and leaves the name as it was.
    EXPECT_EQ(Call(browser, L"getGsname", {ScriptValue::String(L"Bob")}), Outcome::UnknownName);
    EXPECT_EQ(Launcher()->m_strGsName, CString(L"Ann"));

    // With two string arguments the name becomes the second one, B.
    EXPECT_EQ(Call(browser, L"getGsName", {ScriptValue::String(L"A"), ScriptValue::String(L"B")}),
              Outcome::Delivered);
    EXPECT_EQ(Launcher()->m_strGsName, CString(L"B"));
}

// A page checks a name before it calls: only the bridge's two names pass, and checking them
// reaches nothing of the launcher.
TEST_F(PageBridgeTest, OnlyTheTwoNamesPassTheCheckAndCheckingChangesNothing) {
    HWND browser = OpenChatPage();
    ScriptedWeb& web = ScriptedWeb::Instance();
    EXPECT_EQ(web.ExternalNameError(browser, L"getGsName"), std::nullopt);
    EXPECT_EQ(web.ExternalNameError(browser, L"getNewMsg"), std::nullopt);
    // Case variants, unrelated names and the empty name all fail the check.
    for (const wchar_t* name : {L"getGsname", L"getnewmsg", L"external", L"constructor", L""}) {
        EXPECT_TRUE(web.ExternalNameError(browser, name).has_value()) << name;
    }
    // After only checks, the flag is still clear and the name still empty.
    EXPECT_EQ(Launcher()->m_bNewMessage, 0);
    EXPECT_TRUE(Launcher()->m_strGsName.IsEmpty());
}

TEST_F(PageBridgeTest, NewMessageCallsWithExtraArgumentsOrAsAReadBehaveAlike) {
    HWND browser = OpenChatPage();
    struct Case {
        std::vector<ScriptValue> args;
        bool read;
    };
    for (const Case& c :
         {Case{{}, false}, Case{{ScriptValue::Number(1), ScriptValue::String(L"x")}, false},
          Case{{}, true}}) {
        // The flag is cleared before each case, so each case must set it on its own.
        Launcher()->m_bNewMessage = 0;
        EXPECT_EQ(Call(browser, L"getNewMsg", c.args, c.read), Outcome::Delivered);
        EXPECT_EQ(Launcher()->m_bNewMessage, 1);
    }
}

TEST_F(PageBridgeTest, NamesThatAreNoTextLeaveTheTalkerAsItWas) {
    HWND browser = OpenChatPage();
    Call(browser, L"getGsName", {ScriptValue::String(L"Ann")});
    // Missing, numeric, object and null arguments are still delivered but keep Ann; after them, a
    // string of 1 << 20 = 1048576 characters is taken whole.
    for (std::vector<ScriptValue> args : {std::vector<ScriptValue>{},
                                          {ScriptValue::Number(42)},
                                          {ScriptValue::Object()},
                                          {ScriptValue::Null()}}) {
        EXPECT_EQ(Call(browser, L"getGsName", args), Outcome::Delivered);
        EXPECT_EQ(Launcher()->m_strGsName, CString(L"Ann"));
    }
    std::wstring megabyte(1 << 20, L'名');
    EXPECT_EQ(Call(browser, L"getGsName", {ScriptValue::String(megabyte)}), Outcome::Delivered);
    EXPECT_EQ(Launcher()->m_strGsName.GetLength(), 1 << 20);
}

TEST_F(PageBridgeTest, BridgeObjectAnswersByNameAndCountsItsReferences) {
    // The new object starts with the one reference this test holds.
    auto* call = new ClientCall();
    EXPECT_EQ(call->m_refCount, 1);
    DISPID id = 0;
    struct Case {
        const wchar_t* name;
        HRESULT hr;
        DISPID id;
    };
    for (const Case& c : {Case{L"getGsName", S_OK, 100}, Case{L"getNewMsg", S_OK, 101},
                          Case{L"getGsname", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
                          Case{L"GETNEWMSG", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}}) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        // id is overwritten by each lookup: 100 and 101 for the two names, and DISPID_UNKNOWN for
        // the case variants.
        EXPECT_EQ(call->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), c.hr) << c.name;
        EXPECT_EQ(id, c.id);
    }
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(call->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    // A successful QueryInterface adds a reference, making 2.
    EXPECT_EQ(call->m_refCount, 2);
    // other starts non-null, so the check sees the unsupported interface clear the out pointer.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(call->QueryInterface(IID_IDocHostUIHandler, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // Release returns the count left: 1 after the interface's reference, then 0 after the first
    // one; the object is not touched after that.
    EXPECT_EQ(dispatch->Release(), 1u);
    EXPECT_EQ(call->Release(), 0u);
}

}  // namespace
