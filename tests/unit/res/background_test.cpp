#include <gtest/gtest.h>

#include "platform/gdi/image_decoders.h"
#include "res/resource.h"
#include "tests/unit/res/resource_bytes.h"

namespace res_test {
namespace {

constexpr int kWidth = 1008;
constexpr int kHeight = 712;

class BackgroundPicture : public testing::Test {
protected:
    void SetUp() override {
        const ResourceEntry* entry = FindEntry(0, L"PNG", IDR_BACKGROUND_PNG);
        ASSERT_NE(entry, nullptr);
        colourType_ = PngColourType(*entry);
        picture_ = platform::gdi::DecodePng(entry->data, entry->size);
        ASSERT_NE(picture_, nullptr);
    }

    int Alpha(int x, int y) const { return AlphaAt(picture_.get(), x, y); }

    int colourType_ = -1;
    platform::gdi::SurfacePtr picture_;
};

TEST_F(BackgroundPicture, Is1008By712WithAlpha) {
    EXPECT_EQ(cairo_image_surface_get_width(picture_.get()), kWidth);
    EXPECT_EQ(cairo_image_surface_get_height(picture_.get()), kHeight);
    EXPECT_EQ(colourType_, 6) << "a PNG of colour with alpha";
}

TEST_F(BackgroundPicture, IsSeeThroughOutsideItsBoxWithSoftEdges) {
    int transparent = 0;
    int partial = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int alpha = Alpha(x, y);
            const bool inBox = x >= 18 && x <= 979 && y >= 18 && y <= 658;
            if (!inBox) {
                ASSERT_EQ(alpha, 0) << "at " << x << "," << y;
            }
            transparent += alpha == 0;
            partial += alpha > 0 && alpha < 255;
        }
    }
    const double transparentShare = static_cast<double>(transparent) / (kWidth * kHeight);
    EXPECT_GT(transparentShare, 0.15);
    EXPECT_LT(transparentShare, 0.40);
    EXPECT_GT(partial, 2000) << "a band of partly transparent pixels softens the outline";
}

// The login page and the two login buttons lie over solid panel.
TEST_F(BackgroundPicture, PanelIsOpaqueUnderTheLoginPageAndButtons) {
    struct Area {
        int left, top, width, height;
    };
    const Area areas[] = {{194, 118, 753, 511}, {930, 72, 33, 36}, {888, 72, 33, 36}};
    for (const Area& area : areas) {
        for (int y = area.top; y < area.top + area.height; ++y) {
            for (int x = area.left; x < area.left + area.width; ++x) {
                ASSERT_EQ(Alpha(x, y), 255) << "at " << x << "," << y;
            }
        }
    }
}

// Where the mask keeps the button, its resting picture shows exactly the background, so
// the button cannot be told from the picture until it lights up.
TEST_F(BackgroundPicture, RestingLoginButtonsMatchItWhereTheyStand) {
    const DibView mask(*FindEntry(RT_BITMAP, nullptr, IDB_LOGIN_MASK));
    struct Placed {
        UINT id;
        int x, y;
    };
    for (const Placed& button :
         {Placed{IDB_LOGIN_CLOSE, 930, 72}, Placed{IDB_LOGIN_MIN, 888, 72}}) {
        const DibView picture(*FindEntry(RT_BITMAP, nullptr, button.id));
        const unsigned char* pixels = cairo_image_surface_get_data(picture_.get());
        const int stride = cairo_image_surface_get_stride(picture_.get());
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (mask.Pixel(x, y) != Rgb{0, 0, 0}) {
                    continue;
                }
                const unsigned char* p = pixels + (button.y + y) * stride + (button.x + x) * 4;
                const Rgb background{p[2], p[1], p[0]};  // opaque, so not premultiplied
                ASSERT_EQ(picture.Pixel(x, y), background)
                    << "bitmap " << button.id << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace res_test
