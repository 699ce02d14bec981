// The pages of operator/pages/, compiled in at build time (one function per file name).
#pragma once

#include <string_view>

namespace vorlane::demo_operator::embedded {

std::string_view chat();
std::string_view client();
std::string_view login();
std::string_view notice();
std::string_view play();

}  // namespace vorlane::demo_operator::embedded
