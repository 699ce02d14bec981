#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_context.h"

namespace platform::gdi {
namespace {

// The platform's dialog font: 8 points at 96 dpi.
constexpr LONG kDialogFontHeight = -11;
constexpr int kMaxEmPixels = 1000;
// Where faces we do not have fall back to, Latin first, then CJK.
constexpr const char* kFallbackFamilies = "DejaVu Sans,WenQuanYi Micro Hei";

std::wstring FaceOf(const LOGFONTW& logFont) {
    return std::wstring(logFont.lfFaceName, wcsnlen(logFont.lfFaceName, LF_FACESIZE));
}

// The platform's generic dialog faces all stand for Tahoma.
std::string FamilyList(const std::wstring& face) {
    static const wchar_t* const kDialogFaces[] = {L"", L"MS Shell Dlg", L"MS Shell Dlg 2",
                                                  L"MS Sans Serif", L"System"};
    const bool dialogFace = std::any_of(std::begin(kDialogFaces), std::end(kDialogFaces),
                                        [&face](const wchar_t* name) { return face == name; });
    std::string family = dialogFace ? "Tahoma" : Utf8(face);
    std::replace(family.begin(), family.end(), ',', ' ');  // a comma would split the list
    return family + "," + kFallbackFamilies;
}

FontDescriptionPtr Describe(const LOGFONTW& logFont, int emPixels) {
    FontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), FamilyList(FaceOf(logFont)).c_str());
    pango_font_description_set_absolute_size(font.get(), emPixels * PANGO_SCALE);
    const LONG weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    pango_font_description_set_weight(
        font.get(), static_cast<PangoWeight>(std::clamp<LONG>(weight, 100, 1000)));
    pango_font_description_set_style(font.get(),
                                     logFont.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return font;
}

FontMetrics Measure(const PangoFontDescription* font, int emPixels) {
    LayoutPtr sample = NewLayout(font, L"x", true);
    PangoRectangle logical;
    pango_layout_get_extents(sample.get(), nullptr, &logical);
    const int baseline = pango_layout_get_baseline(sample.get());
    FontMetrics metrics;
    metrics.ascent = PANGO_PIXELS_CEIL(baseline);
    metrics.descent = PANGO_PIXELS_CEIL(logical.height - baseline);
    metrics.internalLeading = std::max(0, metrics.ascent + metrics.descent - emPixels);
    metrics.averageCharWidth = PANGO_PIXELS(logical.width);
    int widest = 0;
    pango_layout_get_pixel_size(NewLayout(font, L"W", true).get(), &widest, nullptr);
    metrics.maxCharWidth = widest;
    return metrics;
}

// Negative heights are the character height, positive ones the cell height.
int EmPixels(const LOGFONTW& logFont) {
    if (logFont.lfHeight == 0) {
        return -kDialogFontHeight;
    }
    if (logFont.lfHeight < 0) {
        return logFont.lfHeight < -kMaxEmPixels ? kMaxEmPixels : -logFont.lfHeight;
    }
    const int cell = std::min<LONG>(logFont.lfHeight, kMaxEmPixels);
    const FontMetrics atCell = Measure(Describe(logFont, cell).get(), cell);
    const int measured = std::max(1, atCell.ascent + atCell.descent);
    return std::max(1, (cell * cell + measured / 2) / measured);
}

LOGFONTW LogFont(LONG height, LONG weight, const wchar_t* face) {
    LOGFONTW logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return logFont;
}

}  // namespace

const PangoFontDescription* FontObject::Description() const {
    Resolve();
    return description_.get();
}

const FontMetrics& FontObject::Metrics() const {
    Resolve();
    return metrics_;
}

void FontObject::Resolve() const {
    if (description_) {
        return;
    }
    const int em = EmPixels(logFont);
    description_ = Describe(logFont, em);
    metrics_ = Measure(description_.get(), em);
}

FontObject* StockFont(int index) {
    // Never destroyed, so handles stay usable while the program ends.
    static auto& fonts = *new std::map<int, FontObject*>;
    auto found = fonts.find(index);
    if (found == fonts.end()) {
        const LOGFONTW logFont = index == SYSTEM_FONT
                                     ? LogFont(16, FW_BOLD, L"System")
                                     : LogFont(kDialogFontHeight, FW_NORMAL, L"MS Shell Dlg");
        auto* font = new FontObject(logFont, true);
        Register(font);
        found = fonts.emplace(index, font).first;
    }
    return found->second;
}

SIZE DialogBaseUnits(const wchar_t* faceName, int pointSize) {
    const LOGFONTW logFont =
        LogFont(-MulDiv(pointSize, 96, 72), FW_NORMAL, faceName != nullptr ? faceName : L"");
    const FontObject font(logFont, false);
    int width = 0;
    pango_layout_get_pixel_size(
        NewLayout(font.Description(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", true)
            .get(),
        &width, nullptr);
    return SIZE{(width + 26) / 52, font.Metrics().ascent + font.Metrics().descent};
}

}  // namespace platform::gdi

using namespace platform::gdi;

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(number) * numerator;
    const long long magnitude = std::llabs(product);
    const long long divisor = std::llabs(static_cast<long long>(denominator));
    const long long quotient = (magnitude + divisor / 2) / divisor;  // halves round away from 0
    if (quotient > INT_MAX) {
        return -1;
    }
    return (product < 0) != (denominator < 0) ? -static_cast<int>(quotient)
                                              : static_cast<int>(quotient);
}

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (logFont == nullptr) {
        return nullptr;
    }
    LOGFONTW copy = *logFont;
    copy.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return Register(new FontObject(copy, false));
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    const DeviceContextObject* context = AsDc(dc);
    if (context == nullptr || metrics == nullptr) {
        return FALSE;
    }
    const FontObject& font = SelectedFont(*context);
    const FontMetrics& m = font.Metrics();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = m.ascent + m.descent;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmAveCharWidth = m.averageCharWidth;
    metrics->tmMaxCharWidth = m.maxCharWidth;
    metrics->tmWeight = font.logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : font.logFont.lfWeight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = L' ';
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = L'?';
    metrics->tmBreakChar = L' ';
    metrics->tmItalic = font.logFont.lfItalic;
    metrics->tmUnderlined = font.logFont.lfUnderline;
    metrics->tmStruckOut = font.logFont.lfStrikeOut;
    metrics->tmPitchAndFamily = FF_SWISS | 0x07;  // variable pitch, vector, TrueType
    metrics->tmCharSet = font.logFont.lfCharSet;
    return TRUE;
}
