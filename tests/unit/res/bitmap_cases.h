// Every bitmap resource with its size and depth.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "res/resource.h"

namespace res_test {

struct BitmapCase {
    UINT id;
    int width;
    int height;
    int bitCount;
    bool isMask;
};

inline constexpr BitmapCase kBitmapCases[] = {
    {IDB_LOGIN_CLOSE, 33, 36, 24, false},
    {IDB_LOGIN_CLOSE_DOWN, 33, 36, 24, false},
    {IDB_LOGIN_MASK, 33, 36, 24, true},
    {IDB_LOGIN_MIN, 33, 36, 24, false},
    {IDB_LOGIN_MIN_DOWN, 33, 36, 24, false},
    {IDB_MAXRESTORE, 33, 36, 24, false},
    {IDB_MAXRESTORE_DOWN, 33, 36, 24, false},
    {IDB_REFRESH, 33, 36, 24, false},
    {IDB_REFRESH_DOWN, 33, 36, 24, false},
    {IDB_EXIT, 33, 36, 24, false},
    {IDB_EXIT_DOWN, 33, 36, 24, false},
    {IDB_TITLE_MASK, 33, 36, 24, true},
    {IDB_MIN, 33, 36, 24, false},
    {IDB_MIN_DOWN, 33, 36, 24, false},
    {IDB_PORTAL_HOME, 42, 23, 24, false},
    {IDB_PORTAL_PAY, 42, 23, 24, false},
    {IDB_PORTAL_CS, 42, 23, 24, false},
    {IDB_PORTAL_BBS, 42, 23, 24, false},
    {IDB_PORTAL_HOME_DOWN, 42, 23, 24, false},
    {IDB_PORTAL_PAY_DOWN, 42, 23, 24, false},
    {IDB_PORTAL_CS_DOWN, 42, 23, 24, false},
    {IDB_PORTAL_BBS_DOWN, 42, 23, 24, false},
    {IDB_FRAME_BOTTOM, 8, 8, 24, false},
    {IDB_FRAME_LEFT, 8, 15, 24, false},
    {IDB_FRAME_CORNER_LEFT, 8, 8, 24, false},
    {IDB_TITLE_LEFT, 200, 39, 32, false},
    {IDB_FRAME_RIGHT, 8, 15, 24, false},
    {IDB_FRAME_CORNER_RIGHT, 8, 8, 24, false},
    {IDB_TITLE_RIGHT, 76, 39, 32, false},
    {IDB_TITLE_MIDDLE, 138, 39, 32, false},
    {IDB_CALL_LIT, 150, 28, 24, false},
    {IDB_CALL_DARK, 150, 28, 24, false},
    {IDB_CHAT_TITLE_LEFT, 200, 39, 24, false},
};

inline std::ostream& operator<<(std::ostream& out, const BitmapCase& c) {
    return out << "bitmap " << c.id;
}

template <typename Predicate>
std::vector<BitmapCase> CasesWhere(Predicate keep) {
    std::vector<BitmapCase> cases;
    for (const BitmapCase& c : kBitmapCases) {
        if (keep(c)) {
            cases.push_back(c);
        }
    }
    return cases;
}

inline std::string CaseName(const testing::TestParamInfo<BitmapCase>& info) {
    return "Id" + std::to_string(info.param.id);
}

}  // namespace res_test
