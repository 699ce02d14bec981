// The site's routes over real HTTP on loopback: login, game page, platform API, chat,
// portal links, request records, errors, and the signing key never leaving the site.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "operator/signature.h"
#include "operator/tests/raw_connection.h"
#include "operator/tests/site_fixture.h"

namespace vorlane::demo_operator {
namespace {

// Parses with jsoncpp. On failure it reports both the errors and the text that failed, and still
// returns the partial value.
Json::Value parse_json(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors))
        << errors << "\n"
        << text;
    return value;
}

// What a browser shows as the body text of the simple platform reply page.
std::string body_text(const std::string& html) {
    // Returns "<no body>" when either tag is missing, so the comparison fails with a readable
    // value.
    const auto start = html.find("<body>");
    const auto end = html.find("</body>");
    if (start == std::string::npos || end == std::string::npos) {
        return "<no body>";
    }
    // 6 is the length of "<body>"; the text between the two tags is kept.
    std::string text = html.substr(start + 6, end - start - 6);
    const std::pair<std::string, std::string> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search resumes after the character just inserted, so a replacement is never scanned
        // again.
        for (auto pos = text.find(entity); pos != std::string::npos;
             pos = text.find(entity, pos + character.size())) {
            text.replace(pos, entity.size(), character);
        }
    }
    return text;
}

// Signs platform, gkey, skey and type with the given key. Passing a different key yields a
// well-formed but wrong signature.
std::string platform_path(const std::string& skey, const std::string& key = kTestSigningKey) {
    return "/client.html?platform=121135&gkey=kedo&skey=" + skey +
           "&type=1,2,4&sign=" + platform_signature("121135", "kedo", skey, "1,2,4", key);
}

// Each test gets its own running site. client_ is initialised after site_ because it is declared
// after it.
class Routes : public testing::Test {
protected:
    RunningSite site_;
    httplib::Client client_ = site_.client();

    httplib::Result login(const std::string& user, const std::string& password,
                          const std::string& server) {
        return client_.Post(
            "/mini/kedo/login",
            httplib::Params{{"user", user}, {"password", password}, {"server", server}});
    }

    // Checks the status and content type, then returns the body as a browser would show it, or an
    // empty string when there is no answer.
    std::string platform_reply(const std::string& path) {
        auto result = client_.Get(path);
        EXPECT_TRUE(result);
        if (!result) {
            return {};
        }
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
        return body_text(result->body);
    }
};

TEST_F(Routes, LoginPageIsUtf8HtmlWithTheServers) {
    auto result = client_.Get("/mini/kedo/login.html");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(result->body.find("<option value=\"12\" selected>双线12区</option>"),
              std::string::npos);
    EXPECT_NE(result->body.find("<option value=\"3\">电信3区</option>"), std::string::npos);
}

TEST_F(Routes, LoginRedirectsToTheGamePageWhichShowsPlayerAndServer) {
    // Read off the wire: httplib's client decodes the Location it hands back.
    const std::string form = "user=%E6%9D%8E%E9%9B%B7+%3Cb%3E&password=secret&server=3";
    const std::string answer =
        exchange_raw(site_.port(),
                     "POST /mini/kedo/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(form.size()) + "\r\n\r\n" + form);
    // The site answers with 303, so the form is not sent again when the target is followed.
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 303 See Other\r\n")) << answer;
    // In the Location the space comes back as %20, not +.
    const std::string game = "/play?gkey=kedo&skey=3&u=%E6%9D%8E%E9%9B%B7%20%3Cb%3E";
    EXPECT_NE(answer.find("\r\nLocation: " + game + "\r\n"), std::string::npos) << answer;

    auto page = client_.Get(game);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The name is decoded and then escaped for HTML.
    EXPECT_NE(page->body.find("<span id=\"player\">李雷 &lt;b&gt;</span>"), std::string::npos);
    EXPECT_NE(page->body.find("<span id=\"server\">电信3区</span>"), std::string::npos);
}

TEST_F(Routes, IncompleteLoginShowsTheLoginPageAgainWithTheMessage) {
    struct Case {
        const char* user;
        const char* password;
        const char* message;
    };
    // An empty user is reported before an empty password. The page comes back with 200 and no
    // redirect, and the raw <i>Ann is never echoed.
    const Case cases[] = {
        {"", "secret", "请输入用户名。"},
        {"<i>Ann</i>", "", "请输入密码。"},
        {"", "", "请输入用户名。"},
    };
    for (const Case& c : cases) {
        auto result = login(c.user, c.password, "12");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_FALSE(result->has_header("Location"));
        EXPECT_NE(result->body.find(std::string(">") + c.message + "</p>"), std::string::npos);
        EXPECT_EQ(result->body.find("<i>Ann"), std::string::npos);
    }
}

TEST_F(Routes, PlatformReplyNamesTheChatPageTheServerAndItsLastPlayer) {
    const std::string chat_url = site_.origin() + "/chat.html";
    // Before any login on server 12, the player name is 玩家.
    EXPECT_EQ(platform_reply(platform_path("s12")),
              R"({"errno":"0","data":{"gsurl":")" + chat_url +
                  R"(","user_name":"玩家","server_name":"双线12区"}})");

    // After logins on servers 12 and 3, each server reports its own last player. The quotes in
    // Ann's name are JSON-escaped in the reply.
    ASSERT_TRUE(login("Ann \"A\"", "secret", "12"));
    ASSERT_TRUE(login("Bob", "secret", "3"));
    EXPECT_EQ(platform_reply(platform_path("s12")),
              R"({"errno":"0","data":{"gsurl":")" + chat_url +
                  R"(","user_name":"Ann \"A\"","server_name":"双线12区"}})");
    EXPECT_EQ(parse_json(platform_reply(platform_path("s3")))["data"]["user_name"].asString(),
              "Bob");
    // skey "12" and "s12" both name server 12.
    EXPECT_EQ(parse_json(platform_reply(platform_path("12")))["data"]["server_name"].asString(),
              "双线12区");
}

