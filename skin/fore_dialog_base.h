// The base of the launcher window: a frameless, colour-keyed dialog lying exactly over the
// background window, following it, closing it, and maximising to the work area on request.
// It holds the state the launcher window shares with the browser host, the platform request
// and the chat notification.
#pragma once

#include <json/json.h>

#include "platform/framework/framework.h"
#include "skin/skin_button.h"
#include "skin/x_static_text.h"

class CGsDialog;

class CForeDialogBase : public CDialog {
public:
    explicit CForeDialogBase(CWnd* parent);
    ~CForeDialogBase() override;

    void CreateOverParent();
    void FollowParent();
    void ToggleMaximise(int force);

    virtual void CheckGamePage() {}
    virtual CGsDialog* CreateGsDialog() = 0;
    // The platform's reply, UTF-8 text, into m_jsonServerInfo.
    virtual void ParseServerInfo(const char*) {}

    // What the chat page tells the launcher through the page bridge; the launcher window
    // answers with the chat window, which this base does not know.
    virtual void OnGsName(const wchar_t*) {}
    virtual void SetNewMessage(int) {}

    // The call button's two faces: lit with the talker's name, and dark without it.
    void BlinkOn();
    void BlinkOff();

    int m_bInitialised = 0;
    int m_bGameReached = 0;
    int m_bGameLayout = 0;
    int m_bMaximised = 0;
    int m_bTimerStarted = 0;
    int m_nServerInfoState = 0;
    wchar_t* m_pszGsUrl = nullptr;
    Json::Value m_jsonServerInfo;
    CxStaticText m_stcWelcome;
    CxSkinButton m_btnCall;
    int m_bNewMessage = 0;
    int m_bBlinkOn = 0;
    int m_nBlinkTicks = 0;
    CString m_strGsName;
    COLORREF m_crKey;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    DECLARE_MESSAGE_MAP()

private:
    void CloseParent();
    CBrush m_keyBrush;
};
