// Command line of vorlane-operator.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorlane::demo_operator {

inline constexpr int kDefaultPort = 18080;

struct OperatorOptions {
    int port = kDefaultPort;  // 0: any free port, announced on the first output line
    std::string signing_key;
    bool show_help = false;
};

struct ParsedOptions {
    OperatorOptions options;
    std::string error;  // empty when the command line is valid; never quotes the key
};

// Options: --port N (0..65535), --signing-key KEY (32 lowercase hex characters) or
// --signing-key-file PATH (a file holding KEY and at most a trailing newline), --help;
// "--name value" and "--name=value" both work. The key file is read here.
ParsedOptions parse_options(std::span<const std::string_view> args,
                            std::string_view default_signing_key);

std::string usage_text();

}  // namespace vorlane::demo_operator
