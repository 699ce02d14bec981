// Page script's calls of window.external, as they reach the host's object through
// GetIDsOfNames and Invoke.
#include <functional>
#include <optional>
#include <string>

#include "browser_fixture.h"
#include "fake_ui_handler.h"
#include "recording_external.h"

using platform::ExternalCallResult;
using platform::ScriptValue;
using Outcome = ExternalCallResult::Outcome;

namespace {

class PageBridgeTest : public BrowserTest {
protected:
    PageBridgeTest()
        : external(NewExternal()),
          handler(NewHandler(DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO, &external, S_OK)) {
    }

    void SetUp() override {
        OpenDialog();
        OpenChatPage();
    }

    // A chat page whose host gives it the bridge.
    void OpenChatPage() {
        Navigate(L"http://chat.test/");
        FinishLoads();
        ASSERT_EQ(Install(Document().Get(), &handler), S_OK);
        ASSERT_TRUE(web.HasExternal(browser));
    }

    ExternalCallResult Call(const std::wstring& name, std::vector<ScriptValue> args = {}) {
        return web.CallExternal(browser, name, std::move(args));
    }

    RecordingExternal& external;
    FakeUIHandler& handler;
};

TEST_F(PageBridgeTest, ACallIsOneInvokeOfTheNamesId) {
    ExternalCallResult result = Call(L"getGsName", {ScriptValue::String(L"Ann")});
    EXPECT_TRUE(result.Delivered());
    EXPECT_EQ(external.AskedNames(), std::vector<std::wstring>{L"getGsName"});
    ASSERT_EQ(external.Calls().size(), 1u);
    const ReceivedCall& call = external.Calls()[0];
    EXPECT_EQ(call.id, 100);
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(call.args[0].vt, VT_BSTR);
    EXPECT_EQ(call.args[0].text, L"Ann");
}

TEST_F(PageBridgeTest, NamesAreCaseSensitiveAndUnknownNamesAreScriptErrors) {
    for (const wchar_t* name : {L"getGsname", L"GETGSNAME", L"", L"getGsName "}) {
        ExternalCallResult result = Call(name, {ScriptValue::String(L"Ann")});
        EXPECT_EQ(result.outcome, Outcome::UnknownName) << name;
        EXPECT_NE(result.scriptError.find(name), std::wstring::npos) << name;
    }
    EXPECT_TRUE(external.Calls().empty());
    EXPECT_EQ(external.AskedNames().size(), 4u);
}

// Page script learns whether a name exists before anything is called, so that a wrong name
// throws where the page wrote it.
TEST_F(PageBridgeTest, NamingIsCheckedWithoutInvokingAndEndsWithTheDocument) {
    EXPECT_EQ(web.ExternalNameError(browser, L"getGsName"), std::nullopt);
    EXPECT_EQ(web.ExternalNameError(browser, L"getNewMsg"), std::nullopt);
    for (const wchar_t* name : {L"getGsname", L"", L"toString", L"then"}) {
        const std::optional<std::wstring> error = web.ExternalNameError(browser, name);
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_NE(error->find(std::wstring(L"'") + name + L"'"), std::wstring::npos) << *error;
    }
    EXPECT_EQ(external.AskedNames().size(), 6u);
    EXPECT_TRUE(external.Calls().empty()) << "a look-up must not call";

    Navigate(L"http://next.test/");
    FinishLoads();
    EXPECT_TRUE(web.ExternalNameError(browser, L"getGsName").has_value())
        << "the next document has no bridge";
}

TEST_F(PageBridgeTest, ArgumentsArriveInDispatchOrder) {
    Call(L"getGsName", {ScriptValue::String(L"A"), ScriptValue::String(L"B")});
    Call(L"getNewMsg",
         {ScriptValue::Number(1), ScriptValue::String(L"x"), ScriptValue::Boolean(true)});
    ASSERT_EQ(external.Calls().size(), 2u);
    const ReceivedCall& two = external.Calls()[0];
    ASSERT_EQ(two.args.size(), 2u);
    EXPECT_EQ(two.args[0].text, L"B") << "rgvarg[0] is the last argument";
    EXPECT_EQ(two.args[1].text, L"A");
    const ReceivedCall& extra = external.Calls()[1];
    EXPECT_EQ(extra.id, 101);
    ASSERT_EQ(extra.args.size(), 3u);
    EXPECT_EQ(extra.args[0].vt, VT_BOOL);
    EXPECT_EQ(extra.args[1].text, L"x");
    EXPECT_EQ(extra.args[2].vt, VT_I4);
}

TEST_F(PageBridgeTest, APropertyReadIsOneInvokeWithPropertyGet) {
    EXPECT_TRUE(web.CallExternal(browser, L"getNewMsg", {}, true).Delivered());
    ASSERT_EQ(external.Calls().size(), 1u);
    EXPECT_EQ(external.Calls()[0].id, 101);
    EXPECT_EQ(external.Calls()[0].flags, DISPATCH_PROPERTYGET);
    EXPECT_TRUE(external.Calls()[0].args.empty());
}

TEST_F(PageBridgeTest, ValuesOtherThanStringsAsTheyAreConverted) {
    struct Case {
        const char* what;
        ScriptValue value;
        VARTYPE vt;
        LONG i4;
        double r8;
    };
    const Case cases[] = {
        {"whole number", ScriptValue::Number(42), VT_I4, 42, 0},
        {"negative whole number", ScriptValue::Number(-7), VT_I4, -7, 0},
        {"largest long", ScriptValue::Number(2147483647.0), VT_I4, 2147483647, 0},
        {"past the largest long", ScriptValue::Number(2147483648.0), VT_R8, 0, 2147483648.0},
        {"fraction", ScriptValue::Number(2.5), VT_R8, 0, 2.5},
        {"true", ScriptValue::Boolean(true), VT_BOOL, 0, 0},
        {"null", ScriptValue::Null(), VT_NULL, 0, 0},
        {"undefined", ScriptValue::Undefined(), VT_EMPTY, 0, 0},
        {"object", ScriptValue::Object(), VT_EMPTY, 0, 0},
        {"empty string", ScriptValue::String(L""), VT_BSTR, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Call(L"getGsName", {c.value}).Delivered()) << c.what;
        const ReceivedArgument& arg = external.Calls().back().args.at(0);
        EXPECT_EQ(arg.vt, c.vt) << c.what;
        EXPECT_EQ(arg.i4, c.i4) << c.what;
        EXPECT_EQ(arg.r8, c.r8) << c.what;
        if (c.vt == VT_BOOL) {
            EXPECT_EQ(arg.boolean, VARIANT_TRUE);
        }
    }
    ASSERT_TRUE(Call(L"getGsName").Delivered());
    EXPECT_TRUE(external.Calls().back().args.empty()) << "no argument at all";
}

TEST_F(PageBridgeTest, AMegabyteOfTextArrivesWhole) {
    std::wstring text(1 << 20, L'x');
    text[0] = L'A';
    text[12345] = L'\0';
    text.back() = L'\x4E2D';
    ASSERT_TRUE(Call(L"getGsName", {ScriptValue::String(text)}).Delivered());
    EXPECT_EQ(external.Calls()[0].args[0].text, text);
}

TEST_F(PageBridgeTest, CallsAreDeliveredInOrder) {
    for (int i = 0; i < 5; ++i) {
        Call(i % 2 == 0 ? L"getGsName" : L"getNewMsg", {ScriptValue::Number(i)});
    }
    ASSERT_EQ(external.Calls().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(external.Calls()[i].id, i % 2 == 0 ? 100 : 101);
        EXPECT_EQ(external.Calls()[i].args[0].i4, i);
    }
}

TEST_F(PageBridgeTest, AFailingInvokeIsAScriptError) {
    external.FailInvokeWith(E_FAIL);
    ExternalCallResult result = Call(L"getNewMsg");
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_FALSE(result.scriptError.empty());
    EXPECT_EQ(external.Calls().size(), 1u);
}

TEST_F(PageBridgeTest, TheBridgeGoesWithTheDocument) {
    EXPECT_EQ(external.OutstandingReferences(), 1);
    Navigate(L"http://next.test/");
    EXPECT_TRUE(Call(L"getNewMsg").Delivered()) << "still the chat page until the next commits";
    FinishLoads();
    EXPECT_FALSE(web.HasExternal(browser));
    EXPECT_EQ(Call(L"getNewMsg").outcome, Outcome::NoBridge);
    EXPECT_EQ(external.Calls().size(), 1u);
    EXPECT_EQ(external.OutstandingReferences(), 0);
    EXPECT_EQ(handler.OutstandingReferences(), 0);
}

TEST_F(PageBridgeTest, TheHostMayEndThePageFromInsideACall) {
    struct Case {
        const char* what;
        std::function<void()> duringCall;
    };
    const Case cases[] = {
        {"navigates away",
         [this] {
             Navigate(L"http://next.test/");
             FinishLoads();
         }},
        // Last: nothing is left afterwards.
        {"destroys the control", [this] { DestroyWindow(dialog); }},
    };
    for (const Case& c : cases) {
        if (!web.HasExternal(browser)) {
            OpenChatPage();
        }
        external.OnInvoke(c.duringCall);
        EXPECT_TRUE(Call(L"getNewMsg").Delivered()) << c.what;
        EXPECT_FALSE(web.HasExternal(browser)) << c.what;
        EXPECT_EQ(external.OutstandingReferences(), 0) << c.what;
        EXPECT_EQ(handler.OutstandingReferences(), 0) << c.what;
        external.OnInvoke(nullptr);
    }
}

}  // namespace
