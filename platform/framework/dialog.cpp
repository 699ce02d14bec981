#include "platform/framework/dialog.h"

#include "platform/resources/resources.h"
#include "platform/window/dialog_state.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent) {
    m_nIDHelp = templateId;
}

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd* parent) {
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t) {
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hwnd = CreateDialogFromTemplate(t, parent ? parent->m_hWnd : nullptr, nullptr, 0);
    return hwnd != nullptr && hwnd == m_hWnd;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (parent) {
        m_pParentWnd = parent;
    }
    m_nIDHelp = templateId;
    m_bModal = false;
    return CreateFromTemplate(templateId, m_pParentWnd);
}

INT_PTR CDialog::DoModal() {
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    bool parentWasEnabled = parent && ::IsWindowEnabled(parent);
    if (parentWasEnabled) {
        ::EnableWindow(parent, FALSE);
    }
    m_bModal = true;
    int result = -1;
    // Ending the dialog while it initialises skips the loop.
    if (CreateFromTemplate(m_nIDHelp, m_pParentWnd)) {
        INT_PTR ended = 0;
        if (!platform::wm::DialogHasEnded(m_hWnd, &ended)) {
            result = RunModalLoop();
        } else {
            result = static_cast<int>(ended);
        }
    }
    if (parentWasEnabled) {
        ::EnableWindow(parent, TRUE);
    }
    if (m_hWnd) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    DestroyWindow();
    m_bModal = false;
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_bModal) {
        EndModalLoop(result);
    }
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    bool keyboard = msg->message >= WM_KEYDOWN && msg->message <= WM_SYSKEYUP;
    if (!keyboard || !m_hWnd) {
        return FALSE;
    }
    return ::IsDialogMessageW(m_hWnd, msg);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
