// The login form's answers: the game page address on success, the message otherwise.
#include "operator/login.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::demo_operator {
namespace {

TEST(Login, RedirectsToTheGamePageWithTokensServerKeyAndEncodedName) {
    struct Case {
        const char* user;
        const char* server;
        const char* redirect;
        const char* kept_name;
    };
    // The name is trimmed for result.user and percent-encoded into u; in the fourth case &, = and
    // # are encoded, so the name cannot add a second skey or a fragment.
    const Case cases[] = {
        {"Ann", "12", "/play?gkey=kedo&skey=12&u=Ann", "Ann"},
        {"  Ann  ", "3", "/play?gkey=kedo&skey=3&u=Ann", "Ann"},
        {"李 雷", "12", "/play?gkey=kedo&skey=12&u=%E6%9D%8E%20%E9%9B%B7", "李 雷"},
        {"a&skey=99#x", "5", "/play?gkey=kedo&skey=5&u=a%26skey%3D99%23x", "a&skey=99#x"},
        {"<b>\"x\"</b>", "12", "/play?gkey=kedo&skey=12&u=%3Cb%3E%22x%22%3C%2Fb%3E",
         "<b>\"x\"</b>"},
    };
    for (const Case& c : cases) {
        const LoginResult result = check_login({c.user, "secret", c.server});
        ASSERT_TRUE(result.accepted) << c.user << ": " << result.error;
        EXPECT_EQ(result.redirect, c.redirect);
        EXPECT_EQ(result.user, c.kept_name);
        ASSERT_NE(result.server, nullptr);
        // The chosen server comes back as the known entry whose key equals the submitted text.
        EXPECT_EQ(result.server->key, c.server);
        EXPECT_TRUE(result.error.empty());
    }
}

TEST(Login, RefusesIncompleteOrInvalidFormsWithAMessage) {
    const std::string too_long_name(kMaxUserNameLength + 1, 'n');
    const std::string longest_name(kMaxUserNameLength, 'n');
    const std::string too_long_password(kMaxPasswordLength + 1, 'p');
    struct Case {
        std::string user;
        std::string password;
        std::string server;
        std::string message;
    };
    // Refusals follow the check order: an empty or whitespace-only name is reported before an
    // empty password, and length, control bytes and invalid UTF-8 share one name message; the
    // server must be a known key.
    const std::vector<Case> cases = {
        {"", "secret", "12", "请输入用户名。"},
        {" \t ", "secret", "12", "请输入用户名。"},
        {"Ann", "", "12", "请输入密码。"},
        {"", "", "12", "请输入用户名。"},
        {too_long_name, "secret", "12", "用户名最多32个字符，且不能含有控制字符。"},
        {"A\x01nn", "secret", "12", "用户名最多32个字符，且不能含有控制字符。"},
        {"A\xffnn", "secret", "12", "用户名最多32个字符，且不能含有控制字符。"},
        {"Ann", too_long_password, "12", "密码过长。"},
        {"Ann", "secret", "99", "请选择服务器。"},
        {"Ann", "secret", "", "请选择服务器。"},
        {"Ann", "secret", "s12", "请选择服务器。"},
    };
    for (const Case& c : cases) {
        const LoginResult result = check_login({c.user, c.password, c.server});
        EXPECT_FALSE(result.accepted) << c.user;
        EXPECT_EQ(result.error, c.message) << c.user;
        // A refused form never carries a redirect.
        EXPECT_TRUE(result.redirect.empty());
    }
    // The limit counts characters, not bytes: kMaxUserNameLength copies of a three-byte character
    // pass and one more fails.
    EXPECT_TRUE(check_login({longest_name, "secret", "12"}).accepted);
    std::string longest_chinese_name;
    for (std::size_t i = 0; i < kMaxUserNameLength; ++i) {
        longest_chinese_name += "名";
    }
    EXPECT_TRUE(check_login({longest_chinese_name, "secret", "12"}).accepted);
    EXPECT_FALSE(check_login({longest_chinese_name + "名", "secret", "12"}).accepted);
}

TEST(PlayerNameForDisplay, FallsBackToTheDefaultForNamesTheFormWouldRefuse) {
    // Display names are trimmed and markup is kept as is, leaving escaping to whatever prints it.
    EXPECT_EQ(player_name_for_display(" 李雷 "), "李雷");
    EXPECT_EQ(player_name_for_display("<i>"), "<i>");
    // Empty, blank, a newline, a non-UTF-8 byte and one character over the limit each fall back to
    // the default name.
    const std::string bad_names[] = {"", "  ", "x\ny", "\xff",
                                     std::string(kMaxUserNameLength + 1, 'n')};
    for (const std::string& bad : bad_names) {
        EXPECT_EQ(player_name_for_display(bad), "玩家") << bad;
    }
}

}  // namespace
}  // namespace vorlane::demo_operator
