// The portal pages the launcher's portal buttons open through GET /op/url.
#pragma once

#include <string>
#include <string_view>

namespace vorlane::demo_operator {

struct PortalPage {
    std::string_view type;  // home, pay, cs or bbs
    std::string_view title;
    std::string_view text;
};

// nullptr for any other type.
const PortalPage* find_portal_page(std::string_view type);

// "/portal/<type>"
std::string portal_page_address(const PortalPage& page);

}  // namespace vorlane::demo_operator
