// A dialog holding a web browser control on the headless backend, driven as the launcher's
// wrappers drive theirs: through the control's automation object, with its DocumentComplete
// events recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fake_ui_handler.h"
#include "platform/backend/headless/scripted_web.h"
#include "platform/backend/headless/test_driver.h"
#include "platform/web/com_ptr.h"
#include "platform/web/mshtml.h"
#include "platform/window/window_api.h"
#include "tests/support/recording_external.h"

using platform::web::ComPtr;

// One DocumentComplete event as a wrapper sees it.
struct Completion {
    std::wstring address;
    ComPtr<IHTMLDocument2> document;
};

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest();
    ~BrowserTest() override;

    // Creates the test dialog; shown (and so presented) unless `show` is false.
    void OpenDialog(bool show = true);
    void ShowDialog();

    // The automation operations, as the wrappers call them.
    HRESULT Navigate(const std::wstring& address);
    HRESULT Refresh();
    ComPtr<IHTMLDocument2> Document();
    std::wstring LocationUrl();
    HRESULT Invoke(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result);

    // Installs `handler` on the document as the wrappers' InstallUIHandler does.
    static HRESULT Install(IHTMLDocument2* document, IDocHostUIHandler* handler);

    bool FinishLoads() { return web.FinishLoads(); }
    std::optional<platform::headless::ScriptedView> View() const { return web.View(browser); }

    // Hosts' objects live in the test, made before the driver so that they outlive the windows
    // that hold them.
    RecordingExternal& NewExternal();
    FakeUIHandler& NewHandler(DWORD flags, IDispatch* external, HRESULT externalResult);
    std::deque<RecordingExternal> externals;
    std::deque<FakeUIHandler> handlers;

    platform::headless::TestDriver driver;
    platform::headless::ScriptedWeb& web = platform::headless::ScriptedWeb::Instance();
    HWND dialog = nullptr;
    HWND browser = nullptr;
    std::vector<Completion> completions;
    // Runs inside each DocumentComplete event, after it is recorded.
    std::function<void(IHTMLDocument2* document)> onDocumentComplete;

private:
    static LRESULT RecordEvents(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static BrowserTest* current_;
    WNDPROC controlProc_ = nullptr;
};

// The text a document's body shows, or nothing when get_body fails.
std::optional<std::wstring> BodyText(IHTMLDocument2* document);
