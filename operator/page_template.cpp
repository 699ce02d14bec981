/*
 * Html holds markup that can be created only by escaping text or by passing composed markup.
 * fill_template scans the page left to right, copying the text between slots and appending each
 * slot's markup.
 */
#include "operator/page_template.h"

#include <stdexcept>

#include "operator/escape.h"

namespace vorlane::demo_operator {

Html Html::escape(std::string_view text) {
    return Html(html_escape(text));
}

Html Html::markup(std::string markup) {
    return Html(std::move(markup));
}

std::string fill_template(std::string_view page, const PageSlots& slots) {
    constexpr std::string_view kOpen = "{{";
    constexpr std::string_view kClose = "}}";
    std::string out;
    out.reserve(page.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = page.find(kOpen, pos);
        if (open == std::string_view::npos) {
            break;
        }
        // The closing braces are searched for after the opening ones, so "{{}}" names the empty
        // slot.
        const std::size_t close = page.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos) {
            throw std::invalid_argument("page slot without closing braces");
        }
        const std::string_view name = page.substr(open + kOpen.size(), close - open - kOpen.size());
        const auto slot = slots.find(name);
        if (slot == slots.end()) {
            throw std::invalid_argument("page slot without value: " + std::string(name));
        }
        // Inserted values are not rescanned, so a value containing "{{" stays literal.
        out.append(page.substr(pos, open - pos)).append(slot->second.str());
        pos = close + kClose.size();
    }
    // Text after the last slot is copied as it is, including any "}}" without an opening pair.
    out.append(page.substr(pos));
    return out;
}

}  // namespace vorlane::demo_operator