TEST_F(Routes, PlatformRefusesBadSignaturesAndMissingOrUnknownKeys) {
    // errno 1 means a signature that does not match. errno 2 covers a missing sign, no parameters
    // at all, an unknown server and a repeated skey.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {platform_path("s12", "ffffffffffffffffffffffffffffffff"), R"({"errno":"1"})"},
        {"/client.html?platform=121135&gkey=kedo&skey=s12&type=1,2,4&sign=0", R"({"errno":"1"})"},
        {"/client.html?platform=121135&gkey=kedo&skey=s12&type=1,2,4", R"({"errno":"2"})"},
        {"/client.html", R"({"errno":"2"})"},
        {platform_path("s99"), R"({"errno":"2"})"},
        {platform_path("s12") + "&skey=s3", R"({"errno":"2"})"},
    };
    for (const auto& [path, reply] : cases) {
        EXPECT_EQ(platform_reply(path), reply) << path;
    }
}

TEST_F(Routes, UnknownPathsAndTypesAnswer404) {
    // Includes near misses of real routes, an unknown server or gkey, and a portal link with an
    // unknown or missing type.
    const char* paths[] = {
        "/nothing",
        "/client.htmlx",
        "/clientxhtml",
        "/mini/kedo/login.htm",
        "/play?gkey=kedo&skey=99&u=Ann",
        "/play?gkey=other&skey=12&u=Ann",
        "/op/url?g=3&type=shop&u=43-1-1",
        "/op/url?g=3&u=43-1-1",
        "/portal/shop",
    };
    for (const char* path : paths) {
        auto result = client_.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_NE(result->body.find("页面不存在"), std::string::npos) << path;
    }
    // A POST to the login page, which is only ever fetched with GET in these tests, is answered
    // with 404 as well.
    auto post = client_.Post("/mini/kedo/login.html", "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
}

TEST_F(Routes, PortalLinksRedirectToTheirPages) {
    const std::pair<const char*, const char*> portals[] = {
        {"home", "Vorlane 官网"}, {"pay", "充值中心"}, {"cs", "客服中心"}, {"bbs", "玩家论坛"}};
    for (const auto& [type, title] : portals) {
        auto result = client_.Get(std::string("/op/url?g=3&type=") + type + "&u=43-1-1");
        ASSERT_TRUE(result);
        // Each portal type redirects with 302 to /portal/ followed by the same type.
        EXPECT_EQ(result->status, 302);
        const std::string target = result->get_header_value("Location");
        EXPECT_EQ(target, std::string("/portal/") + type);
        auto page = client_.Get(target);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_NE(page->body.find(std::string("<h1>") + title + "</h1>"), std::string::npos);
    }
}

TEST_F(Routes, ChatLinesFromPushAndSayAppearInThePoll) {
    auto chat_page = client_.Get("/chat.html");
    ASSERT_TRUE(chat_page);
    EXPECT_NE(chat_page->body.find("data-agent=\"在线客服\""), std::string::npos);

    // Chat lines arrive as a raw text body, as a form field and through say, whose surrounding
    // spaces are trimmed.
    auto pushed_text = client_.Post("/chat/push", "您好，有新活动", "text/plain; charset=utf-8");
    auto pushed_form = client_.Post("/chat/push", httplib::Params{{"text", "<第二条>"}});
    auto said = client_.Post("/chat/say", httplib::Params{{"text", "  我要充值  "}});
    ASSERT_TRUE(pushed_text && pushed_form && said);
    EXPECT_EQ(pushed_text->status, 204);
    EXPECT_EQ(pushed_form->status, 204);
    EXPECT_EQ(said->status, 204);

    // since=1 returns only the lines after the first, here numbers 2 and 3, and last names the
    // newest.
    auto poll = client_.Get("/chat/poll?since=1");
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->get_header_value("Content-Type"), "application/json; charset=utf-8");
    const Json::Value history = parse_json(poll->body);
    EXPECT_EQ(history["last"].asUInt64(), 3u);
    ASSERT_EQ(history["messages"].size(), 2u);
    EXPECT_EQ(history["messages"][0]["from"].asString(), "agent");
    EXPECT_EQ(history["messages"][0]["text"].asString(), "<第二条>");
    EXPECT_EQ(history["messages"][1]["from"].asString(), "player");
    EXPECT_EQ(history["messages"][1]["text"].asString(), "我要充值");
    // Without since, all three lines come back.
    EXPECT_EQ(parse_json(client_.Get("/chat/poll")->body)["messages"].size(), 3u);
}

