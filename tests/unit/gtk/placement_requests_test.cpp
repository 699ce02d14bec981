#include "platform/backend/gtk/placement_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::gtk::PlacementRequests;
using Answer = PlacementRequests::Answer;

constexpr RECT kLogin{33, 13, 33 + 1008, 13 + 712};
constexpr RECT kMaximised{0, 32, 1280, 800};
constexpr RECT kMoved{153, 63, 153 + 1008, 63 + 712};

RECT At(int x, int y, const RECT& size) {
    return RECT{x, y, x + (size.right - size.left), y + (size.bottom - size.top)};
}

// The requests the model makes and the answers the server gives, in order, with what each
// answer means.
struct Case {
    const char* what;
    std::vector<RECT> asked;
    std::vector<RECT> answers;
    std::vector<Answer> meanings;
};

TEST(PlacementRequestsTest, TellsTheWindowManagersOwnChoiceFromAnswersOnTheirWay) {
    const Case cases[] = {
        {"the place asked", {kMaximised}, {kMaximised}, {Answer::Agreed}},
        {"a move answered before its resize",
         {kMaximised},
         {At(0, 32, kLogin), kMaximised},
         {Answer::OnItsWay, Answer::Agreed}},
        {"the place before the request, then the request",
         {kMaximised},
         {kLogin, kMaximised},
         {Answer::OnItsWay, Answer::Agreed}},
        {"a drag's steps answered late",
         {At(40, 13, kLogin), At(50, 20, kLogin), At(60, 30, kLogin)},
         {At(40, 13, kLogin), At(50, 20, kLogin), At(60, 30, kLogin)},
         {Answer::OnItsWay, Answer::OnItsWay, Answer::Agreed}},
        {"placed where nobody asked", {kMoved}, {At(0, 32, kMoved)}, {Answer::Elsewhere}},
        {"kept below a top bar", {At(153, 10, kLogin)}, {At(153, 32, kLogin)}, {Answer::Elsewhere}},
        {"sized to what nobody asked", {kMoved}, {RECT{153, 63, 1433, 863}}, {Answer::Elsewhere}},
        {"once agreed, the old place is news",
         {kMoved},
         {kMoved, kLogin},
         {Answer::Agreed, Answer::Elsewhere}},
    };
    for (const Case& c : cases) {
        PlacementRequests requests(kLogin);
        for (const RECT& rect : c.asked) {
            requests.Asked(rect);
        }
        ASSERT_EQ(c.answers.size(), c.meanings.size()) << c.what;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(requests.Answered(c.answers[i]), c.meanings[i]) << c.what << ", answer " << i;
        }
    }
}

TEST(PlacementRequestsTest, WhatTheModelTookIsWhatLaterAnswersAreMeasuredAgainst) {
    PlacementRequests requests(kLogin);
    requests.Asked(kMoved);
    const RECT placed = At(0, 32, kMoved);
    ASSERT_EQ(requests.Answered(placed), Answer::Elsewhere);
    requests.Settled(placed);
    EXPECT_EQ(requests.Last().left, 0);
    EXPECT_EQ(requests.Answered(placed), Answer::Agreed);
    // The requests made before it no longer count as on their way.
    EXPECT_EQ(requests.Answered(kMoved), Answer::Elsewhere);
}

}  // namespace
