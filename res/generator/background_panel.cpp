// The dark panel the login page is shown over: chamfered corners, the frame's border
// lines, a title band with the game's name and the two login tabs, and a loading notice.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "res/generator/background_parts.h"
#include "res/generator/emblem.h"
#include "res/generator/frame_style.h"
#include "res/generator/login_tab.h"
#include "res/generator/palette.h"
#include "res/generator/text.h"

namespace artwork {

namespace {

// The chamfer cut at each corner is 14 pixels, and the shadow reaches 6 pixels beyond the panel.
constexpr double kCorner = 14;
constexpr int kShadowSpread = 6;
constexpr double kTau = 2 * std::numbers::pi;

// The panel's outline moved inward by inset pixels (outward when negative).
void AddPanelOutline(cairo_t* cr, double inset) {
    // The cut changes by inset × 0.414. Inset 0.5 gives 13.79, and inset −6 gives 16.49. The floor
    // of 1 keeps the cut positive for deep insets.
    const double cut = std::max(kCorner - inset * (std::numbers::sqrt2 - 1), 1.0);
    const double left = kPanel.left + inset;
    const double top = kPanel.top + inset;
    const double right = kPanel.right - inset;
    const double bottom = kPanel.bottom - inset;
    cairo_move_to(cr, left + cut, top);
    cairo_line_to(cr, right - cut, top);
    cairo_line_to(cr, right, top + cut);
    cairo_line_to(cr, right, bottom - cut);
    cairo_line_to(cr, right - cut, bottom);
    cairo_line_to(cr, left + cut, bottom);
    cairo_line_to(cr, left, bottom - cut);
    cairo_line_to(cr, left, top + cut);
    cairo_close_path(cr);
}

// A soft shadow that fades out over a few pixels: the picture's partly transparent rim.
void DrawShadow(cairo_t* cr) {
    // The outlines are nested, from 6 pixels out down to 1, each at 0.09 alpha. A pixel k pixels
    // outside the panel is covered by 7 − k of them. That gives about 0.43 total alpha just
    // outside the edge and 0.09 at the rim.
    for (int spread = kShadowSpread; spread >= 1; --spread) {
        AddPanelOutline(cr, -spread);
        SetSource(cr, palette::kInk, 0.09);
        cairo_fill(cr);
    }
}

void DrawBody(cairo_t* cr) {
    // FillVertical fills and consumes this outline, so the whole body gets the dark gradient.
    AddPanelOutline(cr, 0);
    FillVertical(cr, kPanel.top, kPanel.bottom, {27, 34, 48}, {11, 14, 22});

    cairo_save(cr);
    // The clip stops the band's rectangles from spilling past the chamfered top corners.
    AddPanelOutline(cr, 0);
    cairo_clip(cr);
    cairo_rectangle(cr, kPanel.left, kPanel.top, kPanel.right - kPanel.left,
                    kPanelBandBottom - kPanel.top);
    // The band's gradient starts below the outer border lines and fills the rectangle path set
    // just above. The FillRect calls then build their own paths.
    FillVertical(cr, kPanel.top + kOuterLines, kPanelBandBottom, TitleRowShade(kOuterLines + 1),
                 TitleRowShade(kTitleHeight - 4));
    FillRect(cr, kPanel.left, kPanel.top + kOuterLines, kPanel.right - kPanel.left, 1,
             TitleRowShade(kOuterLines));
    // An amber line and an ink line on the two rows from kPanelBandBottom separate the band from
    // the body.
    FillRect(cr, kPanel.left, kPanelBandBottom, kPanel.right - kPanel.left, 1, palette::kAmberDim);
    FillRect(cr, kPanel.left, kPanelBandBottom + 1, kPanel.right - kPanel.left, 1, palette::kInk);
    cairo_restore(cr);

    // The same outer lines as the game window's frame.
    cairo_set_line_width(cr, 1.0);
    for (int depth = 0; depth < kOuterLines; ++depth) {
        // The +0.5 centres each 1-pixel stroke on a pixel row so the lines stay sharp. Depth 0 is
        // the outermost line.
        AddPanelOutline(cr, depth + 0.5);
        SetSource(cr, BorderShade(depth));
        cairo_stroke(cr);
    }
}

void DrawTitle(cairo_t* cr) {
    // This is the vertical middle of the band between the outer lines and kPanelBandBottom.
    const double centreY = (kPanel.top + kOuterLines + kPanelBandBottom) / 2.0;
    const TextLine name(cr, "VORLANE", {kSerifFamilies, 26, PANGO_WEIGHT_BOLD, 5});
    const TextBox ink = name.Ink();
    // Subtracting the ink's own offset puts the visible left edge of the name at x 236, whatever
    // the font's bearing. The y value centres the ink on centreY.
    const double x = 236 - ink.x;
    const double y = centreY - ink.y - ink.height / 2.0;
    // A dark copy shifted 1 right and 2 down is filled first, as a drop shadow under the gold.
    name.AddPath(x + 1, y + 2);
    SetSource(cr, palette::kInk, 0.8);
    cairo_fill(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, centreY - 11, 0, centreY + 11);
    AddStop(gold, 0, palette::kAmberGlow);
    AddStop(gold, 0.55, palette::kAmber);
    AddStop(gold, 1, palette::kAmberDeep);
    name.AddPath(x, y);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);

