// Keeps the signing key out of everything the site prints or serves, whatever a client
// managed to put into a request.
#pragma once

#include <string>
#include <string_view>

namespace vorlane::demo_operator {

class SecretFilter {
public:
    static constexpr std::string_view kMask = "[hidden]";

    // secret must not be empty.
    explicit SecretFilter(std::string secret);

    // Replaces every occurrence of the secret with kMask.
    void scrub(std::string& text) const;

private:
    std::string secret_;
};

}  // namespace vorlane::demo_operator
