// The background window: a frameless popup showing the background picture with per-pixel
// transparency. It carries the taskbar button, title and icon, creates the launcher window
// over itself and drags it along.
#pragma once

#include "platform/framework/framework.h"
#include "platform/gdi/gdiplus.h"

class CForeDialogBase;

class CBackDialogBase : public CDialog {
public:
    CBackDialogBase();
    ~CBackDialogBase() override;

    CForeDialogBase* m_pFore;
    Gdiplus::Image* m_pImage;
    HICON m_hIcon;
    int m_bForeShown;
    int m_bInMove;

protected:
    virtual CForeDialogBase* CreateForeDialog() = 0;

    BOOL OnInitDialog() override;
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnMove(int x, int y);
    void OnActivate(UINT state, CWnd* other, BOOL minimised);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void LoadBackgroundImage();
    void PaintLayered();

    // The encoded picture the image was decoded from; kept as long as the image lives.
    HGLOBAL m_hImageData = nullptr;
};
