// Filling the {{name}} slots of the embedded pages. A slot takes Html only, so every text
// that reaches a page has gone through escaping or was built as markup by this program.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vorlane::demo_operator {

class Html {
public:
    static Html escape(std::string_view text);
    // Markup composed by this program from escaped parts.
    static Html markup(std::string markup);

    const std::string& str() const { return markup_; }

private:
    explicit Html(std::string markup) : markup_(std::move(markup)) {}
    std::string markup_;
};

using PageSlots = std::map<std::string, Html, std::less<>>;

// Replaces each {{name}} with its slot. A slot the page names but the caller did not give
// is a fault of this program and throws std::invalid_argument.
std::string fill_template(std::string_view page, const PageSlots& slots);

}  // namespace vorlane::demo_operator
