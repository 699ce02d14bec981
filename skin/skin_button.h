// The skinned button: an owner-drawn button painted from one bitmap per state, optionally cut
// to the shape of a mask so that what lies behind it shows through outside the shape. It shows
// a tooltip and its mouse-over face, and can act as a check box or a radio button.
#pragma once

#include "platform/framework/framework.h"

// Clears the checked state of a radio-kind button; no parameters, result 0.
inline constexpr UINT WM_SKINBTN_UNCHECK = WM_USER + 0x100;

class CxSkinButton : public CButton {
public:
    CxSkinButton();
    ~CxSkinButton() override;

    // The faces of the normal, pressed and mouse-over states (the disabled face is `normal`
    // again), the mask (0: none) and the caption's inset.
    void LoadSkin(UINT normal, UINT down, UINT over, UINT mask, short margin);
    void SetTooltip(LPCWSTR text);
    COLORREF SetTextColour(COLORREF colour);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void PreSubclassWindow() override;

    // Region of the mask's non-white pixels, one rectangle per run of a row; null without a
    // mask bitmap.
    HRGN RegionFromMask(CBitmap* mask);
    // Draws a picture at its natural size from the target's top-left corner, through the mask
    // when there is one.
    void DrawSkinBitmap(CDC* dc, CBitmap* picture, const CRect& target);

    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newFocus);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnSetCheck(WPARAM check, LPARAM);
    LRESULT OnGetCheck(WPARAM, LPARAM);
    LRESULT OnUncheck(WPARAM, LPARAM);

    bool m_bChecked;
    int m_nKind;  // 0 push button, 2 check box, 4 radio button
    bool m_bHover;
    bool m_bPressed;
    CToolTipCtrl m_tooltip;
    CBitmap m_bmpNormal;
    CBitmap m_bmpDown;
    CBitmap m_bmpDisabled;
    CBitmap m_bmpMask;
    CBitmap m_bmpOver;
    short m_nMargin;
    COLORREF m_crText;
    HRGN m_hRgn;  // given to the window, which owns it from then on

    DECLARE_MESSAGE_MAP()

private:
    void DrawFace(CDC* dc, CBitmap* picture, const CRect& target);
    void DrawCaption(CDC* dc, const CString& caption, CRect area, COLORREF colour);
    void RelayToTooltip(UINT message, UINT flags, CPoint point);
    bool IsUnderScreenPoint(CPoint screen) const;
    void UncheckRestOfGroup();
};
