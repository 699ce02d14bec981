// A document's UI handler: consulted when it is installed, kept for that document only.
#include "browser_fixture.h"
#include "fake_ui_handler.h"
#include "tests/support/recording_external.h"

namespace {

TEST_F(BrowserTest, InstallingAHandlerAppliesItsHostInformation) {
    struct Case {
        DWORD flags;
        bool scrollBars;
        bool border;
    };
    OpenDialog();
    for (const Case& c : {Case{DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO, false, false},
                          Case{DOCHOSTUIFLAG_SCROLL_NO, false, true},
                          Case{DOCHOSTUIFLAG_NO3DBORDER, true, false}, Case{0, true, true}}) {
        FakeUIHandler& handler = NewHandler(c.flags, nullptr, E_NOTIMPL);
        Navigate(L"http://page.test/");
        FinishLoads();
        EXPECT_EQ(View()->look, platform::PageLook{}) << "a new document has the defaults";
        ASSERT_EQ(Install(Document().Get(), &handler), S_OK);
        EXPECT_EQ(handler.HostInfoCalls(), 1);
        EXPECT_EQ(handler.ExternalCalls(), 1);
        EXPECT_EQ(View()->look.scrollBars, c.scrollBars) << c.flags;
        EXPECT_EQ(View()->look.border, c.border) << c.flags;
        EXPECT_EQ(handler.OutstandingReferences(), 1) << "kept for the document";
        Navigate(L"http://next.test/");
        FinishLoads();
        EXPECT_EQ(handler.OutstandingReferences(), 0) << "let go with the document";
    }
}

TEST_F(BrowserTest, TheExternalObjectDecidesWhetherPageScriptHasABridge) {
    struct Case {
        const char* what;
        HRESULT result;
        bool giveObject;
        bool bridge;
    };
    RecordingExternal& external = NewExternal();
    OpenDialog();
    for (const Case& c : {Case{"refused", E_NOTIMPL, false, false}, Case{"given", S_OK, true, true},
                          Case{"succeeded without an object", S_OK, false, false}}) {
        FakeUIHandler& handler = NewHandler(0, c.giveObject ? &external : nullptr, c.result);
        Navigate(L"http://chat.test/");
        FinishLoads();
        EXPECT_FALSE(web.HasExternal(browser)) << c.what;
        Install(Document().Get(), &handler);
        EXPECT_EQ(web.HasExternal(browser), c.bridge) << c.what;
        EXPECT_EQ(external.OutstandingReferences(), c.bridge ? 1 : 0) << c.what;
    }
    Navigate(L"http://other.test/");
    FinishLoads();
    EXPECT_FALSE(web.HasExternal(browser));
    EXPECT_EQ(external.OutstandingReferences(), 0);
}

TEST_F(BrowserTest, HandlerInstalledFromTheEventAsTheWrappersDo) {
    RecordingExternal& external = NewExternal();
    FakeUIHandler& handler =
        NewHandler(DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO, &external, S_OK);
    onDocumentComplete = [&handler](IHTMLDocument2* document) {
        EXPECT_EQ(Install(document, &handler), S_OK);
    };
    OpenDialog();
    Navigate(L"about:blank");
    Navigate(L"http://chat.test/");
    FinishLoads();
    EXPECT_EQ(handler.HostInfoCalls(), 2) << "every completed document asks anew";
    EXPECT_EQ(handler.ExternalCalls(), 2);
    EXPECT_TRUE(web.HasExternal(browser));
    EXPECT_EQ(external.OutstandingReferences(), 1) << "the first document's object was let go";
    EXPECT_EQ(handler.OutstandingReferences(), 1);
}

TEST_F(BrowserTest, ReplacingOrRemovingTheHandlerLetsThePreviousGo) {
    RecordingExternal& external = NewExternal();
    FakeUIHandler& first = NewHandler(DOCHOSTUIFLAG_SCROLL_NO, &external, S_OK);
    FakeUIHandler& second = NewHandler(0, nullptr, E_NOTIMPL);
    OpenDialog();
    Navigate(L"http://chat.test/");
    FinishLoads();
    ComPtr<IHTMLDocument2> document = Document();
    Install(document.Get(), &first);
    ASSERT_TRUE(web.HasExternal(browser));
    Install(document.Get(), &second);
    EXPECT_EQ(first.OutstandingReferences(), 0);
    EXPECT_EQ(second.OutstandingReferences(), 1);
    EXPECT_FALSE(web.HasExternal(browser));
    EXPECT_EQ(external.OutstandingReferences(), 0);
    EXPECT_TRUE(View()->look.scrollBars);

    Install(document.Get(), &first);
    Install(document.Get(), nullptr);
    EXPECT_EQ(first.OutstandingReferences(), 0);
    EXPECT_EQ(second.OutstandingReferences(), 0);
    EXPECT_FALSE(web.HasExternal(browser));
    EXPECT_EQ(View()->look, platform::PageLook{});
}

TEST_F(BrowserTest, AnEarlierDocumentCannotInstallOnTheCurrentOne) {
    RecordingExternal& external = NewExternal();
    FakeUIHandler& handler = NewHandler(DOCHOSTUIFLAG_SCROLL_NO, &external, S_OK);
    OpenDialog();
    Navigate(L"http://first.test/");
    FinishLoads();
    ComPtr<IHTMLDocument2> earlier = Document();
    Navigate(L"http://second.test/");
    FinishLoads();
    EXPECT_EQ(Install(earlier.Get(), &handler), S_OK);
    EXPECT_EQ(handler.HostInfoCalls(), 0);
    EXPECT_EQ(handler.OutstandingReferences(), 0);
    EXPECT_FALSE(web.HasExternal(browser));
    EXPECT_TRUE(View()->look.scrollBars);
}

TEST_F(BrowserTest, DestroyingTheControlReleasesHandlerAndExternal) {
    RecordingExternal& external = NewExternal();
    FakeUIHandler& handler = NewHandler(0, &external, S_OK);
    OpenDialog();
    Navigate(L"http://chat.test/");
    FinishLoads();
    ComPtr<IHTMLDocument2> document = Document();
    Install(document.Get(), &handler);
    ASSERT_EQ(external.OutstandingReferences(), 1);
    DestroyWindow(dialog);
    EXPECT_EQ(external.OutstandingReferences(), 0);
    EXPECT_EQ(handler.OutstandingReferences(), 0);
    EXPECT_EQ(Install(document.Get(), &handler), S_OK) << "a document outliving its control";
    EXPECT_EQ(handler.OutstandingReferences(), 0);
}

}  // namespace
