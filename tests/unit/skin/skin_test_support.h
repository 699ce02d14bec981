// What the skin's tests share: a dialog showing a known picture and recording the
// notifications of its controls, masks drawn from rows of text, and the fixture that puts them on a
// headless screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backend/headless/test_driver.h"
#include "platform/framework/framework.h"
#include "tests/support/bitmap_pixels.h"

namespace skin_test {

// The colour of the picture dialog at a client point, as a pixel 0xAARRGGBB.
std::uint32_t PictureAt(int x, int y);

// A modeless dialog painting PictureAt over its whole client area when it paints.
class PictureDialog : public CDialog {
public:
    PictureDialog();

    // Creates the dialog's window at the screen's top-left corner, shown and active.
    bool Open();
    int Count(UINT id, UINT code) const;
    int CountAll(UINT id) const;
    int Paints() const { return m_paints; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::pair<UINT, UINT>> m_notifications;  // control id, notification code
    CBitmap m_picture;
    int m_paints = 0;
};

// A 32-bit bitmap of the rows' size: '.' pure white, 'n' nearly white (254, 255, 255),
// 'g' grey, anything else black.
HBITMAP MaskBitmap(const std::vector<const char*>& rows);

inline std::uint32_t Opaque(COLORREF colour) {
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

class SkinTest : public ::testing::Test {
protected:
    SkinTest();

    POINT ScreenPoint(HWND hwnd, int x, int y) const;
    // Pixels of a window that differ from `face`, counting only the pixels `mask` puts inside
    // the shape (all of them without a mask).
    int FaceMismatches(HWND window, const Pixels& face, const Pixels* mask = nullptr) const;

    platform::headless::TestDriver driver;
    PictureDialog host;
};

}  // namespace skin_test
