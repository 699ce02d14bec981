// Time stamps of the site's records.
#pragma once

#include <chrono>
#include <string>

namespace vorlane::demo_operator {

// ISO 8601 in UTC with milliseconds, for example "2024-05-01T12:00:00.123Z".
std::string utc_time_text(std::chrono::system_clock::time_point time);

}  // namespace vorlane::demo_operator
