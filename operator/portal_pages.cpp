/*
 * Holds a fixed table of portal pages and finds one by type with a linear search; a found entry
 * turns into a /portal/ address that the portal route later looks up again.
 */
#include "operator/portal_pages.h"

#include <algorithm>
#include <array>

namespace vorlane::demo_operator {

namespace {

constexpr std::array kPortalPages = {
    PortalPage{"home", "Vorlane 官网", "欢迎来到 Vorlane 官方网站。最新活动与版本公告都在这里。"},
    PortalPage{"pay", "充值中心", "选择区服与金额即可充值，元宝一般在1到5分钟内到账。"},
    PortalPage{"cs", "客服中心",
               "在线客服每日 9:00 至 23:00 为您服务，也可以在游戏内点击客服按钮咨询。"},
    PortalPage{"bbs", "玩家论坛", "和其他玩家交流攻略、组队与心得。"},
};

}  // namespace

const PortalPage* find_portal_page(std::string_view type) {
    const auto found = std::find_if(kPortalPages.begin(), kPortalPages.end(),
                                    [type](const PortalPage& page) { return page.type == type; });
    // The pointer refers into the static table, so it stays valid for the whole program.
    return found == kPortalPages.end() ? nullptr : &*found;
}

std::string portal_page_address(const PortalPage& page) {
    return "/portal/" + std::string(page.type);
}

}  // namespace vorlane::demo_operator
