#include "browser/gs_dialog.h"

#include "app/launcher_app.h"
#include "res/resource.h"
#include "skin/skin_frame.h"

namespace {

constexpr DWORD kPicture = WS_CHILD | WS_VISIBLE | SS_BITMAP;
constexpr DWORD kHideButton = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
constexpr RECT kTitleLeftPlace{0, 0, 200, 39};
constexpr RECT kNoticePlace{30, 14, 30 + 420, 14 + 25};

}  // namespace

BEGIN_MESSAGE_MAP(CGsDialog, CGsDialogBase)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_NCHITTEST()
ON_BN_CLICKED(IDC_CHAT_HIDE, OnHide)
END_MESSAGE_MAP()

CGsDialog::CGsDialog(CWnd* parent) : CGsDialogBase(parent) {}

void CGsDialog::ShowChatWindow() {
    if (m_bCreated) {
        m_bShown = 1;
        ShowWindow(SW_SHOW);
        return;
    }
    BOOL created = Create(IDD_CHAT, m_pParentWnd);
    m_bCreated = 1;
    if (created) {
        PlaceBesideParent();
        ShowWindow(SW_HIDE);
    }
}

void CGsDialog::DoDataExchange(CDataExchange* dx) {
    CGsDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHAT_EXPLORER, theApp.m_gsExplorer);
    DDX_Control(dx, IDC_CHAT_NOTICE, m_stcNotice);
}

BOOL CGsDialog::OnInitDialog() {
    CGsDialogBase::OnInitDialog();
    UpdateData(FALSE);
    CreateFrameControls();
    m_stcNotice.ApplySkinColour();
    m_stcNotice.MoveWindow(&kNoticePlace, TRUE);
    return TRUE;
}

void CGsDialog::CreateFrameControls() {
    m_picTitleLeft.Create(L"", kPicture, kTitleLeftPlace, this, IDC_CHAT_TITLE_LEFT);
    m_picTitleRight.Create(L"", kPicture, CRect(), this, IDC_CHAT_TITLE_RIGHT);
    m_picCornerLeft.Create(L"", kPicture, CRect(), this, IDC_CHAT_CORNER_LEFT);
    m_picCornerRight.Create(L"", kPicture, CRect(), this, IDC_CHAT_CORNER_RIGHT);
    GivePicture(m_picTitleLeft, IDB_CHAT_TITLE_LEFT);
    GivePicture(m_picTitleRight, IDB_TITLE_RIGHT);
    GivePicture(m_picCornerLeft, IDB_FRAME_CORNER_LEFT);
    GivePicture(m_picCornerRight, IDB_FRAME_CORNER_RIGHT);

    m_btnHide.Create(L"", kHideButton, CRect(), this, IDC_CHAT_HIDE);
    m_btnHide.LoadSkin(IDB_EXIT, IDB_EXIT_DOWN, IDB_EXIT_DOWN, IDB_TITLE_MASK, 0);
    m_btnHide.SetTooltip(L"退出游戏");
}

void CGsDialog::LayoutFrame() {
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    m_picTitleRight.MoveWindow(w - 76, 0, 76, 39, TRUE);
    m_picCornerLeft.MoveWindow(0, h - 8, 8, 8, TRUE);
    m_picCornerRight.MoveWindow(w - 8, h - 8, 8, 8, TRUE);
    m_btnHide.MoveWindow(w - 38, -1, 33, 36, TRUE);
    theApp.m_gsExplorer.MoveWindow(8, 39, w - 16, h - 47, TRUE);
}

void CGsDialog::OnPaint() {
    // Laid out before painting begins, so that what the moves uncover is painted now and not
    // left to the default painting, which would only erase it.
    LayoutFrame();
    {
        CPaintDC dc(this);
        CRect window;
        GetWindowRect(&window);
        TileFrame(&dc, window.Width(), window.Height());
    }
    CGsDialogBase::OnPaint();
}

void CGsDialog::OnSize(UINT type, int cx, int cy) {
    if (cx != m_nLastCx || cy != m_nLastCy) {
        RedrawFrameEdges(this, cx != m_nLastCx, cy != m_nLastCy);
        m_nLastCx = cx;
        m_nLastCy = cy;
    }
    CGsDialogBase::OnSize(type, cx, cy);
}

// The whole surface that no control takes drags the window; it has no edge to resize by.
LRESULT CGsDialog::OnNcHitTest(CPoint point) {
    CGsDialogBase::OnNcHitTest(point);
    return HTCAPTION;
}

BOOL CGsDialog::PreTranslateMessage(MSG* msg) {
    if (!m_bServerInfoReady) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        return TRUE;
    }
    return CGsDialogBase::PreTranslateMessage(msg);
}

void CGsDialog::OnHide() {
    m_bShown = 0;
    ShowWindow(SW_HIDE);
}
