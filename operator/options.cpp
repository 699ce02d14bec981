/*
 * Parses the command line into OperatorOptions, starting from the build's default key. Each
 * argument is --name=value or --name followed by its value, and a later --port or --signing-key
 * replaces an earlier one. The first bad argument ends parsing with an error that never quotes the
 * key. The key file is read only after all arguments are seen, so giving both key sources is
 * refused in either order. Whichever key results must pass is_signing_key.
 */
#include "operator/options.h"

#include <charconv>
#include <fstream>
#include <optional>

#include "operator/signature.h"

namespace vorlane::demo_operator {

namespace {

constexpr int kMaxPort = 65535;
// A key and its newline; reading stops past this, so a huge or endless file costs nothing.
constexpr std::size_t kMaxKeyFileBytes = 34;
constexpr char kKeyRule[] = "exactly 32 lowercase hexadecimal characters";

std::optional<int> parse_port(std::string_view text) {
    int port = 0;
    const char* end = text.data() + text.size();
    // from_chars rejects a leading '+' or blank, stop != end rejects trailing text such as "80x",
    // and "-1" parses but fails the range check.
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    if (text.empty() || error != std::errc() || stop != end || port < 0 || port > kMaxPort) {
        return std::nullopt;
    }
    return port;
}

// The key and an optional trailing newline, nothing else.
std::optional<std::string> read_key_file(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    // A 32-character key plus "\n" is 33 bytes. A key ending in "\r\n" fills all 34 bytes and
    // keeps the '\r' after the newline is dropped, so it fails the key check.
    std::string text(kMaxKeyFileBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets both failbit and eofbit. Only a failure without end of file, such as a
    // file that could not be opened, is an error.
    if (!file && !file.eof()) {
        error = "cannot read the signing key file " + path;
        return std::nullopt;
    }
    // gcount() is the number of bytes actually read, which trims the zero padding.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.ends_with('\n')) {
        text.pop_back();
    }
    if (!is_signing_key(text)) {
        error =
            "the signing key file " + path + " must hold " + kKeyRule + " and at most a newline";
        return std::nullopt;
    }
    return text;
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
    std::optional<std::string> key_file;
    bool key_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // "--help=x" has a value, so it is not help and falls through to the unknown-argument
        // error.
        if (name == "--help" && !value) {
            parsed.options.show_help = true;
            continue;
        }
        if (name != "--port" && name != "--signing-key" && name != "--signing-key-file") {
            // Not quoted: a misplaced argument may be the key itself.
            return failure("unknown argument (see --help)");
        }
        if (!value) {
            if (i + 1 == args.size()) {
                return failure(std::string(name) + " needs a value");
            }
            // The next argument is taken as the value even when it starts with "--", so "--port
            // --help" fails as a bad port.
            value = args[++i];
        }
        if (name == "--port") {
            const auto port = parse_port(*value);
            if (!port) {
                return failure("--port must be a number from 0 to 65535");
            }
            parsed.options.port = *port;
        } else if (name == "--signing-key") {
            parsed.options.signing_key = std::string(*value);
            key_given = true;
        } else {
            key_file = std::string(*value);
        }
    }
    if (key_given && key_file) {
        return failure("give either --signing-key or --signing-key-file, not both");
    }
    if (key_file) {
        std::string error;
        const auto key = read_key_file(*key_file, error);
        if (!key) {
            return failure(error);
        }
        parsed.options.signing_key = *key;
    }
    // The default key is checked too, not only a given one.
    if (!is_signing_key(parsed.options.signing_key)) {
        return failure(std::string("the signing key must be ") + kKeyRule);
    }
    return parsed;
}

std::string usage_text() {
    return "Usage: vorlane-operator [--port N] [--signing-key KEY | --signing-key-file PATH]\n"
           "Serves the demo operator site on http://127.0.0.1:N (default 18080; 0 picks a\n"
           "free port). KEY: 32 lowercase hexadecimal characters, default the build's key.\n"
           "PATH: a file holding KEY and at most a trailing newline; unlike --signing-key,\n"
           "it keeps the key off the command line, which every user of the machine can see.\n";
}

}  // namespace vorlane::demo_operator
