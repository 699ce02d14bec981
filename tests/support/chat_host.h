// A window holding the chat browser, as the chat window does, for tests of what that browser
// carries before the chat window itself is involved.
#pragma once

#include "app/launcher_app.h"
#include "platform/framework/framework.h"
#include "res/resource.h"

class ChatHost : public CDialog {
public:
    explicit ChatHost(CWnd* owner) : CDialog(IDD_CHAT, owner) {}

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_CHAT_EXPLORER, theApp.m_gsExplorer);
    }
};
