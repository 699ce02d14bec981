#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tests/support/test_picture.h"

namespace {

struct CombineCase {
    const char* name;
    int mode;
    int complexity;
    RECT box;
    POINT inside;
    POINT outside;
};

// a = (0,0)-(10,10), b = (5,5)-(15,15).
const CombineCase kCombineCases[] = {
    {"and", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
    {"or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
    {"xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
    {"diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 8}, {7, 7}},
    {"copy", RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
};

TEST(CombineRgn, CombinesByModeAndReportsComplexityBoxAndMembers) {
    for (const CombineCase& c : kCombineCases) {
        SCOPED_TRACE(c.name);
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.complexity);
        RECT box;
        EXPECT_EQ(GetRgnBox(result, &box), c.complexity);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_TRUE(PtInRegion(result, c.inside.x, c.inside.y));
        EXPECT_FALSE(PtInRegion(result, c.outside.x, c.outside.y));
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(result);
    }
}

TEST(CombineRgn, TheDestinationMayBeASourceAndDisjointRegionsGiveNothingInCommon) {
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(10, 10, 12, 12);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), NULLREGION);
    EXPECT_EQ(CombineRgn(b, b, b, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Regions, OffsetSetAndEquality) {
    HRGN a = CreateRectRgn(0, 0, 4, 3);
    const RECT rect{10, 20, 14, 23};
    HRGN b = CreateRectRgnIndirect(&rect);
    EXPECT_FALSE(EqualRgn(a, b));
    EXPECT_EQ(OffsetRgn(a, 10, 20), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(a, b));
    EXPECT_TRUE(SetRectRgn(b, 7, 8, 1, 2));  // corners in either order
    EXPECT_TRUE(PtInRegion(b, 1, 2));
    EXPECT_FALSE(PtInRegion(b, 7, 8));
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Regions, DeletedRegionsAreRefused) {
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    DeleteObject(a);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), ERROR);
    EXPECT_FALSE(PtInRegion(a, 1, 1));
    EXPECT_FALSE(DeleteObject(a));
}

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(Regions, GetClipBoxGivesTheDrawablePartInLogicalCoordinates) {
    TestPicture picture(20, 10);
    SetViewportOrgEx(picture.dc(), 3, 2, nullptr);
    RECT box;
    EXPECT_EQ(GetClipBox(picture.dc(), &box), SIMPLEREGION);
    ExpectRect(box, -3, -2, 17, 8);
    IntersectClipRect(picture.dc(), 1, 1, 4, 5);
    EXPECT_EQ(GetClipBox(picture.dc(), &box), SIMPLEREGION);
    ExpectRect(box, 1, 1, 4, 5);
    IntersectClipRect(picture.dc(), 10, 10, 12, 12);
    EXPECT_EQ(GetClipBox(picture.dc(), &box), NULLREGION);
    ExpectRect(box, 0, 0, 0, 0);
}

}  // namespace
