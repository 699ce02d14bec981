#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "tests/support/test_picture.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

HFONT Font(LONG height, const wchar_t* face = L"Verdana") {
    LOGFONTW logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_NORMAL;
    std::wcsncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&logFont);
}

// A white picture with a font selected, transparent background and black text.
class TextPicture : public TestPicture {
public:
    TextPicture(int width, int height, LONG fontHeight = -12)
        : TestPicture(width, height, kWhite), font_(Font(fontHeight)) {
        previous_ = SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
        SetTextColor(dc(), RGB(0, 0, 0));
    }
    ~TextPicture() {
        SelectObject(dc(), previous_);
        DeleteObject(font_);
    }
    TEXTMETRICW Metrics() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc(), &metrics);
        return metrics;
    }
    SIZE Extent(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc(), text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }

private:
    HFONT font_;
    HGDIOBJ previous_;
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(ExtTextOut, ClippedTextStaysInsideTheRectangle) {
    const std::wstring text = L"WWWWWWWW";
    const RECT clip{10, 6, 30, 12};
    TextPicture clipped(80, 30);
    ASSERT_TRUE(ExtTextOutW(clipped.dc(), 2, 2, ETO_CLIPPED, &clip, text.c_str(),
                            static_cast<UINT>(text.size()), nullptr));
    RECT ink;
    EXPECT_GT(clipped.CountNot(kWhite, &ink), 0);
    EXPECT_TRUE(Inside(ink, clip));

    TextPicture unclipped(80, 30);
    ASSERT_TRUE(ExtTextOutW(unclipped.dc(), 2, 2, 0, &clip, text.c_str(),
                            static_cast<UINT>(text.size()), nullptr));
    unclipped.CountNot(kWhite, &ink);
    EXPECT_FALSE(Inside(ink, clip));
}

TEST(ExtTextOut, OpaqueFillsTheRectangleWithTheBackgroundColour) {
    TextPicture picture(40, 20);
    SetBkColor(picture.dc(), RGB(0, 255, 0));
    const RECT rect{3, 4, 20, 15};
    ASSERT_TRUE(ExtTextOutW(picture.dc(), 3, 4, ETO_OPAQUE, &rect, L"", 0, nullptr));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 3 && x < 20 && y >= 4 && y < 15;
            EXPECT_EQ(picture.At(x, y), inside ? 0xFF00FF00u : kWhite) << x << "," << y;
        }
    }
}

TEST(TextOut, TheOpaqueBackgroundModeFillsTheTextCellOnly) {
    TextPicture picture(60, 30);
    SetBkMode(picture.dc(), OPAQUE);
    SetBkColor(picture.dc(), RGB(0, 255, 0));
    ASSERT_TRUE(TextOutW(picture.dc(), 5, 4, L"xox", 3));
    const SIZE extent = picture.Extent(L"xox");
    const RECT cell{5, 4, 5 + extent.cx, 4 + extent.cy};
    RECT touched;
    picture.CountNot(kWhite, &touched);
    EXPECT_EQ(touched.left, cell.left);
    EXPECT_EQ(touched.top, cell.top);
    EXPECT_EQ(touched.right, cell.right);
    EXPECT_EQ(touched.bottom, cell.bottom);
    EXPECT_EQ(picture.At(cell.left, cell.top), 0xFF00FF00u);
}

TEST(TextOut, InkLiesInTheCellAndTakesTheTextColour) {
    TextPicture picture(80, 40, -20);
    SetTextColor(picture.dc(), RGB(255, 0, 0));
    ASSERT_TRUE(TextOutW(picture.dc(), 6, 7, L"Agy", 3));
    const TEXTMETRICW metrics = picture.Metrics();
    RECT ink;
    ASSERT_GT(picture.CountNot(kWhite, &ink), 0);
    EXPECT_TRUE(
        Inside(ink, RECT{6 - 1, 7, 6 + picture.Extent(L"Agy").cx + 1, 7 + metrics.tmHeight}));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t p = picture.At(x, y);
            EXPECT_EQ(p >> 16, 0xFFFFu) << x << "," << y;           // opaque, full red
            EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << x << "," << y;  // green = blue
        }
    }
}

TEST(TextOut, DrawsChineseWithRealGlyphs) {
    TextPicture picture(80, 60, -40);
    ASSERT_TRUE(TextOutW(picture.dc(), 10, 5, L"\u4E2D", 1));
    RECT ink;
    ASSERT_GT(picture.CountNot(kWhite, &ink), 0);
    // The character's long middle stroke crosses most of its height; a missing-glyph box has
    // no such stroke.
    const int middle = (ink.left + ink.right) / 2;
    int dark = 0;
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = middle - 2; x <= middle + 2; ++x) {
            if ((picture.At(x, y) & 0xFF) < 128) {
                ++dark;
                break;
            }
        }
    }
    EXPECT_GT(dark, (ink.bottom - ink.top) * 8 / 10);
    EXPECT_GT(picture.Extent(L"\u4E2D").cx, picture.Metrics().tmAveCharWidth);
}

