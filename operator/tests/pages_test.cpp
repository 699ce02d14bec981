// Filling the embedded pages: every slot filled, every untrusted text escaped.
#include "operator/pages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "operator/page_template.h"

namespace vorlane::demo_operator {
namespace {

// Every test that needs a server record uses this one; the pages are expected to show it as 双线12区.
const GameServer& server_12() {
    return *find_game_server("12");
}

TEST(FillTemplate, PutsEscapedTextAndMarkupIntoTheirSlots) {
    // Escaped text and markup fill their slots differently: the first comes out with <, > and &
    // turned into entities, the second comes out byte for byte.
    const PageSlots slots = {{"name", Html::escape("<b>&")}, {"list", Html::markup("<li>x</li>")}};
    // The name slot appears twice and is filled both times with the same escaped text.
    EXPECT_EQ(fill_template("<p>{{name}}</p><ul>{{list}}</ul>{{name}}", slots),
              "<p>&lt;b&gt;&amp;</p><ul><li>x</li></ul>&lt;b&gt;&amp;");
    // A template with no {{ at all passes through unchanged, even when slot values are given.
    EXPECT_EQ(fill_template("no slots at all", slots), "no slots at all");
}

TEST(FillTemplate, ThrowsForSlotsWithoutValueOrClosingBraces) {
    const PageSlots slots = {{"name", Html::escape("x")}};
    // Both a slot name missing from the map and a {{ that is never closed throw, rather than
    // leaving the raw braces in the page.
    EXPECT_THROW(fill_template("{{other}}", slots), std::invalid_argument);
    EXPECT_THROW(fill_template("{{name", slots), std::invalid_argument);
}

TEST(Pages, RenderWithoutLeftoverSlots) {
    // One page of each kind, rendered with empty login inputs and non-ASCII text, to check that
    // each template is filled completely.
    const std::string pages[] = {
        render_login_page("", "", "12"),
        render_game_page("Ann", server_12()),
        render_platform_reply_page(R"({"errno":"2"})"),
        render_chat_page("在线客服"),
        render_notice_page("标题", "正文"),
    };
    for (const std::string& page : pages) {
        EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 40);
        // A leftover {{ would mean the renderer left a slot unfilled.
        EXPECT_EQ(page.find("{{"), std::string::npos) << page;
        EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    }
}

TEST(Pages, LoginPageShowsTheEscapedErrorAndKeepsNameAndServer) {
    // The user name carries a quote and an angle bracket that would end the value attribute if
    // they were not escaped.
    const std::string page = render_login_page("请输入密码。", "\"><script>x</script>", "3");
    EXPECT_NE(page.find(">请输入密码。</p>"), std::string::npos);
    EXPECT_NE(page.find("value=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\""), std::string::npos);
    // The script tag must not survive raw anywhere in the page, not just in the value attribute.
    EXPECT_EQ(page.find("<script>x"), std::string::npos);
    // Server "3" was passed, so only its option carries selected, while server 12 is listed
    // without it.
    EXPECT_NE(page.find("<option value=\"3\" selected>电信3区</option>"), std::string::npos);
    EXPECT_NE(page.find("<option value=\"12\">双线12区</option>"), std::string::npos);
    EXPECT_NE(page.find("action=\"/mini/kedo/login\""), std::string::npos);
}

TEST(Pages, GamePageShowsTheEscapedPlayerAndServer) {
    const std::string page = render_game_page("<img src=x onerror=alert(1)>", server_12());
    EXPECT_NE(page.find("<span id=\"player\">&lt;img src=x onerror=alert(1)&gt;</span>"),
              std::string::npos);
    EXPECT_NE(page.find("<span id=\"server\">双线12区</span>"), std::string::npos);
    // The raw <img must appear nowhere; only the escaped form inside the player span may.
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("<canvas"), std::string::npos);
}

TEST(Pages, PlatformReplyPageBodyIsTheEscapedJsonAlone) {
    const std::string json = R"({"errno":"0","data":{"user_name":"<a>"}})";
    // The JSON's quotes become &quot;, and the body holds that escaped text and nothing else.
    EXPECT_NE(render_platform_reply_page(json).find(
                  "<body>{&quot;errno&quot;:&quot;0&quot;,&quot;data&quot;:{&quot;user_name&quot;:"
                  "&quot;&lt;a&gt;&quot;}}</body>"),
              std::string::npos);
}

TEST(Pages, ChatPageCarriesTheAgentNameForTheBridge) {
    const std::string page = render_chat_page("客服\"小A\"");
    // The quotes inside the agent name are escaped so that they cannot end the data-agent
    // attribute.
    EXPECT_NE(page.find("data-agent=\"客服&quot;小A&quot;\""), std::string::npos);
    EXPECT_NE(page.find("getGsName"), std::string::npos);
    EXPECT_NE(page.find("getNewMsg"), std::string::npos);
}

}  // namespace
}  // namespace vorlane::demo_operator
