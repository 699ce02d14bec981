/*
 * Formats a system-clock time as UTC text. Whole seconds go through gmtime_r and strftime, and the
 * millisecond remainder is appended with a Z suffix.
 */
#include "operator/utc_time.h"

#include <cstdio>
#include <ctime>

namespace vorlane::demo_operator {

std::string utc_time_text(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto since_epoch = time.time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(since_epoch).count();
    // For example, 1234567 ms since the epoch gives 1234 seconds and 567 here, so the text ends
    // ".567Z".
    const auto millis = static_cast<int>(duration_cast<milliseconds>(since_epoch).count() % 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char date_time[32];
    std::strftime(date_time, sizeof date_time, "%Y-%m-%dT%H:%M:%S", &parts);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", millis);
    return std::string(date_time) + fraction;
}

}  // namespace vorlane::demo_operator
