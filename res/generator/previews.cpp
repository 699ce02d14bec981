// Composed pictures for looking at the skin as a whole: the game window's frame with its
// controls, the chat window's title, and the login layout with a lit button. They go only
// into the artwork folder.
#include "res/generator/background_parts.h"
#include "res/generator/families.h"
#include "res/generator/frame_style.h"
#include "res/generator/login_tab.h"
#include "res/generator/palette.h"
#include "res/generator/text.h"
#include "res/resource.h"

namespace artwork {

namespace {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 200;
constexpr int kChatWidth = 450;
constexpr int kChatHeight = 120;

class Composer {
public:
    Composer(const ArtworkSet& set, int width, int height)
        : set_(set),
          surface_(NewSurface(CAIRO_FORMAT_RGB24, width, height)),
          cr_(NewContext(surface_.get())) {}

    cairo_t* Context() const { return cr_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }

    void Place(UINT id, int x, int y) {
        cairo_set_source_surface(cr_.get(), set_.Picture(id), x, y);
        cairo_paint(cr_.get());
    }

    void Tile(UINT id, int left, int top, int right, int bottom) {
        cairo_save(cr_.get());
        cairo_rectangle(cr_.get(), left, top, right - left, bottom - top);
        cairo_clip(cr_.get());
        cairo_set_source_surface(cr_.get(), set_.Picture(id), left, top);
        cairo_pattern_set_extend(cairo_get_source(cr_.get()), CAIRO_EXTEND_REPEAT);
        cairo_paint(cr_.get());
        cairo_restore(cr_.get());
    }

    void Caption(const char* text, double x, double y, double size) {
        const TextLine line(cr_.get(), text, {kCjkFamilies, size});
        line.AddPath(x, y);
        SetSource(cr_.get(), palette::kAmber);
        cairo_fill(cr_.get());
    }

    // The frame every skinned window shares: title band, side and bottom borders, corners.
    void Frame(UINT titleLeft, int width, int height) {
        FillRect(cr_.get(), 0, 0, width, height, {88, 96, 110});
        Place(titleLeft, 0, 0);
        Tile(IDB_TITLE_MIDDLE, kTitleLeftWidth, 0, width - kTitleRightWidth, kTitleHeight);
        Place(IDB_TITLE_RIGHT, width - kTitleRightWidth, 0);
        Tile(IDB_FRAME_LEFT, 0, kTitleHeight, kBorderWidth, height - kBorderWidth);
        Tile(IDB_FRAME_RIGHT, width - kBorderWidth, kTitleHeight, width, height - kBorderWidth);
        Tile(IDB_FRAME_BOTTOM, kBorderWidth, height - kBorderWidth, width - kBorderWidth, height);
        Place(IDB_FRAME_CORNER_LEFT, 0, height - kBorderWidth);
        Place(IDB_FRAME_CORNER_RIGHT, width - kBorderWidth, height - kBorderWidth);
    }

private:
    const ArtworkSet& set_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

void AddGamePreview(ArtworkSet& set) {
    constexpr int w = kGameWidth;
    Composer game(set, w, kGameHeight);
    game.Frame(IDB_TITLE_LEFT, w, kGameHeight);
    game.Caption("欢迎您，勇士 · 当前服务器：晨星", 100, 14, 12);
    game.Place(IDB_EXIT, w - 38, -1);
    game.Place(IDB_MAXRESTORE_DOWN, w - 74, -1);
    game.Place(IDB_MIN, w - 110, -1);
    game.Place(IDB_REFRESH, w - 146, -1);
    game.Place(IDB_PORTAL_BBS, w - 202, 8);
    game.Place(IDB_PORTAL_PAY_DOWN, w - 249, 8);
    game.Place(IDB_PORTAL_CS, w - 296, 8);
    game.Place(IDB_PORTAL_HOME, w - 343, 8);
    game.Place(IDB_CALL_LIT, w - 498, 6);
    game.Caption("星语", w - 498 + 24, 12, 12);
    game.Place(IDB_EXIT_DOWN, w - 38, 60);
    game.Place(IDB_REFRESH_DOWN, w - 74, 60);
    game.Place(IDB_MIN_DOWN, w - 110, 60);
    game.Place(IDB_CALL_DARK, w - 498, 60);
    set.AddPreview("game-frame", game.Surface());
}

void AddChatPreview(ArtworkSet& set) {
    Composer chat(set, kChatWidth, kChatHeight);
    chat.Frame(IDB_CHAT_TITLE_LEFT, kChatWidth, kChatHeight);
    chat.Place(IDB_EXIT, kChatWidth - 38, -1);
    chat.Caption("星语正在和您通话", 30, 14, 12);
    set.AddPreview("chat-frame", chat.Surface());
}

// The background with the lit close button laid in through its mask.
void AddLoginPreview(ArtworkSet& set) {
    Composer login(set, kCanvasWidth, kCanvasHeight);
    FillRect(login.Context(), 0, 0, kCanvasWidth, kCanvasHeight, {120, 130, 140});
    login.Place(IDR_BACKGROUND_PNG, 0, 0);
    cairo_t* cr = login.Context();
    for (int y = 0; y < kLoginTabHeight; ++y) {
        for (int x = 0; x < kLoginTabWidth; ++x) {
            if (InsideLoginTab(x, y)) {
                cairo_set_source_surface(cr, set.Picture(IDB_LOGIN_CLOSE_DOWN), kLoginCloseAt.x,
                                         kLoginCloseAt.y);
                cairo_rectangle(cr, kLoginCloseAt.x + x, kLoginCloseAt.y + y, 1, 1);
                cairo_fill(cr);
            }
        }
    }
    set.AddPreview("login", login.Surface());
}

}  // namespace

void AddPreviews(ArtworkSet& set) {
    AddGamePreview(set);
    AddChatPreview(set);
    AddLoginPreview(set);
}

}  // namespace artwork
