/*
 * Replaces each occurrence of a non-empty secret in a string with a fixed mask, working in place.
 */
#include "operator/secret_filter.h"

#include <stdexcept>

namespace vorlane::demo_operator {

SecretFilter::SecretFilter(std::string secret) : secret_(std::move(secret)) {
    if (secret_.empty()) {
        throw std::invalid_argument("empty secret");
    }
}

void SecretFilter::scrub(std::string& text) const {
    for (auto pos = text.find(secret_); pos != std::string::npos;
         pos = text.find(secret_, pos + kMask.size())) {
        text.replace(pos, secret_.size(), kMask);
    }
}

}  // namespace vorlane::demo_operator
