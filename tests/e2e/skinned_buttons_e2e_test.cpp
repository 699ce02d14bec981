// The launcher window's skinned buttons under a real pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/launcher_on_screen.h"

namespace e2e {
namespace {

constexpr unsigned kTooltipBackground = 0xFFFFE1;

Point CentreOf(const Box& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

using SkinnedButtonsOnScreen = LauncherOnScreen;

TEST_F(SkinnedButtonsOnScreen, ClickingCloseEndsTheLauncherWithStatusZero) {
    const Point close = OnScreen(CentreOf(kCloseButton));
    session_->Input().Click(close.x, close.y);
    const auto status = session_->Launcher().WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the close button's click";
    EXPECT_EQ(*status, 0);
}

// Inside the mask's shape the hovered button shows its pressed face; after a rest a tooltip
// (the system's info background) opens near the pointer.
TEST_F(SkinnedButtonsOnScreen, HoverOverCloseShowsItsHoverFaceThenItsTooltip) {
    const ArtworkPicture hoverFace(ArtworkPath("144-login-close-down.png"));
    const ArtworkPicture mask(ArtworkPath("145-login-mask.png"));
    const Point pointer = OnScreen(CentreOf(kCloseButton));
    session_->Input().Glide(pointer.x - 60, pointer.y, pointer.x, pointer.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto hovered = session_->Shoot("hovered");
    int inShape = 0;
    int wrong = 0;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (mask.PremultipliedRgb(x, y) != 0) {
                continue;
            }
            ++inShape;
            const Point at = OnScreen({kCloseButton.left + x, kCloseButton.top + y});
            const unsigned seen = hovered->Pixel(at.x, at.y);
            if (!CloseColours(seen, hoverFace.PremultipliedRgb(x, y), 3) && ++wrong <= 5) {
                ADD_FAILURE() << "button pixel " << x << "," << y << " shows " << std::hex << seen;
            }
        }
    }
    EXPECT_GT(inShape, 0);
    EXPECT_EQ(wrong, 0);

    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto withTooltip = session_->Shoot("tooltip");
    int tooltipPixels = 0;
    for (int y = pointer.y; y < pointer.y + 80 && y < withTooltip->Height(); ++y) {
        for (int x = pointer.x - 200; x < pointer.x + 200 && x < withTooltip->Width(); ++x) {
            if (x >= 0 && withTooltip->Pixel(x, y) == kTooltipBackground) {
                ++tooltipPixels;
            }
        }
    }
    EXPECT_GT(tooltipPixels, 100) << "no tooltip below the pointer";
}

}  // namespace
}  // namespace e2e
