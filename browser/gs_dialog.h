// The chat window: a small framed popup owned by the launcher window, holding the chat
// browser under a skinned title bar. It is created hidden, carries the platform request while
// hidden, and is shown when the player presses the call button.
#pragma once

#include "platform/framework/framework.h"
#include "skin/gs_dialog_base.h"
#include "skin/skin_button.h"

class CGsDialog : public CGsDialogBase {
public:
    explicit CGsDialog(CWnd* parent);

    // Creates the window hidden beside the launcher window the first time; shows it after.
    void ShowChatWindow();

    CxSkinButton m_btnHide;
    CStatic m_picTitleLeft;
    CStatic m_picTitleRight;
    CStatic m_picCornerLeft;
    CStatic m_picCornerRight;
    int m_nLastCx = 0;
    int m_nLastCy = 0;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}

    void CreateFrameControls();
    void LayoutFrame();
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnNcHitTest(CPoint point);
    void OnHide();

    DECLARE_MESSAGE_MAP()
};
