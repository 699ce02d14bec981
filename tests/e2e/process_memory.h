// What a process and the processes it started take of the machine's memory, as the kernel
// shares it out (PSS: each shared page counted in part by each process that maps it).
#pragma once

#include <sys/types.h>

#include <vector>

namespace e2e {

// `root` and every process below it that still runs.
std::vector<pid_t> ProcessTree(pid_t root);

// In megabytes; 0 for a process that has ended.
double PssMb(pid_t pid);
double TreePssMb(pid_t root);

}  // namespace e2e
