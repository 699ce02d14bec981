#include "launcher/fore_dialog.h"

#include <string>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "browser/server_info_request.h"
#include "launcher/desktop_shortcut.h"
#include "launcher/launcher_settings.h"
#include "platform/shell/shell_api.h"
#include "res/resource.h"
#include "skin/skin_frame.h"

namespace {

constexpr POINT kClosePlace{930, 72};
constexpr POINT kMinimisePlace{888, 72};
constexpr RECT kHiddenBrowser{194, 118, 194, 118};
constexpr LONG kMinTrackWidth = 1024;
constexpr LONG kMinTrackHeight = 647;

// Any one of these, exact and case-sensitive, anywhere in the browser's address marks a game
// page.
constexpr const wchar_t* kGamePageTokens[] = {L"gkey=kedo", L".kedo.", L".pd."};

constexpr UINT_PTR kLauncherTimer = 1;
constexpr UINT kLauncherTimerMs = 400;
constexpr int kOffScreen = -5000;
constexpr int kBorder = 8;
constexpr int kTitleHeight = 39;
constexpr RECT kTitleLeftPlace{0, 0, 200, kTitleHeight};
constexpr DWORD kPicture = WS_CHILD | WS_VISIBLE | SS_BITMAP;
constexpr DWORD kTitleButton = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
constexpr DWORD kCallButton = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | BS_LEFT;
constexpr COLORREF kCallCaption = RGB(232, 180, 56);
constexpr wchar_t kTalkingWithYou[] = L"正在和您通话";

bool IsGamePage(const CString& address) {
    for (const wchar_t* token : kGamePageTokens) {
        if (address.Find(token) >= 0) {
            return true;
        }
    }
    return false;
}

void CreatePicture(CStatic& picture, const RECT& place, CWnd* parent, UINT id, UINT bitmapId) {
    picture.Create(L"", kPicture, place, parent, id);
    GivePicture(picture, bitmapId);
}

}  // namespace

BEGIN_MESSAGE_MAP(CForeDialog, CForeDialogBase)
ON_WM_TIMER()
ON_WM_GETMINMAXINFO()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_NCHITTEST()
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

CGsDialog* CForeDialog::CreateGsDialog() {
    return new CGsDialog(this);
}

void CForeDialog::CheckGamePage() {
    if (m_bGameReached) {
        return;
    }
    if (!IsGamePage(m_explorer.GetLocationURL())) {
        return;
    }
    m_bGameReached = 1;
    EnterGameMode();
    m_bGameLayout = 1;
    // The game page loads again inside the new layout.
    m_explorer.Refresh();
}

void CForeDialog::EnterGameMode() {
    CWnd* parent = GetParent();
    if (!parent) {
        return;
    }
    ApplyGameLayout();
    TakeOverTaskbarEntry(parent);
    // The background shows nothing and lies off screen.
    SetLayeredWindowAttributes(parent->m_hWnd, 0, 0, LWA_ALPHA);
    parent->SetWindowPos(nullptr, kOffScreen, kOffScreen, kOffScreen, kOffScreen, SWP_HIDEWINDOW);
    Invalidate(TRUE);
    ToggleMaximise(1);
    theApp.m_pGsDialog = CreateGsDialog();
    SetTimer(kLauncherTimer, kLauncherTimerMs, nullptr);
}

// A background that shows nothing has no taskbar entry either: the game window takes its
// title and icon and an entry of its own, or a minimised game could not be brought back.
void CForeDialog::TakeOverTaskbarEntry(CWnd* background) {
    CString title;
    background->GetWindowText(title);
    SetWindowText(title);
    SendMessage(WM_SETICON, ICON_BIG, background->SendMessage(WM_GETICON, ICON_BIG));
    ModifyStyleEx(0, WS_EX_APPWINDOW);
}

