// The launcher window: the login page in its browser with close and minimise buttons over
// the background picture; later the game window.
#pragma once

#include "browser/explorer.h"
#include "skin/fore_dialog_base.h"
#include "skin/skin_button.h"

// An MFC dialog derived from CForeDialogBase; the five public members below override virtual
// members of that base, and the controls and sizes are public fields.
class CForeDialog : public CForeDialogBase {
public:
    explicit CForeDialog(CWnd* parent);

    void CheckGamePage() override;
    CGsDialog* CreateGsDialog() override;
    void ParseServerInfo(const char* text) override;
    void OnGsName(const wchar_t* name) override;
    void SetNewMessage(int value) override;

    CString m_strLoginUrl;
    CExplorer m_explorer;
    CxSkinButton m_btnClose;
    CxSkinButton m_btnMinimise;
    CxSkinButton m_btnHome;
    CxSkinButton m_btnPay;
    CxSkinButton m_btnCs;
    CxSkinButton m_btnBbs;
    CxSkinButton m_btnRefresh;
    CxSkinButton m_btnGameMinimise;
    CxSkinButton m_btnMaxRestore;
    CxSkinButton m_btnExit;
    CStatic m_picTitleLeft;
    CStatic m_picTitleRight;
    CStatic m_picCornerLeft;
    CStatic m_picCornerRight;
    // Both start at zero and keep their values between calls, since they are plain fields of the
    // dialog.
    std::int32_t m_nLastCx = 0;
    std::int32_t m_nLastCy = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    // Left empty, so Enter, which a dialog routes to OnOK, does not end it the way CDialog::OnOK
    // would.
    void OnOK() override {}

    // These handlers are plain non-virtual members; MFC reaches handlers like these through the
    // class's message map.
    void OnClose();
    void OnMinimise();
    void OnPortalHome();
    void OnPortalPay();
    void OnPortalCs();
    void OnPortalBbs();
    void OnMaxRestore();
    void OnRefresh();
    void OnCall();
    void OnTimer(UINT_PTR id);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    // Returns a hit-test code, which Windows uses to decide what a point in the window means, such
    // as caption or border.
    LRESULT OnNcHitTest(CPoint point);

    // These four are protected, so only this class and its subclasses can call them.
    void EnterGameMode();
    void ApplyGameLayout();
    void TakeOverTaskbarEntry(CWnd* background);
    void LayoutGameControls();

    DECLARE_MESSAGE_MAP()

private:
    void OpenPortal(LPCWSTR address);
};
