#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/res/bitmap_cases.h"
#include "tests/unit/res/resource_bytes.h"

namespace res_test {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

DibView Bitmap(UINT id) {
    const ResourceEntry* entry = FindEntry(RT_BITMAP, nullptr, id);
    if (entry == nullptr) {
        throw std::runtime_error("bitmap " + std::to_string(id) + " is missing");
    }
    return DibView(*entry);
}

// The runs of black pixels in one row, as [begin, end) pairs.
std::vector<std::pair<int, int>> BlackRuns(const DibView& mask, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < mask.Width(); ++x) {
        if (mask.Pixel(x, y) != kBlack) {
            continue;
        }
        if (!runs.empty() && runs.back().second == x) {
            runs.back().second = x + 1;
        } else {
            runs.emplace_back(x, x + 1);
        }
    }
    return runs;
}

class PictureBitmap : public testing::TestWithParam<BitmapCase> {};

// Pure black is the launcher window's see-through colour.
TEST_P(PictureBitmap, HasNoPureBlackPixel) {
    const DibView dib = Bitmap(GetParam().id);
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            ASSERT_NE(dib.Pixel(x, y), kBlack) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPicture, PictureBitmap,
    testing::ValuesIn(CasesWhere([](const BitmapCase& c) { return !c.isMask; })), CaseName);

TEST(LoginMask, HoldsOnlyPureBlackAndWhite) {
    const DibView mask = Bitmap(IDB_LOGIN_MASK);
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            const Rgb p = mask.Pixel(x, y);
            ASSERT_TRUE(p == kBlack || p == kWhite) << "at " << x << "," << y;
        }
    }
}

TEST(LoginMask, IsATabWithTwoStudsAndTrimmedCorners) {
    const DibView mask = Bitmap(IDB_LOGIN_MASK);
    const int last = mask.Height() - 1;
    EXPECT_TRUE(BlackRuns(mask, 0).empty()) << "the top row is white";

    const auto studs = BlackRuns(mask, 1);
    ASSERT_EQ(studs.size(), 2u) << "two small bumps along the top edge";
    for (const auto& [begin, end] : studs) {
        EXPECT_LE(end - begin, 4);
    }

    for (const int row : {2, last}) {
        const auto runs = BlackRuns(mask, row);
        ASSERT_EQ(runs.size(), 1u) << "row " << row;
        EXPECT_GT(runs[0].first, 0) << "row " << row << " is trimmed on the left";
        EXPECT_LT(runs[0].second, mask.Width()) << "row " << row << " is trimmed on the right";
    }
    for (int row = 2; row <= last; ++row) {
        ASSERT_EQ(BlackRuns(mask, row).size(), 1u) << "row " << row << " is one solid run";
    }
    EXPECT_EQ(BlackRuns(mask, mask.Height() / 2),
              (std::vector<std::pair<int, int>>{{0, mask.Width()}}));
}

TEST(TitleMask, HasNoWhitePixel) {
    const DibView mask = Bitmap(IDB_TITLE_MASK);
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            ASSERT_NE(mask.Pixel(x, y), kWhite) << "at " << x << "," << y;
        }
    }
}

struct ButtonPair {
    UINT normal;
    UINT down;
};

class ButtonStates : public testing::TestWithParam<ButtonPair> {};

TEST_P(ButtonStates, PressedPictureDiffersFromNormal) {
    const DibView normal = Bitmap(GetParam().normal);
    const DibView down = Bitmap(GetParam().down);
    ASSERT_EQ(normal.Width(), down.Width());
    ASSERT_EQ(normal.Height(), down.Height());
    int changed = 0;
    for (int y = 0; y < normal.Height(); ++y) {
        for (int x = 0; x < normal.Width(); ++x) {
            changed += normal.Pixel(x, y) != down.Pixel(x, y);
        }
    }
    EXPECT_GT(changed, normal.Width() * normal.Height() / 4);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ButtonStates,
                         testing::Values(ButtonPair{IDB_LOGIN_CLOSE, IDB_LOGIN_CLOSE_DOWN},
                                         ButtonPair{IDB_LOGIN_MIN, IDB_LOGIN_MIN_DOWN},
                                         ButtonPair{IDB_MAXRESTORE, IDB_MAXRESTORE_DOWN},
                                         ButtonPair{IDB_REFRESH, IDB_REFRESH_DOWN},
                                         ButtonPair{IDB_EXIT, IDB_EXIT_DOWN},
                                         ButtonPair{IDB_MIN, IDB_MIN_DOWN},
                                         ButtonPair{IDB_PORTAL_HOME, IDB_PORTAL_HOME_DOWN},
                                         ButtonPair{IDB_PORTAL_PAY, IDB_PORTAL_PAY_DOWN},
                                         ButtonPair{IDB_PORTAL_CS, IDB_PORTAL_CS_DOWN},
                                         ButtonPair{IDB_PORTAL_BBS, IDB_PORTAL_BBS_DOWN}));

TEST(PortalButtons, CarryDifferentLabels) {
    const UINT ids[] = {IDB_PORTAL_HOME, IDB_PORTAL_PAY, IDB_PORTAL_CS, IDB_PORTAL_BBS};
    for (std::size_t a = 0; a < std::size(ids); ++a) {
        for (std::size_t b = a + 1; b < std::size(ids); ++b) {
            const DibView first = Bitmap(ids[a]);
            const DibView second = Bitmap(ids[b]);
            int differing = 0;
            for (int y = 0; y < first.Height(); ++y) {
                for (int x = 0; x < first.Width(); ++x) {
                    differing += first.Pixel(x, y) != second.Pixel(x, y);
                }
            }
            EXPECT_GT(differing, 20) << ids[a] << " and " << ids[b];
        }
    }
}

TEST(CallButton, LitFaceAddsTheIconOnlyLeftOfTheCaption) {
    const DibView lit = Bitmap(IDB_CALL_LIT);
    const DibView dark = Bitmap(IDB_CALL_DARK);
    int iconPixels = 0;
    for (int y = 0; y < lit.Height(); ++y) {
        for (int x = 0; x < lit.Width(); ++x) {
            if (x >= 24) {
                ASSERT_EQ(lit.Pixel(x, y), dark.Pixel(x, y)) << "at " << x << "," << y;
            } else {
                iconPixels += lit.Pixel(x, y) != dark.Pixel(x, y);
            }
        }
    }
    EXPECT_GT(iconPixels, 60);
}

}  // namespace
}  // namespace res_test