void CForeDialog::ApplyGameLayout() {
    ModifyStyleEx(WS_EX_LAYERED, 0);
    // The game window sizes from its border, so it has a sizing border: whatever sizes it, a
    // restore included, keeps it at its minimum size or above.
    ModifyStyle(0, WS_THICKFRAME);
    m_btnClose.DestroyWindow();
    m_btnMinimise.DestroyWindow();

    CreatePicture(m_picTitleLeft, kTitleLeftPlace, this, IDC_TITLE_LEFT, IDB_TITLE_LEFT);
    CreatePicture(m_picTitleRight, CRect(), this, IDC_TITLE_RIGHT, IDB_TITLE_RIGHT);
    CreatePicture(m_picCornerLeft, CRect(), this, IDC_TITLE_CORNER_LEFT, IDB_FRAME_CORNER_LEFT);
    CreatePicture(m_picCornerRight, CRect(), this, IDC_TITLE_CORNER_RIGHT, IDB_FRAME_CORNER_RIGHT);

    m_btnExit.Create(L"", kTitleButton, CRect(), this, IDC_GAME_EXIT);
    m_btnMaxRestore.Create(L"", kTitleButton, CRect(), this, IDC_GAME_MAXRESTORE);
    m_btnGameMinimise.Create(L"", kTitleButton, CRect(), this, IDC_GAME_MINIMISE);
    m_btnRefresh.Create(L"", kTitleButton, CRect(), this, IDC_GAME_REFRESH);
    m_btnExit.LoadSkin(IDB_EXIT, IDB_EXIT_DOWN, IDB_EXIT_DOWN, IDB_TITLE_MASK, 0);
    m_btnMaxRestore.LoadSkin(IDB_MAXRESTORE, IDB_MAXRESTORE_DOWN, IDB_MAXRESTORE_DOWN,
                             IDB_TITLE_MASK, 0);
    m_btnGameMinimise.LoadSkin(IDB_MIN, IDB_MIN_DOWN, IDB_MIN_DOWN, IDB_TITLE_MASK, 0);
    m_btnRefresh.LoadSkin(IDB_REFRESH, IDB_REFRESH_DOWN, IDB_REFRESH_DOWN, IDB_TITLE_MASK, 0);

    m_btnCall.Create(L"", kCallButton, CRect(), this, IDC_CALL);
    m_btnCall.LoadSkin(IDB_CALL_LIT, IDB_CALL_LIT, IDB_CALL_LIT, 0, 22);
    m_btnCall.SetTextColour(kCallCaption);
    if (CWnd* parent = GetParent()) {
        m_btnCall.SendMessage(WM_SETFONT, static_cast<WPARAM>(parent->SendMessage(WM_GETFONT)),
                              TRUE);
    }
    m_btnCall.ShowWindow(SW_HIDE);

    m_btnExit.SetTooltip(L"退出游戏");
    m_btnMaxRestore.SetTooltip(L"最大化/还原窗口");
    m_btnGameMinimise.SetTooltip(L"最小化窗口");
    m_btnRefresh.SetTooltip(L"刷新");

    m_btnHome.ShowWindow(SW_SHOW);
    m_btnHome.LoadSkin(IDB_PORTAL_HOME, IDB_PORTAL_HOME_DOWN, IDB_PORTAL_HOME_DOWN, 0, 0);
    m_btnPay.ShowWindow(SW_SHOW);
    m_btnPay.LoadSkin(IDB_PORTAL_PAY, IDB_PORTAL_PAY_DOWN, IDB_PORTAL_PAY_DOWN, 0, 0);
    m_btnCs.ShowWindow(SW_SHOW);
    m_btnCs.LoadSkin(IDB_PORTAL_CS, IDB_PORTAL_CS_DOWN, IDB_PORTAL_CS_DOWN, 0, 0);
    m_btnBbs.ShowWindow(SW_SHOW);
    m_btnBbs.LoadSkin(IDB_PORTAL_BBS, IDB_PORTAL_BBS_DOWN, IDB_PORTAL_BBS_DOWN, 0, 0);
}

void CForeDialog::LayoutGameControls() {
    if (!m_bGameLayout) {
        return;
    }
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    m_picTitleRight.MoveWindow(w - 76, 0, 76, kTitleHeight, TRUE);
    m_picCornerLeft.MoveWindow(0, h - kBorder, kBorder, kBorder, TRUE);
    m_picCornerRight.MoveWindow(w - kBorder, h - kBorder, kBorder, kBorder, TRUE);
    m_btnExit.MoveWindow(w - 38, -1, 33, 36, TRUE);
    m_btnMaxRestore.MoveWindow(w - 74, -1, 33, 36, TRUE);
    m_btnGameMinimise.MoveWindow(w - 110, -1, 33, 36, TRUE);
    m_btnRefresh.MoveWindow(w - 146, -1, 33, 36, TRUE);
    m_btnBbs.MoveWindow(w - 202, 8, 42, 23, TRUE);
    m_btnPay.MoveWindow(w - 249, 8, 42, 23, TRUE);
    m_btnCs.MoveWindow(w - 296, 8, 42, 23, TRUE);
    m_btnHome.MoveWindow(w - 343, 8, 42, 23, TRUE);
    m_btnCall.MoveWindow(w - 498, 6, 150, 28, TRUE);
    m_explorer.MoveWindow(kBorder, kTitleHeight, w - 2 * kBorder, h - kTitleHeight - kBorder, TRUE);
}

