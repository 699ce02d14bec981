#include "operator/options.h"

#include <charconv>
#include <optional>

#include "operator/signature.h"

namespace vorlane::demo_operator {

namespace {

constexpr int kMaxPort = 65535;

std::optional<int> parse_port(std::string_view text) {
    int port = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    if (text.empty() || error != std::errc() || stop != end || port < 0 || port > kMaxPort) {
        return std::nullopt;
    }
    return port;
}

ParsedOptions failure(std::string error) {
    ParsedOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedOptions parse_options(std::span<const std::string_view> args,
                            std::string_view default_signing_key) {
    ParsedOptions parsed;
    parsed.options.signing_key = std::string(default_signing_key);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" && !value) {
            parsed.options.show_help = true;
            continue;
        }
        if (name != "--port" && name != "--signing-key") {
            // Not quoted: a misplaced argument may be the key itself.
            return failure("unknown argument (see --help)");
        }
        if (!value) {
            if (i + 1 == args.size()) {
                return failure(std::string(name) + " needs a value");
            }
            value = args[++i];
        }
        if (name == "--port") {
            const auto port = parse_port(*value);
            if (!port) {
                return failure("--port must be a number from 0 to 65535");
            }
            parsed.options.port = *port;
        } else {
            parsed.options.signing_key = std::string(*value);
        }
    }
    if (!is_signing_key(parsed.options.signing_key)) {
        return failure("the signing key must be exactly 32 lowercase hexadecimal characters");
    }
    return parsed;
}

std::string usage_text() {
    return "Usage: vorlane-operator [--port N] [--signing-key KEY]\n"
           "Serves the demo operator site on http://127.0.0.1:N (default 18080; 0 picks a\n"
           "free port). KEY: 32 lowercase hexadecimal characters, default the build's key.\n";
}

}  // namespace vorlane::demo_operator
