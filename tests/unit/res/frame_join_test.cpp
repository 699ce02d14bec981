#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "res/resource.h"
#include "tests/unit/res/resource_bytes.h"

namespace res_test {
namespace {

enum class Edge { kTop, kBottom, kLeft, kRight };

// A strip of pixels along one edge of a bitmap, from `from` for `count` pixels.
struct Strip {
    UINT id;
    Edge edge;
    int from;
    int count;  // 0: the whole edge
};

std::vector<Rgb> Pixels(const Strip& strip) {
    const DibView dib(*FindEntry(RT_BITMAP, nullptr, strip.id));
    const bool row = strip.edge == Edge::kTop || strip.edge == Edge::kBottom;
    const int length = strip.count != 0 ? strip.count : (row ? dib.Width() : dib.Height());
    std::vector<Rgb> pixels;
    for (int i = strip.from; i < strip.from + length; ++i) {
        switch (strip.edge) {
            case Edge::kTop:
                pixels.push_back(dib.Pixel(i, 0));
                break;
            case Edge::kBottom:
                pixels.push_back(dib.Pixel(i, dib.Height() - 1));
                break;
            case Edge::kLeft:
                pixels.push_back(dib.Pixel(0, i));
                break;
            case Edge::kRight:
                pixels.push_back(dib.Pixel(dib.Width() - 1, i));
                break;
        }
    }
    return pixels;
}

// Two strips that end up side by side on screen and must continue each other.
struct Join {
    const char* what;
    Strip first;
    Strip second;
};

std::ostream& operator<<(std::ostream& out, const Join& join) {
    return out << join.what;
}

class FrameJoin : public testing::TestWithParam<Join> {};

TEST_P(FrameJoin, NeighbouringEdgesMatch) {
    EXPECT_EQ(Pixels(GetParam().first), Pixels(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    Frame, FrameJoin,
    testing::Values(Join{"title left into middle",
                         {IDB_TITLE_LEFT, Edge::kRight, 0, 0},
                         {IDB_TITLE_MIDDLE, Edge::kLeft, 0, 0}},
                    Join{"title middle into itself",
                         {IDB_TITLE_MIDDLE, Edge::kRight, 0, 0},
                         {IDB_TITLE_MIDDLE, Edge::kLeft, 0, 0}},
                    Join{"title middle into right",
                         {IDB_TITLE_MIDDLE, Edge::kRight, 0, 0},
                         {IDB_TITLE_RIGHT, Edge::kLeft, 0, 0}},
                    Join{"chat title into middle",
                         {IDB_CHAT_TITLE_LEFT, Edge::kRight, 0, 0},
                         {IDB_TITLE_MIDDLE, Edge::kLeft, 0, 0}},
                    Join{"left border into itself",
                         {IDB_FRAME_LEFT, Edge::kBottom, 0, 0},
                         {IDB_FRAME_LEFT, Edge::kTop, 0, 0}},
                    Join{"right border into itself",
                         {IDB_FRAME_RIGHT, Edge::kBottom, 0, 0},
                         {IDB_FRAME_RIGHT, Edge::kTop, 0, 0}},
                    Join{"bottom border into itself",
                         {IDB_FRAME_BOTTOM, Edge::kRight, 0, 0},
                         {IDB_FRAME_BOTTOM, Edge::kLeft, 0, 0}},
                    Join{"left border into its corner",
                         {IDB_FRAME_LEFT, Edge::kBottom, 0, 0},
                         {IDB_FRAME_CORNER_LEFT, Edge::kTop, 0, 0}},
                    Join{"left corner into bottom border",
                         {IDB_FRAME_CORNER_LEFT, Edge::kRight, 0, 0},
                         {IDB_FRAME_BOTTOM, Edge::kLeft, 0, 0}},
                    Join{"right border into its corner",
                         {IDB_FRAME_RIGHT, Edge::kBottom, 0, 0},
                         {IDB_FRAME_CORNER_RIGHT, Edge::kTop, 0, 0}},
                    Join{"bottom border into right corner",
                         {IDB_FRAME_BOTTOM, Edge::kRight, 0, 0},
                         {IDB_FRAME_CORNER_RIGHT, Edge::kLeft, 0, 0}},
                    // The outer lines run from the title bar's ends down the borders.
                    Join{"title left end into left border",
                         {IDB_TITLE_LEFT, Edge::kBottom, 0, 4},
                         {IDB_FRAME_LEFT, Edge::kTop, 0, 4}},
                    Join{"chat title end into left border",
                         {IDB_CHAT_TITLE_LEFT, Edge::kBottom, 0, 4},
                         {IDB_FRAME_LEFT, Edge::kTop, 0, 4}},
                    Join{"title right end into right border",
                         {IDB_TITLE_RIGHT, Edge::kBottom, 72, 4},
                         {IDB_FRAME_RIGHT, Edge::kTop, 4, 4}}));

// Title-bar buttons stand at y -1: picture row r lies over title row r - 1.
TEST(TitleButtons, EdgesContinueTheTitleBandTheyStandOn) {
    const DibView middle(*FindEntry(RT_BITMAP, nullptr, IDB_TITLE_MIDDLE));
    for (const UINT id : {IDB_MAXRESTORE, IDB_MAXRESTORE_DOWN, IDB_REFRESH, IDB_REFRESH_DOWN,
                          IDB_EXIT, IDB_EXIT_DOWN, IDB_MIN, IDB_MIN_DOWN}) {
        const DibView button(*FindEntry(RT_BITMAP, nullptr, id));
        for (int y = 1; y < button.Height(); ++y) {
            for (const int x : {0, button.Width() - 1}) {
                ASSERT_EQ(button.Pixel(x, y), middle.Pixel(0, y - 1))
                    << "bitmap " << id << " at " << x << "," << y;
            }
        }
    }
}

// The launcher writes its welcome text over the title bar from x 100 on; from a little
// before that the left end is plain band, so nothing of the picture runs under the text.
TEST(TitleLeft, LeavesPlainBandWhereTheWelcomeTextGoes) {
    const DibView left(*FindEntry(RT_BITMAP, nullptr, IDB_TITLE_LEFT));
    const DibView middle(*FindEntry(RT_BITMAP, nullptr, IDB_TITLE_MIDDLE));
    for (int x = 96; x < left.Width(); ++x) {
        for (int y = 0; y < left.Height(); ++y) {
            ASSERT_EQ(left.Pixel(x, y), middle.Pixel(0, y)) << "at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace res_test