void CForeDialog::OnPaint() {
    if (!m_bGameLayout) {
        CForeDialogBase::OnPaint();
        return;
    }
    // Laid out before painting begins, so that what the moves uncover is painted now and not
    // left to the default painting, which would only erase it.
    LayoutGameControls();
    {
        CPaintDC dc(this);
        CRect window;
        GetWindowRect(&window);
        TileFrame(&dc, window.Width(), window.Height());
    }
    CForeDialogBase::OnPaint();
}

void CForeDialog::OnSize(UINT type, int cx, int cy) {
    if (cx != m_nLastCx || cy != m_nLastCy) {
        if (!m_bGameLayout) {
            // Coming back from the taskbar brings the background back too.
            CWnd* parent = GetParent();
            if (parent && cx > 0 && cy > 0) {
                parent->ShowWindow(SW_SHOWNORMAL);
            }
        } else {
            RedrawFrameEdges(this, cx != m_nLastCx, cy != m_nLastCy);
        }
        m_nLastCx = cx;
        m_nLastCy = cy;
    }
    CForeDialogBase::OnSize(type, cx, cy);
}

// In the game an 8-pixel band along every edge sizes the window and every free point of it,
// the title bar included, moves it.
LRESULT CForeDialog::OnNcHitTest(CPoint point) {
    LRESULT hit = CForeDialogBase::OnNcHitTest(point);
    if (!m_bGameLayout) {
        return hit;
    }
    CRect window;
    GetWindowRect(&window);
    const bool left = point.x <= window.left + kBorder;
    const bool right = point.x >= window.right - kBorder;
    const bool top = point.y <= window.top + kBorder;
    const bool bottom = point.y >= window.bottom - kBorder;
    if (left && top) {
        return HTTOPLEFT;
    }
    if (right && top) {
        return HTTOPRIGHT;
    }
    if (left && bottom) {
        return HTBOTTOMLEFT;
    }
    if (right && bottom) {
        return HTBOTTOMRIGHT;
    }
    if (left) {
        return HTLEFT;
    }
    if (right) {
        return HTRIGHT;
    }
    if (top) {
        return HTTOP;
    }
    if (bottom) {
        return HTBOTTOM;
    }
    if (!window.IsRectEmpty() && hit == HTCLIENT) {
        return HTCAPTION;
    }
    return hit;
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
    // Only this window's own free area: the chat window it owns has a title bar too.
    if (m_bGameLayout && msg->message == WM_NCLBUTTONDBLCLK && msg->hwnd == m_hWnd) {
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
    // In the game the background shows nothing and stands for nothing: minimised, it would keep
    // the game window it owns hidden after the game's own taskbar entry brought it back.
    if (!m_bGameLayout) {
        parent->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    }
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
    if (!m_bGameLayout) {
        return;
    }
    SetNewMessage(0);
    BlinkOn();
    if (theApp.m_pGsDialog) {
        theApp.m_pGsDialog->ShowChatWindow();
    }
}

void CForeDialog::OnGsName(const wchar_t* name) {
    if (!name) {
        return;
    }
    m_strGsName = name;
    const CString talking = m_strGsName + kTalkingWithYou;
    if (CGsDialog* chat = theApp.m_pGsDialog) {
        chat->SetWindowText(talking);
        chat->m_stcNotice.SetText(talking);
    }
    m_btnCall.ShowWindow(SW_SHOW);
    BlinkOn();
}

// A message the player sees arrive in the open chat window waits for nothing.
void CForeDialog::SetNewMessage(int value) {
    const CGsDialog* chat = theApp.m_pGsDialog;
    m_bNewMessage = chat && chat->m_bShown ? 0 : value;
}

void CForeDialog::OnTimer(UINT_PTR) {
    if (m_bTimerStarted == 0) {
        m_bTimerStarted = 1;
        // The chat window's browser must exist before the request can go out in it.
        if (theApp.m_pGsDialog) {
            theApp.m_pGsDialog->ShowChatWindow();
        }
        return;
    }
    if (m_nServerInfoState == 0) {
        m_nServerInfoState = 1;
        RequestServerInfo(theApp.m_gsExplorer, m_explorer.GetLocationURL());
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
    // Lit for one tick, dark for the next, while a message waits unseen.
    if (m_bNewMessage == 1 && m_btnCall.GetSafeHwnd()) {
        if (++m_nBlinkTicks == 2) {
            m_nBlinkTicks = 0;
            BlinkOff();
        } else {
            BlinkOn();
        }
    }
}

void CForeDialog::ParseServerInfo(const char* text) {
    m_jsonServerInfo = Json::Value();
    Json::Reader reader;
    try {
        reader.parse(std::string(text ? text : ""), m_jsonServerInfo);
    } catch (const Json::Exception&) {
        // Nesting deeper than the reader goes: like a syntax error, what was read stays.
    }
}

void CForeDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
    CForeDialogBase::OnGetMinMaxInfo(info);
}
