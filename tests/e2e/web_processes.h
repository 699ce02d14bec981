// The launcher's web processes, as /proc shows them.
#pragma once

#include <sys/types.h>

#include <set>

namespace e2e {

// The web processes `launcher` started.
std::set<pid_t> WebProcessesOf(pid_t launcher);
// The one of `processes` that started last (0 when there is none).
pid_t YoungestOf(const std::set<pid_t>& processes);

}  // namespace e2e
