// A stand-in for the chat window, which the launcher does not open yet: a modal dialog from
// the chat window's template whose browser is the application's chat browser, showing the page
// given on the command line. With "hidden" after the address the dialog is never shown, as the
// chat window first is; a small window stands for the launcher's on screen. It ends after
// kLifetimeMs or on SIGTERM.
#include <cstdio>
#include <string>
#include <utility>

#include "app/launcher_app.h"
#include "platform/gdi/gdiplus.h"
#include "res/resource.h"

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 20000;

class CChatProbeDialog : public CDialog {
public:
    CChatProbeDialog(CString url, bool hidden)
        : CDialog(IDD_CHAT), m_strUrl(std::move(url)), m_bHidden(hidden) {}

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_CHAT_EXPLORER, theApp.m_gsExplorer);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The first document installs the bridge's handler, as the chat window does.
        theApp.m_gsExplorer.Navigate(L"about:blank", nullptr, nullptr, nullptr, nullptr);
        theApp.m_gsExplorer.Navigate(m_strUrl, nullptr, nullptr, nullptr, nullptr);
        if (m_bHidden) {
            m_launcher.Create(L"launcher", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr);
        } else {
            ShowWindow(SW_SHOW);
        }
        SetTimer(kLifetimeTimer, kLifetimeMs, nullptr);
        return TRUE;
    }

    void OnTimer(UINT_PTR) { EndDialog(IDOK); }

    DECLARE_MESSAGE_MAP()

private:
    CString m_strUrl;
    bool m_bHidden;
    CStatic m_launcher;
};

BEGIN_MESSAGE_MAP(CChatProbeDialog, CDialog)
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
    CChatProbeDialog(std::wstring(url.begin(), url.end()), hidden).DoModal();
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    return 0;
}
