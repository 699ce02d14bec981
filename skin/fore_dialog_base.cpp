#include "skin/fore_dialog_base.h"

#include "res/resource.h"
#include "skin/skinned_colours.h"

namespace {

constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME;
constexpr DWORD kOwnWindowExStyles = WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME;
// The call button's caption starts right of the speech bubble of its lit face.
constexpr short kCallCaptionMargin = 22;

}  // namespace

BEGIN_MESSAGE_MAP(CForeDialogBase, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CForeDialogBase::CForeDialogBase(CWnd* parent)
    : CDialog(IDD_LAUNCHER, parent), m_crKey(RGB(0, 0, 0)) {}

CForeDialogBase::~CForeDialogBase() {
    delete[] m_pszGsUrl;
}

void CForeDialogBase::CreateOverParent() {
    Create(IDD_LAUNCHER, m_pParentWnd);
    FollowParent();
}

void CForeDialogBase::FollowParent() {
    if (!m_pParentWnd || !m_pParentWnd->m_hWnd || m_bGameReached) {
        return;
    }
    CRect parent;
    m_pParentWnd->GetWindowRect(&parent);
    SetWindowPos(nullptr, parent.left, parent.top, parent.Width(), parent.Height(), SWP_SHOWWINDOW);
}

void CForeDialogBase::ToggleMaximise(int force) {
    if (force || !IsZoomed()) {
        ShowWindow(SW_SHOWMAXIMIZED);
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        MoveWindow(work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
        m_bMaximised = 1;
        return;
    }
    ShowWindow(SW_SHOWNORMAL);
    m_bMaximised = 0;
}

BOOL CForeDialogBase::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bMaximised = 0;
    m_bInitialised = 0;
    m_bGameLayout = 0;
    m_bGameReached = 0;
    ModifyStyle(kFrameStyles, WS_POPUP);
    ModifyStyleEx(kOwnWindowExStyles, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, m_crKey, 0, LWA_COLORKEY);
    return TRUE;
}

HBRUSH CForeDialogBase::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, type);
    return SkinnedCtlColor(dc, type, brush, m_keyBrush, m_crKey);
}

void CForeDialogBase::CloseParent() {
    if (m_pParentWnd && m_pParentWnd->m_hWnd) {
        m_pParentWnd->SendMessage(WM_CLOSE);
    }
}

void CForeDialogBase::OnOK() {
    CloseParent();
    CDialog::OnOK();
}

void CForeDialogBase::OnCancel() {
    CloseParent();
    CDialog::OnCancel();
}

void CForeDialogBase::BlinkOn() {
    if (m_bBlinkOn) {
        return;
    }
    m_bBlinkOn = 1;
    m_btnCall.LoadSkin(IDB_CALL_LIT, IDB_CALL_LIT, IDB_CALL_LIT, 0, kCallCaptionMargin);
    m_btnCall.SetWindowText(m_strGsName);
}

void CForeDialogBase::BlinkOff() {
    if (!m_bBlinkOn) {
        return;
    }
    m_bBlinkOn = 0;
    m_btnCall.LoadSkin(IDB_CALL_DARK, IDB_CALL_DARK, IDB_CALL_DARK, 0, kCallCaptionMargin);
    m_btnCall.SetWindowText(L"");
}