    // This is the right edge of the name's ink. The divider sits 14 pixels past it and the
    // subtitle 28 pixels past it.
    const double nameEnd = 236 + ink.width;
    FillRect(cr, static_cast<int>(nameEnd) + 14, static_cast<int>(centreY) - 9, 1, 18,
             palette::kSteel);
    const TextLine subtitle(cr, "登录器", {kCjkFamilies, 15, PANGO_WEIGHT_NORMAL, 2});
    const TextBox subInk = subtitle.Ink();
    subtitle.AddPath(nameEnd + 28 - subInk.x, centreY - subInk.y - subInk.height / 2.0);
    SetSource(cr, palette::kMist);
    cairo_fill(cr);

    // A thin amber rule fading in and out between the name and the tabs.
    const double ruleLeft = nameEnd + 110;
    const double ruleRight = kLoginMinimiseAt.x - 18;
    cairo_pattern_t* rule = cairo_pattern_create_linear(ruleLeft, 0, ruleRight, 0);
    AddStop(rule, 0, palette::kAmber, 0);
    AddStop(rule, 0.5, palette::kAmber, 0.45);
    AddStop(rule, 1, palette::kAmber, 0);
    cairo_set_source(cr, rule);
    cairo_rectangle(cr, ruleLeft, static_cast<int>(centreY), ruleRight - ruleLeft, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
}

// A recessed well the login page sits in, with amber brackets at its corners.
void DrawPageWell(cairo_t* cr) {
    cairo_set_line_width(cr, 1.0);
    const Colour rings[] = {palette::kInk, {44, 54, 74}};
    for (int ring = 0; ring < 2; ++ring) {
        SetSource(cr, rings[ring]);
        // The −0.5 offsets put ring 0 on the pixels directly around the page box, and ring 1 one
        // pixel further out.
        cairo_rectangle(cr, kLoginPage.left - ring - 0.5, kLoginPage.top - ring - 0.5,
                        kLoginPage.right - kLoginPage.left + 2 * ring + 1,
                        kLoginPage.bottom - kLoginPage.top + 2 * ring + 1);
        cairo_stroke(cr);
    }
    constexpr int kGap = 4;
    constexpr int kArm = 16;
    SetSource(cr, palette::kAmberDeep);
    cairo_set_line_width(cr, 2.0);
    const double left = kLoginPage.left - kGap;
    const double right = kLoginPage.right + kGap;
    const double top = kLoginPage.top - kGap;
    const double bottom = kLoginPage.bottom + kGap;
    for (const double x : {left, right}) {
        for (const double y : {top, bottom}) {
            // At each of the four corners, 4 pixels outside the page, both arms point back toward
            // the page along its edges, 16 pixels long. All four brackets are stroked in one pass.
            const double towardX = x == left ? kArm : -kArm;
            const double towardY = y == top ? kArm : -kArm;
            cairo_move_to(cr, x, y + towardY);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + towardX, y);
        }
    }
    cairo_stroke(cr);
}

void DrawLoadingNotice(cairo_t* cr) {
    const double cx = (kLoginPage.left + kLoginPage.right) / 2.0;
    const double cy = (kLoginPage.top + kLoginPage.bottom) / 2.0;

    // The emblem is drawn into a group and painted at 5% once, so its overlapping layers read as
    // one faint watermark instead of adding up.
    cairo_push_group(cr);
    DrawEmblem(cr, cx, cy, 340);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.05);

    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        const double angle = kTau * i / kDots - std::numbers::pi / 2;
        // Twelve dots sit on a circle of radius 14, centred 32 pixels above the page centre,
        // starting at the top. Alpha climbs from 0.15 at i 0 to 1.0 at i 11, like a spinner's
        // trail.
        SetSource(cr, palette::kAmber, 0.15 + 0.85 * i / (kDots - 1));
        cairo_arc(cr, cx + 14 * std::cos(angle), cy - 32 + 14 * std::sin(angle), 2.2, 0, kTau);
        cairo_fill(cr);
    }

    const TextLine notice(cr, "正在加载…", {kCjkFamilies, 18});
    notice.AddPathCentred(cx, cy + 4);
    SetSource(cr, palette::kPale);
    cairo_fill(cr);

    const TextLine loading(cr, "LOADING", {kSansFamilies, 10, PANGO_WEIGHT_NORMAL, 5});
    loading.AddPathCentred(cx + 2.5, cy + 28);
    SetSource(cr, palette::kAmber, 0.8);
    cairo_fill(cr);
}

}  // namespace

// The shadow must come before the body, and the tabs after the title band, so each lies over what
// it needs to cover.
void DrawPanel(cairo_t* cr) {
    DrawShadow(cr);
    DrawBody(cr);
    DrawTitle(cr);
    PaintLoginTab(cr, kLoginMinimiseAt, KeyState::kResting, LoginGlyph::kMinimise);
    PaintLoginTab(cr, kLoginCloseAt, KeyState::kResting, LoginGlyph::kClose);
    DrawPageWell(cr);
    DrawLoadingNotice(cr);
}

}  // namespace artwork
