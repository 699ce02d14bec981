// The skin's text label: a static control painting one line of its text from its top-left
// corner in a chosen colour and the default GUI font, with no background of its own, so the
// picture beneath shows through.
#pragma once

#include "platform/framework/framework.h"

class CxStaticText : public CStatic {
public:
    CxStaticText();

    void SetText(LPCWSTR text);
    // Turns the text the skin's amber; returns the previous colour.
    COLORREF ApplySkinColour();

    COLORREF m_crText;

protected:
    void OnPaint();
    void OnEnable(BOOL enable);

private:
    // The parent repaints the picture under the label before the label draws again.
    void RepaintOverFreshPicture();

    DECLARE_MESSAGE_MAP()
};
