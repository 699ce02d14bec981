// The four portal buttons of the game window's title bar, labelled in Chinese.
#include <string>

#include "res/generator/families.h"
#include "res/generator/frame_style.h"
#include "res/generator/key_face.h"
#include "res/generator/text.h"
#include "res/resource.h"

namespace artwork {

namespace {

constexpr int kWidth = 42;
constexpr int kHeight = 23;
constexpr int kTitleRowOfTop = 8;
constexpr double kLabelSize = 13.0;

struct PortalButton {
    UINT normalId;
    UINT downId;
    const char* name;
    const char* label;
};

constexpr PortalButton kButtons[] = {
    {IDB_PORTAL_HOME, IDB_PORTAL_HOME_DOWN, "home", "官网"},
    {IDB_PORTAL_PAY, IDB_PORTAL_PAY_DOWN, "pay", "充值"},
    {IDB_PORTAL_CS, IDB_PORTAL_CS_DOWN, "cs", "客服"},
    {IDB_PORTAL_BBS, IDB_PORTAL_BBS_DOWN, "bbs", "论坛"},
};

SurfacePtr DrawButton(const PortalButton& button, KeyState state) {
    SurfacePtr surface = NewSurface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    const ContextPtr cr = NewContext(surface.get());
    PaintTitleBand(cr.get(), kWidth, kHeight, kTitleRowOfTop, TitleEnd::kNone);
    DrawKeyFace(cr.get(), 0, 0, kWidth, kHeight, state);
    const TextLine label(cr.get(), button.label, {kCjkFamilies, kLabelSize});
    label.AddPathCentred(kWidth / 2.0, kHeight / 2.0 + 0.5);
    SetSource(cr.get(), StyleOf(state).ink);
    cairo_fill(cr.get());
    return surface;
}

}  // namespace

void AddPortalButtons(ArtworkSet& set) {
    for (const PortalButton& button : kButtons) {
        const std::string name = std::string("portal-") + button.name;
        set.AddBitmap(button.normalId, name, DrawButton(button, KeyState::kResting).get(),
                      DibDepth::kRgb24);
        set.AddBitmap(button.downId, name + "-down", DrawButton(button, KeyState::kLit).get(),
                      DibDepth::kRgb24);
    }
}

}  // namespace artwork
