// The JSON documents the platform API page answers with.
#pragma once

#include <string>
#include <string_view>

#include "operator/signature.h"

namespace vorlane::demo_operator {

// {"errno":"0","data":{"gsurl":...,"user_name":...,"server_name":...}}
std::string accepted_platform_reply(std::string_view chat_url, std::string_view user_name,
                                    std::string_view server_name);

// {"errno":"1"} for a bad signature, {"errno":"2"} for a missing or unknown key.
std::string refused_platform_reply(PlatformVerdict verdict);

}  // namespace vorlane::demo_operator