TEST(DrawText, SingleLineVerticalCentringMatchesTextAtTheCentredCell) {
    const RECT rect{4, 3, 104, 43};
    const std::wstring text = L"Hello";
    TextPicture drawn(110, 50);
    RECT r = rect;
    const int height = DrawTextW(drawn.dc(), text.c_str(), -1, &r,
                                 DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    TextPicture expected(110, 50);
    const SIZE extent = expected.Extent(text);
    const int x = rect.left + (100 - extent.cx) / 2;
    const int y = rect.top + (40 - extent.cy) / 2;
    TextOutW(expected.dc(), x, y, text.c_str(), static_cast<int>(text.size()));

    EXPECT_EQ(height, y - rect.top + extent.cy);
    EXPECT_GT(drawn.CountNot(kWhite), 0);
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
}

TEST(DrawText, AlignsRightAndClipsToTheRectangle) {
    TextPicture picture(120, 30);
    RECT rect{10, 5, 60, 25};
    DrawTextW(picture.dc(), L"ab", -1, &rect, DT_SINGLELINE | DT_RIGHT);
    RECT ink;
    ASSERT_GT(picture.CountNot(kWhite, &ink), 0);
    EXPECT_LE(ink.right, 60);
    EXPECT_GE(ink.right, 60 - 3);

    TextPicture clipped(120, 30);
    rect = RECT{10, 5, 25, 25};
    DrawTextW(clipped.dc(), L"WWWWWWWW", -1, &rect, DT_SINGLELINE);
    clipped.CountNot(kWhite, &ink);
    EXPECT_TRUE(Inside(ink, rect));
}

TEST(DrawText, WordBreakWrapsLinesWithinTheRectangleWidth) {
    TextPicture picture(200, 120);
    const wchar_t* text = L"one two three four five six seven eight";
    const int lineHeight = picture.Metrics().tmHeight;
    RECT measured{10, 10, 70, 10};
    const int height = DrawTextW(picture.dc(), text, -1, &measured, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(height, 3 * lineHeight);
    EXPECT_LE(measured.right, 70);
    EXPECT_EQ(measured.bottom, 10 + height);

    RECT rect{10, 10, 70, 110};
    DrawTextW(picture.dc(), text, -1, &rect, DT_WORDBREAK);
    RECT ink;
    ASSERT_GT(picture.CountNot(kWhite, &ink), 0);
    EXPECT_TRUE(Inside(ink, RECT{10, 10, 70, 10 + height}));
    EXPECT_GT(ink.bottom, 10 + 2 * lineHeight);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    TextPicture picture(100, 40);
    RECT rect{5, 6, 7, 8};
    const int height = DrawTextW(picture.dc(), L"Measure", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    const SIZE extent = picture.Extent(L"Measure");
    EXPECT_EQ(height, extent.cy);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    EXPECT_EQ(rect.right, 5 + extent.cx);
    EXPECT_EQ(rect.bottom, 6 + extent.cy);
    EXPECT_EQ(picture.CountNot(kWhite), 0);
}

TEST(DrawText, TakesOutMnemonicMarksUnlessToldNotTo) {
    TextPicture picture(100, 40);
    RECT marked{0, 0, 0, 0};
    RECT plain{0, 0, 0, 0};
    RECT literal{0, 0, 0, 0};
    DrawTextW(picture.dc(), L"&Save", -1, &marked, DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(picture.dc(), L"Save", -1, &plain, DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(picture.dc(), L"&Save", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(marked.right, plain.right);
    EXPECT_GT(literal.right, plain.right);
}

TEST(Fonts, MetricsAddUpAndGrowWithTheHeight) {
    TextPicture small(10, 10, -11);
    TextPicture large(10, 10, -24);
    const TEXTMETRICW a = small.Metrics();
    const TEXTMETRICW b = large.Metrics();
    EXPECT_EQ(a.tmHeight, a.tmAscent + a.tmDescent);
    EXPECT_GE(a.tmHeight, 11);
    EXPECT_GT(b.tmHeight, a.tmHeight);
    EXPECT_GT(b.tmAveCharWidth, a.tmAveCharWidth);
    EXPECT_EQ(small.Extent(L"x").cy, a.tmHeight);
}

TEST(Fonts, APositiveHeightIsTheCellHeight) {
    TextPicture picture(10, 10, 20);
    EXPECT_NEAR(picture.Metrics().tmHeight, 20, 1);
}

TEST(Fonts, GetObjectGivesBackTheLogFont) {
    HFONT font = Font(-13, L"Tahoma");
    LOGFONTW logFont{};
    ASSERT_EQ(GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfHeight, -13);
    EXPECT_STREQ(logFont.lfFaceName, L"Tahoma");
    DeleteObject(font);
}

TEST(Fonts, DialogBaseUnitsComeFromTheAlphabetAndTheHeight) {
    const SIZE units = platform::gdi::DialogBaseUnits(L"Tahoma", 8);
    LOGFONTW logFont{};
    logFont.lfHeight = -MulDiv(8, 96, 72);
    std::wcsncpy(logFont.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32W(dc, alphabet.c_str(), static_cast<int>(alphabet.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_EQ(units.cx, (extent.cx + 26) / 52);
    EXPECT_EQ(units.cy, metrics.tmHeight);
    EXPECT_GT(units.cx, 0);
}

}  // namespace
