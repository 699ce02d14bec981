/*
 * Builds the platform API's JSON answers: an accepted document whose three fields go through
 * json_quote, or a refusal carrying only an errno.
 */
#include "operator/platform_reply.h"

#include "operator/escape.h"

namespace vorlane::demo_operator {

std::string accepted_platform_reply(std::string_view chat_url, std::string_view user_name,
                                    std::string_view server_name) {
    return R"({"errno":"0","data":{"gsurl":)" + json_quote(chat_url) + R"(,"user_name":)" +
           json_quote(user_name) + R"(,"server_name":)" + json_quote(server_name) + "}}";
}

std::string refused_platform_reply(PlatformVerdict verdict) {
    // Any verdict other than BadSignature, Accepted included, yields errno 2.
    return verdict == PlatformVerdict::BadSignature ? R"({"errno":"1"})" : R"({"errno":"2"})";
}

}  // namespace vorlane::demo_operator
