#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "platform/gdi/dib_info.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "tests/support/test_picture.h"

namespace {

using platform::gdi::LiveObjectCount;

TEST(GdiObjects, LiveObjectCountFallsBackAfterDeleteObject) {
    const int before = LiveObjectCount();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 4);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    LOGFONTW logFont{};
    logFont.lfHeight = -12;
    HFONT font = CreateFontIndirectW(&logFont);
    EXPECT_EQ(LiveObjectCount(), before + 4);
    for (HGDIOBJ object : {brush, bitmap, region, font}) {
        EXPECT_TRUE(DeleteObject(object));
    }
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(GdiObjects, StockObjectsAreSharedAndSurviveDeleteObject) {
    const int before = LiveObjectCount();
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(black, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectType(black), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(GdiObjects, AnObjectDeletedWhileSelectedIsFreedWhenTheDcLetsGo) {
    const int before = LiveObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ original = SelectObject(dc, brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);  // gone for callers at once
    EXPECT_EQ(LiveObjectCount(), before + 1);
    EXPECT_EQ(SelectObject(dc, original), brush);
    EXPECT_EQ(LiveObjectCount(), before);
    DeleteDC(dc);
}

TEST(GdiObjects, SelectObjectAnswersWithThePreviousObjectOfTheSameKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HGDIOBJ firstBrush = SelectObject(dc, red);
    HGDIOBJ firstBitmap = SelectObject(dc, bitmap);
    EXPECT_EQ(GetObjectType(firstBrush), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(firstBitmap), OBJ_BITMAP);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    EXPECT_EQ(SelectObject(dc, firstBrush), red);
    EXPECT_EQ(SelectObject(dc, firstBitmap), bitmap);
    DeleteDC(dc);
    DeleteObject(red);
    DeleteObject(bitmap);
}

TEST(GdiObjects, SaveDcAndRestoreDcBringBackObjectsColoursAndClip) {
    TestPicture picture(4, 4, 0xFFFFFFFFu);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ original = GetCurrentObject(picture.dc(), OBJ_BRUSH);
    const int level = SaveDC(picture.dc());
    SelectObject(picture.dc(), red);
    SetTextColor(picture.dc(), RGB(1, 2, 3));
    IntersectClipRect(picture.dc(), 0, 0, 1, 1);
    EXPECT_TRUE(RestoreDC(picture.dc(), level));
    EXPECT_EQ(GetCurrentObject(picture.dc(), OBJ_BRUSH), original);
    EXPECT_EQ(GetTextColor(picture.dc()), RGB(0, 0, 0));
    ASSERT_TRUE(PatBlt(picture.dc(), 0, 0, 4, 4, BLACKNESS));
    EXPECT_EQ(picture.CountNot(0xFF000000u), 0);  // the clip went with the restore
    EXPECT_FALSE(RestoreDC(picture.dc(), -1));
    DeleteObject(red);
}

TEST(GdiObjects, SettersAnswerWithThePreviousValue) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(7, 8, 9));
    DeleteDC(dc);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST(Bitmaps, GetObjectDescribesDibSectionsAndCompatibleBitmaps) {
    const BITMAPINFO info = TopDownInfo32(7, 3);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bits, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectW(dib, sizeof description, &description), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(description.bmWidth, 7);
    EXPECT_EQ(description.bmHeight, 3);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(description.bmWidthBytes, 28);
    EXPECT_EQ(description.bmBits, bits);
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[20], 0u);  // starts transparent

    HBITMAP compatible = CreateCompatibleBitmap(nullptr, 5, 2);
    ASSERT_EQ(GetObjectW(compatible, sizeof description, &description),
              static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(description.bmWidth, 5);
    EXPECT_EQ(description.bmBits, nullptr);
    EXPECT_EQ(GetObjectW(compatible, sizeof description - 1, &description), 0);
    DeleteObject(dib);
    DeleteObject(compatible);
}

TEST(Bitmaps, CreateDibSectionRefusesWhatItCannotHold) {
    BITMAPINFO info = TopDownInfo32(4, 4);
    info.bmiHeader.biBitCount = 24;
    void* bits = &info;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info = TopDownInfo32(100000, 4);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info = TopDownInfo32(0, 4);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(Bitmaps, ACompatibleBitmapStartsOpaqueBlack) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TestPicture copy(3, 3, 0xFFFFFFFFu);
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 3, 3, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.CountNot(0xFF000000u), 0);
    EXPECT_EQ(platform::gdi::SelectedBitmapSurface(dc), platform::gdi::BitmapSurface(bitmap));
    SelectObject(dc, old);
    EXPECT_EQ(platform::gdi::SelectedBitmapSurface(dc), nullptr);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(DeviceCaps, ReportTheScreenOfTheBackendAnd96Dpi) {
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT screen = platform::TheBackend().ScreenRect();
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), screen.right - screen.left);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), screen.bottom - screen.top);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    DeleteDC(dc);
}

TEST(SysColors, AreTheClassicValues) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(109, 109, 109));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesOverflow) {
    EXPECT_EQ(MulDiv(9, 96, 72), 12);
    EXPECT_EQ(MulDiv(8, 96, 72), 11);
    EXPECT_EQ(MulDiv(-8, 96, 72), -11);
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(0x7FFFFFFF, 4, 1), -1);
}

}  // namespace
