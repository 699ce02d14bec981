// The base of the second window: a frameless dialog with its own taskbar button, placed
// against its parent's right edge.
#pragma once

#include "platform/framework/framework.h"
#include "skin/x_static_text.h"

class CGsDialogBase : public CDialog {
public:
    explicit CGsDialogBase(CWnd* parent);
    ~CGsDialogBase() override;

    void PlaceBesideParent();

    int m_bServerInfoReady;
    int m_bCreated;
    int m_bShown;
    CxStaticText m_stcNotice;
    COLORREF m_crBack;
    HICON m_hIcon;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int OnCreate(LPCREATESTRUCT createStruct);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    DECLARE_MESSAGE_MAP()

private:
    CBrush m_backBrush;
};
