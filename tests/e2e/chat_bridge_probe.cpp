// The chat window on its own, owned by a plain window standing for the game window: created
// hidden, then shown, as the call button shows it, with its browser showing the page given on
// the command line. With "hidden" after the address it is never shown, as the chat window first
// is. It ends after kLifetimeMs or on SIGTERM.
#include <cstdio>
#include <string>
#include <utility>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "platform/gdi/gdiplus.h"
#include "res/resource.h"

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 20000;

class COwnerProbeDialog : public CDialog {
public:
    COwnerProbeDialog(CString url, bool hidden)
        : CDialog(IDD_BACKGROUND), m_strUrl(std::move(url)), m_bHidden(hidden) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(L"chat probe owner");
        MoveWindow(20, 20, 600, 400);
        m_chat = new CGsDialog(this);
        theApp.m_pGsDialog = m_chat;
        m_chat->ShowChatWindow();
        m_chat->SetWindowText(L"chat probe");
        // The first document installs the bridge's handler, as in the launcher.
        theApp.m_gsExplorer.Navigate(L"about:blank", nullptr, nullptr, nullptr, nullptr);
        theApp.m_gsExplorer.Navigate(m_strUrl, nullptr, nullptr, nullptr, nullptr);
        if (!m_bHidden) {
            m_chat->ShowChatWindow();
        }
        SetTimer(kLifetimeTimer, kLifetimeMs, nullptr);
        return TRUE;
    }

    void OnTimer(UINT_PTR) { EndDialog(IDOK); }

    DECLARE_MESSAGE_MAP()

private:
    CString m_strUrl;
    bool m_bHidden;
    CGsDialog* m_chat = nullptr;
};

BEGIN_MESSAGE_MAP(COwnerProbeDialog, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
    const bool hidden = argc == 3 && std::string(argv[2]) == "hidden";
    if (argc != 2 && !hidden) {
        std::fprintf(stderr, "usage: %s URL [hidden]\n", argv[0]);
        return 2;
    }
    AfxEnableControlContainer();
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&g_gdiplusToken, &gdiplusInput, nullptr);
    const std::string url = argv[1];
    for (const unsigned char c : url) {
        if (c < 0x21 || c > 0x7E) {
            std::fprintf(stderr, "%s: the address must be printable ASCII\n", argv[0]);
            return 2;
        }
    }
    COwnerProbeDialog(std::wstring(url.begin(), url.end()), hidden).DoModal();
    delete theApp.m_pGsDialog;
    theApp.m_pGsDialog = nullptr;
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    return 0;
}
