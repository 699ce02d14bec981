// Writing a file as one step: the bytes go to a fresh file beside it, which then takes the
// name. A reader never sees half a file, a failed write leaves nothing behind, and a symbolic
// link of that name is replaced, never followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::shell {

enum class ExistingFile { Replace, Keep };

// `mode` is given to the new file as to any created file (the umask applies). With
// ExistingFile::Keep nothing is written when anything has the name, and the result is false.
bool WriteWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes, mode_t mode,
                    ExistingFile existing);

}  // namespace platform::shell
