#include "skin/gs_dialog_base.h"

#include <algorithm>

#include "res/resource.h"
#include "skin/skinned_colours.h"

namespace {

constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME;
constexpr int kWidth = 450;
constexpr int kHeight = 430;

}  // namespace

BEGIN_MESSAGE_MAP(CGsDialogBase, CDialog)
ON_WM_CREATE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGsDialogBase::CGsDialogBase(CWnd* parent)
    : CDialog(IDD_CHAT, parent),
      m_bServerInfoReady(0),
      m_bCreated(0),
      m_bShown(0),
      m_crBack(RGB(0, 0, 0)),
      m_hIcon(nullptr) {}

CGsDialogBase::~CGsDialogBase() = default;

void CGsDialogBase::PlaceBesideParent() {
    if (!m_pParentWnd || !m_pParentWnd->m_hWnd) {
        return;
    }
    int screenWidth = 0;
    {
        CClientDC dc(this);
        screenWidth = ::GetDeviceCaps(dc, HORZRES);
    }
    CRect parent;
    m_pParentWnd->GetWindowRect(&parent);
    int x = std::min<int>(parent.right, screenWidth - kWidth);
    SetWindowPos(nullptr, x, parent.top, kWidth, kHeight, 0);
}

int CGsDialogBase::OnCreate(LPCREATESTRUCT createStruct) {
    if (CDialog::OnCreate(createStruct) == -1) {
        return -1;
    }
    m_hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    return 0;
}

BOOL CGsDialogBase::OnInitDialog() {
    CDialog::OnInitDialog();
    ModifyStyle(kFrameStyles, 0);
    ModifyStyleEx(WS_EX_DLGMODALFRAME, WS_EX_APPWINDOW);
    return TRUE;
}

HBRUSH CGsDialogBase::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, type);
    return SkinnedCtlColor(dc, type, brush, m_backBrush, m_crBack);
}

void CGsDialogBase::OnOK() {
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_CLOSE);
    }
    CDialog::OnOK();
}

void CGsDialogBase::OnCancel() {
    CDialog::OnCancel();
}
