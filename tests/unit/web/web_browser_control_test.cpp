// Loads, documents and the automation object of the web browser control.
#include <algorithm>
#include <string>

#include "browser_fixture.h"
#include "platform/web/web_browser_api.h"
#include "platform/window/window_api.h"
#include "test_dialogs.h"

using namespace platform::web;

namespace {

TEST_F(BrowserTest, TemplateCreatesTheControlWithItsAutomation) {
    OpenDialog();
    wchar_t className[64];
    GetClassNameW(browser, className, 64);
    EXPECT_EQ(std::wstring(className), kWebBrowserClass);
    EXPECT_NE(ControlAutomation(browser), nullptr);
    EXPECT_EQ(ControlAutomation(dialog), nullptr);
    EXPECT_EQ(SendMessageW(browser, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTALLKEYS));

    IDispatch* automation = ControlAutomation(browser);
    struct Name {
        const wchar_t* name;
        DISPID id;
    };
    for (const Name& n :
         {Name{L"Navigate", kDispidNavigate}, Name{L"refresh", kDispidRefresh},
          Name{L"Document", kDispidDocument}, Name{L"LocationURL", kDispidLocationUrl}}) {
        std::wstring name = n.name;
        LPOLESTR names[] = {name.data()};
        DISPID id = 0;
        EXPECT_EQ(automation->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << n.name;
        EXPECT_EQ(id, n.id) << n.name;
    }
    std::wstring unknown = L"GoBack";
    LPOLESTR names[] = {unknown.data()};
    DISPID id = 0;
    EXPECT_EQ(automation->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(BrowserTest, NothingOfTheEngineRunsBeforeTheFirstPicture) {
    OpenDialog(false);
    EXPECT_EQ(Navigate(L"about:blank"), S_OK);
    EXPECT_EQ(Navigate(L"http://login.test/"), S_OK);
    driver.RunUntilIdle();
    EXPECT_FALSE(web.HasEngine(browser));
    EXPECT_TRUE(web.Navigations(browser).empty());
    EXPECT_FALSE(FinishLoads());
    EXPECT_TRUE(completions.empty());

    ShowDialog();
    EXPECT_TRUE(web.HasEngine(browser));
    EXPECT_EQ(web.Navigations(browser),
              (std::vector<std::wstring>{L"about:blank", L"http://login.test/"}));
    web.SetPage(L"http://login.test/", L"Log in");
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].address, L"about:blank");
    EXPECT_EQ(completions[1].address, L"http://login.test/");
    EXPECT_EQ(BodyText(completions[1].document.Get()), L"Log in");
}

TEST_F(BrowserTest, NoDocumentBeforeTheFirstLoad) {
    OpenDialog();
    EXPECT_FALSE(Document());
    EXPECT_EQ(LocationUrl(), L"");
    Navigate(L"http://a.test/");
    EXPECT_FALSE(Document()) << "a load in progress has no document yet";
    FinishLoads();
    EXPECT_TRUE(Document());
    EXPECT_EQ(LocationUrl(), L"http://a.test/");
}

TEST_F(BrowserTest, DocumentCompleteCarriesTheSnapshotOfTheLoad) {
    struct Case {
        const wchar_t* navigated;
        const wchar_t* address;
        std::optional<std::wstring> body;
    };
    web.SetPage(L"http://site.test/login", L"Lower-case login");
    web.SetPage(L"http://site.test/Login", L"Capitalised login");
    web.SetPage(L"http://site.test/moved", L"", L"http://site.test/landing");
    web.SetPage(L"http://site.test/landing", L"Landed\nhere");
    web.SetPage(L"http://site.test/image.png", L"", std::nullopt, true);
    const Case cases[] = {
        {L"http://site.test/login", L"http://site.test/login", L"Lower-case login"},
        // Letter case and fragments make other addresses.
        {L"http://site.test/Login", L"http://site.test/Login", L"Capitalised login"},
        {L"http://site.test/login#top", L"http://site.test/login#top", L""},
        // A redirect reports where it ended.
        {L"http://site.test/moved", L"http://site.test/landing", L"Landed\nhere"},
        // Nobody scripted this address: an empty page.
        {L"http://nowhere.test/", L"http://nowhere.test/", L""},
        // A document without a body.
        {L"http://site.test/image.png", L"http://site.test/image.png", std::nullopt},
    };
    OpenDialog();
    for (const Case& c : cases) {
        completions.clear();
        ASSERT_EQ(Navigate(c.navigated), S_OK);
        EXPECT_TRUE(FinishLoads());
        ASSERT_EQ(completions.size(), 1u) << c.navigated;
        EXPECT_EQ(completions[0].address, c.address);
        ASSERT_TRUE(completions[0].document);
        EXPECT_EQ(BodyText(completions[0].document.Get()), c.body) << c.navigated;
        EXPECT_EQ(LocationUrl(), c.address);
        EXPECT_EQ(Document().Get(), completions[0].document.Get());
    }
    EXPECT_FALSE(FinishLoads()) << "nothing left to finish";
}

// A page's text stays in the document only as far as a host may read it: a larger page leaves
// its first characters, cut at the limit.
TEST_F(BrowserTest, TheSnapshotKeepsAPagesTextUpToItsLimit) {
    OpenDialog();
    for (const std::size_t length :
         {std::size_t{1}, platform::kSnapshotTextLimit - 1, platform::kSnapshotTextLimit,
          platform::kSnapshotTextLimit + 1, 2 * platform::kSnapshotTextLimit}) {
        std::wstring text(length, L' ');
        for (std::size_t i = 0; i < length; ++i) {
            text[i] = static_cast<wchar_t>(L'a' + i % 26);
        }
        const std::wstring address = L"http://site.test/" + std::to_wstring(length);
        web.SetPage(address, text);
        completions.clear();
        ASSERT_EQ(Navigate(address), S_OK);
        EXPECT_TRUE(FinishLoads());
        ASSERT_EQ(completions.size(), 1u);
        const std::optional<std::wstring> kept = BodyText(completions[0].document.Get());
        ASSERT_TRUE(kept.has_value()) << length;
        EXPECT_EQ(kept->size(), std::min(length, platform::kSnapshotTextLimit)) << length;
        EXPECT_TRUE(text.compare(0, kept->size(), *kept) == 0) << length;
    }
}

TEST_F(BrowserTest, DocumentAnswersOnlyItsOwnInterfaces) {
    OpenDialog();
    Navigate(L"http://a.test/");
    FinishLoads();
    ComPtr<IHTMLDocument2> document = Document();
    ASSERT_TRUE(document);
    struct Case {
        const IID* iid;
        bool answered;
    };
    for (const Case& c : {Case{&IID_IUnknown, true}, Case{&IID_IDispatch, true},
                          Case{&IID_IHTMLDocument2, true}, Case{&IID_ICustomDoc, true},
                          Case{&IID_IHTMLElement, false}, Case{&IID_IOleClientSite, false}}) {
        void* object = reinterpret_cast<void*>(1);
        const HRESULT hr = document->QueryInterface(*c.iid, &object);
        EXPECT_EQ(hr, c.answered ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(object != nullptr, c.answered);
        if (c.answered) {
            static_cast<IUnknown*>(object)->Release();
        }
    }
}

TEST_F(BrowserTest, NavigateTakesTheAddressInEveryFormTheWrappersUse) {
    OpenDialog();
    BSTR address = SysAllocString(L"http://forms.test/");
    VARIANT inner;
    VariantInit(&inner);
    inner.vt = VT_BSTR;
    inner.bstrVal = address;
    auto bstr = [&] {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = address;
        return v;
    };
    auto byReference = [](VARIANT* target) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_VARIANT | VT_BYREF;
        v.pvarVal = target;
        return v;
    };
    VARIANT empty;
    VariantInit(&empty);
    const std::vector<std::vector<VARIANT>> accepted = {
        {bstr()},
        {empty, empty, empty, empty, bstr()},
        {byReference(nullptr), byReference(nullptr), byReference(nullptr), byReference(nullptr),
         bstr()},
        {byReference(&inner)},
    };
    for (const auto& args : accepted) {
        EXPECT_EQ(Invoke(kDispidNavigate, DISPATCH_METHOD, args, nullptr), S_OK);
    }
    EXPECT_EQ(web.Navigations(browser).size(), accepted.size());

    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 7;
    EXPECT_EQ(Invoke(kDispidNavigate, DISPATCH_METHOD, {}, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Invoke(kDispidNavigate, DISPATCH_METHOD, {number}, nullptr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Invoke(kDispidNavigate, DISPATCH_METHOD, {byReference(nullptr)}, nullptr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Invoke(kDispidNavigate, DISPATCH_PROPERTYGET, {bstr()}, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Invoke(4242, DISPATCH_METHOD, {}, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(web.Navigations(browser).size(), accepted.size());
    SysFreeString(address);
}

TEST_F(BrowserTest, RefreshLoadsTheCurrentAddressAgain) {
    OpenDialog();
    EXPECT_EQ(Refresh(), S_OK);
    EXPECT_TRUE(web.Navigations(browser).empty()) << "nothing to refresh yet";
    web.SetPage(L"http://game.test/", L"first");
    Navigate(L"http://game.test/");
    FinishLoads();
    web.SetPage(L"http://game.test/", L"second");
    EXPECT_EQ(Refresh(), S_OK);
    EXPECT_TRUE(FinishLoads());
    EXPECT_EQ(web.Navigations(browser),
              (std::vector<std::wstring>{L"http://game.test/", L"http://game.test/"}));
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(BodyText(completions[1].document.Get()), L"second");
}

TEST_F(BrowserTest, AHangingLoadNeverCompletesUntilALaterLoadReplacesIt) {
    web.SetHanging(L"http://slow.test/");
    OpenDialog();
    Navigate(L"http://slow.test/");
    EXPECT_FALSE(FinishLoads());
    EXPECT_FALSE(FinishLoads());
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(Document());

    Navigate(L"http://fast.test/");
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].address, L"http://fast.test/");
    EXPECT_FALSE(FinishLoads()) << "the hanging load was given up";
}

TEST_F(BrowserTest, LoadsStartedByTheEventWaitForTheNextRound) {
    OpenDialog();
    onDocumentComplete = [this](IHTMLDocument2*) {
        if (completions.size() == 1) {
            Navigate(L"http://second.test/");
        }
    };
    Navigate(L"http://first.test/");
    EXPECT_TRUE(FinishLoads());
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[1].address, L"http://second.test/");
}

TEST_F(BrowserTest, DestroyingTheControlInItsEventEndsItsEngine) {
    OpenDialog();
    onDocumentComplete = [this](IHTMLDocument2*) { DestroyWindow(dialog); };
    Navigate(L"http://a.test/");
    Navigate(L"http://b.test/");
    EXPECT_TRUE(FinishLoads());
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(IsWindow(browser));
    EXPECT_FALSE(web.HasEngine(browser));
    // A document outliving its control still answers.
    EXPECT_EQ(BodyText(completions[0].document.Get()), L"");
}

TEST_F(BrowserTest, AProgramWithAHangingLoadStillCloses) {
    web.SetHanging(L"http://never.test/");
    driver.RunProgram([this] {
        OpenDialog(false);
        ShowWindow(dialog, SW_SHOW);
        Navigate(L"http://never.test/");
        MSG msg;
        while (IsWindow(dialog) && GetMessageW(&msg, nullptr, 0, 0)) {
            DispatchMessageW(&msg);
        }
    });
    EXPECT_FALSE(driver.ProgramFinished());
    EXPECT_TRUE(web.HasEngine(browser));
    EXPECT_EQ(web.Navigations(browser), std::vector<std::wstring>{L"http://never.test/"});
    EXPECT_FALSE(FinishLoads());
    EXPECT_TRUE(completions.empty());
    driver.OnProgramThread([this] {
        DestroyWindow(dialog);
        PostQuitMessage(0);
    });
    EXPECT_TRUE(driver.ProgramFinished());
    EXPECT_FALSE(web.HasEngine(browser));
}

}  // namespace

namespace {

class FailedLoadTest : public BrowserTest {
protected:
    bool LoadFailed() {
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(Invoke(kDispidLoadFailed, DISPATCH_PROPERTYGET, {}, &result), S_OK);
        EXPECT_EQ(result.vt, VT_BOOL);
        return result.boolVal != VARIANT_FALSE;
    }
};

HWND ShowAnotherWindow(platform::headless::TestDriver& driver) {
    HWND shown = CreateWindowExW(0, L"Static", L"skin", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                 nullptr, nullptr, nullptr, nullptr);
    driver.RunUntilIdle();
    return shown;
}

}  // namespace

// The chat window's browser carries the platform request while its window is still hidden.
TEST_F(BrowserTest, AWindowNeverShownLoadsOnceTheProgramHasAPictureOnScreen) {
    OpenDialog(false);
    ASSERT_EQ(Navigate(L"http://platform.test/request"), S_OK);
    driver.RunUntilIdle();
    EXPECT_FALSE(web.HasEngine(browser)) << "nothing of the engine before the first picture";

    ASSERT_NE(ShowAnotherWindow(driver), nullptr);
    EXPECT_TRUE(web.HasEngine(browser));
    EXPECT_EQ(web.Navigations(browser),
              (std::vector<std::wstring>{L"http://platform.test/request"}));
    web.SetPage(L"http://platform.test/request", L"{\"ret\":0}");
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(BodyText(completions[0].document.Get()), L"{\"ret\":0}");
    EXPECT_FALSE(IsWindowVisible(dialog));
    ASSERT_TRUE(View());
    EXPECT_FALSE(View()->visible);
}

TEST_F(BrowserTest, AControlMadeHiddenAfterTheFirstPictureLoadsAtOnce) {
    ASSERT_NE(ShowAnotherWindow(driver), nullptr);
    OpenDialog(false);
    ASSERT_EQ(Navigate(L"http://platform.test/request"), S_OK);
    EXPECT_TRUE(web.HasEngine(browser));
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].address, L"http://platform.test/request");
}

// A failed load completes (the host hears of it) as the engine's notice, at the failing
// address; it offers no body to read and says it failed, until a load succeeds.
TEST_F(FailedLoadTest, AFailedLoadCompletesFlaggedAndWithoutBodyUntilALoadSucceeds) {
    const wchar_t* game = L"http://down.test/game.php?gkey=kedo";
    web.SetFailing(game);
    OpenDialog();
    EXPECT_FALSE(LoadFailed()) << "no document, nothing failed";
    ASSERT_EQ(Navigate(game), S_OK);
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].address, game);
    EXPECT_EQ(BodyText(completions[0].document.Get()), std::nullopt);
    EXPECT_EQ(LocationUrl(), game);
    EXPECT_TRUE(LoadFailed());

    web.SetPage(game, L"the game");
    ASSERT_EQ(Refresh(), S_OK);
    EXPECT_TRUE(FinishLoads());
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(BodyText(completions[1].document.Get()), L"the game");
    EXPECT_FALSE(LoadFailed());
}
