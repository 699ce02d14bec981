#include "launcher/fore_dialog.h"

#include "app/launcher_app.h"
#include "launcher/desktop_shortcut.h"
#include "launcher/launcher_settings.h"
#include "platform/shell/shell_api.h"
#include "res/resource.h"

namespace {

constexpr POINT kClosePlace{930, 72};
constexpr POINT kMinimisePlace{888, 72};
constexpr RECT kHiddenBrowser{194, 118, 194, 118};
constexpr LONG kMinTrackWidth = 1024;
constexpr LONG kMinTrackHeight = 647;

}  // namespace

BEGIN_MESSAGE_MAP(CForeDialog, CForeDialogBase)
ON_WM_TIMER()
ON_WM_GETMINMAXINFO()
ON_BN_CLICKED(IDC_LOGIN_CLOSE, OnClose)
ON_BN_CLICKED(IDC_GAME_EXIT, OnClose)
ON_BN_CLICKED(IDC_LOGIN_MINIMISE, OnMinimise)
ON_BN_CLICKED(IDC_GAME_MINIMISE, OnMinimise)
ON_BN_CLICKED(IDC_PORTAL_HOME, OnPortalHome)
ON_BN_CLICKED(IDC_PORTAL_PAY, OnPortalPay)
ON_BN_CLICKED(IDC_PORTAL_CS, OnPortalCs)
ON_BN_CLICKED(IDC_PORTAL_BBS, OnPortalBbs)
ON_BN_CLICKED(IDC_GAME_MAXRESTORE, OnMaxRestore)
ON_BN_CLICKED(IDC_GAME_REFRESH, OnRefresh)
ON_BN_CLICKED(IDC_CALL, OnCall)
END_MESSAGE_MAP()

CForeDialog::CForeDialog(CWnd* parent) : CForeDialogBase(parent) {}

// The chat window comes with the game layout; until it exists there is none to make.
CGsDialog* CForeDialog::CreateGsDialog() {
    return nullptr;
}

void CForeDialog::DoDataExchange(CDataExchange* dx) {
    CForeDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_EXPLORER, m_explorer);
    DDX_Control(dx, IDC_LOGIN_CLOSE, m_btnClose);
    DDX_Control(dx, IDC_LOGIN_MINIMISE, m_btnMinimise);
    DDX_Control(dx, IDC_PORTAL_HOME, m_btnHome);
    DDX_Control(dx, IDC_PORTAL_PAY, m_btnPay);
    DDX_Control(dx, IDC_PORTAL_CS, m_btnCs);
    DDX_Control(dx, IDC_PORTAL_BBS, m_btnBbs);
}

BOOL CForeDialog::OnInitDialog() {
    CForeDialogBase::OnInitDialog();

    wchar_t desktop[MAX_PATH];
    if (GetDesktopPath(desktop)) {
        CreateDesktopShortcut(desktop);
    }

    m_strLoginUrl = LauncherSettings::loginPageUrl;
    m_explorer.Navigate(L"about:blank", nullptr, nullptr, nullptr, nullptr);
    m_explorer.Navigate(m_strLoginUrl, nullptr, nullptr, nullptr, nullptr);
    // Kept at size 0 until the login page has loaded, so the blank page is never seen.
    m_explorer.MoveWindow(&kHiddenBrowser, TRUE);

    m_btnClose.LoadSkin(IDB_LOGIN_CLOSE, IDB_LOGIN_CLOSE_DOWN, IDB_LOGIN_CLOSE_DOWN, IDB_LOGIN_MASK,
                        0);
    m_btnMinimise.LoadSkin(IDB_LOGIN_MIN, IDB_LOGIN_MIN_DOWN, IDB_LOGIN_MIN_DOWN, IDB_LOGIN_MASK,
                           0);
    m_btnClose.SetWindowPos(nullptr, kClosePlace.x, kClosePlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btnMinimise.SetWindowPos(nullptr, kMinimisePlace.x, kMinimisePlace.y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER);
    m_btnClose.SetTooltip(L"退出游戏");
    m_btnMinimise.SetTooltip(L"最小化窗口");

    m_btnHome.ShowWindow(SW_HIDE);
    m_btnPay.ShowWindow(SW_HIDE);
    m_btnCs.ShowWindow(SW_HIDE);
    m_btnBbs.ShowWindow(SW_HIDE);

    m_bBlinkOn = 0;
    m_bNewMessage = 0;
    m_nBlinkTicks = 0;
    m_bTimerStarted = 0;
    m_nServerInfoState = 0;
    m_bInitialised = 1;
    return TRUE;
}

BOOL CForeDialog::PreTranslateMessage(MSG* msg) {
    if (!m_bInitialised) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // In the game the page gets Enter untouched.
        return m_bGameLayout ? FALSE : CForeDialogBase::PreTranslateMessage(msg);
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        return TRUE;
    }
    if (m_bGameLayout && msg->message == WM_NCLBUTTONDBLCLK) {
        ToggleMaximise(0);
        return TRUE;
    }
    return CForeDialogBase::PreTranslateMessage(msg);
}

void CForeDialog::OnClose() {
    OnCancel();
}

void CForeDialog::OnMinimise() {
    CWnd* parent = GetParent();
    if (!parent) {
        return;
    }
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    parent->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
}

void CForeDialog::OpenPortal(LPCWSTR address) {
    ShellExecuteW(m_hWnd, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

void CForeDialog::OnPortalHome() {
    OpenPortal(LauncherSettings::portalHomeUrl);
}
void CForeDialog::OnPortalPay() {
    OpenPortal(LauncherSettings::portalPayUrl);
}
void CForeDialog::OnPortalCs() {
    OpenPortal(LauncherSettings::portalCsUrl);
}
void CForeDialog::OnPortalBbs() {
    OpenPortal(LauncherSettings::portalBbsUrl);
}

void CForeDialog::OnMaxRestore() {
    if (m_bGameLayout) {
        ToggleMaximise(0);
    }
}

void CForeDialog::OnRefresh() {
    if (m_bGameLayout) {
        m_explorer.Refresh();
    }
}

void CForeDialog::OnCall() {
    if (m_bGameLayout) {
        SetNewMessage(0);
    }
}

void CForeDialog::OnTimer(UINT_PTR) {
    if (m_bTimerStarted == 0) {
        m_bTimerStarted = 1;
        return;
    }
    if (m_nServerInfoState == 0) {
        m_nServerInfoState = 1;
        return;
    }
    if (m_nServerInfoState == 1) {
        return;
    }
    if (m_nServerInfoState == 2) {
        m_nServerInfoState = 3;
        theApp.m_gsExplorer.Navigate(m_pszGsUrl, nullptr, nullptr, nullptr, nullptr);
        return;
    }
}

void CForeDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
    CForeDialogBase::OnGetMinMaxInfo(info);
}