TEST_F(Routes, MalformedChatRequestsAreRefused) {
    // A negative since, a say with only spaces, a 501-character push and a form without text must
    // each be refused with 400.
    auto bad_since = client_.Get("/chat/poll?since=-1");
    auto empty_say = client_.Post("/chat/say", httplib::Params{{"text", "   "}});
    auto long_push = client_.Post("/chat/push", std::string(501, 'x'), "text/plain");
    auto form_without_text = client_.Post("/chat/push", httplib::Params{{"other", "x"}});
    for (const auto* result : {&bad_since, &empty_say, &long_push, &form_without_text}) {
        ASSERT_TRUE(*result);
        EXPECT_EQ((*result)->status, 400);
    }
    // None of the refused requests stored a line, so last stays 0.
    EXPECT_EQ(parse_json(client_.Get("/chat/poll")->body)["last"].asUInt64(), 0u);
}

TEST_F(Routes, RequestsAreRecordedWithMethodPathAndTime) {
    ASSERT_TRUE(client_.Get("/mini/kedo/login.html?from=test"));
    ASSERT_TRUE(client_.Post("/chat/push", "hi", "text/plain"));
    // The /_requests calls do not appear among the records: after it is read twice, only the two
    // earlier requests are listed.
    ASSERT_TRUE(client_.Get("/_requests"));
    auto result = client_.Get("/_requests");
    ASSERT_TRUE(result);
    const Json::Value records = parse_json(result->body);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["method"].asString(), "GET");
    EXPECT_EQ(records[0]["path"].asString(), "/mini/kedo/login.html?from=test");
    EXPECT_EQ(records[1]["method"].asString(), "POST");
    EXPECT_EQ(records[1]["path"].asString(), "/chat/push");
    // Only the width of the time is checked, against a sample 24-character ISO timestamp.
    EXPECT_EQ(records[1]["time"].asString().size(), std::string("2024-01-01T00:00:00.000Z").size());
    // Fixed-width ISO timestamps compare as text in time order.
    EXPECT_LE(records[0]["time"].asString(), records[1]["time"].asString());
}

TEST_F(Routes, TheSigningKeyIsNeverServed) {
    const std::string key = kTestSigningKey;
    // The key becomes the last player on server 12, so the platform reply, the game page and the
    // records would carry it unless the site hid it.
    ASSERT_TRUE(login(key, "secret", "12"));
    std::vector<httplib::Result> results;
    results.push_back(login(key, "secret", "3"));
    results.push_back(login("", key, "12"));
    results.push_back(client_.Get("/play?gkey=kedo&skey=12&u=" + key));
    results.push_back(client_.Get("/" + key));
    results.push_back(client_.Get(platform_path("s12")));
    results.push_back(client_.Post("/chat/push", key, "text/plain"));
    results.push_back(client_.Get("/chat/poll"));
    results.push_back(client_.Get("/_requests"));
    for (const auto& result : results) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->body.find(key), std::string::npos) << result->body;
        // Headers are checked too, such as the Location of each login redirect.
        for (const auto& [name, value] : result->headers) {
            EXPECT_EQ(value.find(key), std::string::npos) << name;
        }
    }
}

}  // namespace
}  // namespace vorlane::demo_operator
