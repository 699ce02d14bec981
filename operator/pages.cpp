/*
 * Renders each embedded page by filling its slots. Every string from a caller goes through
 * Html::escape, and the server option list is the only markup composed here. fill_template throws
 * when a page names a slot missing from these maps, so the slot names here must match the embedded
 * pages.
 */
#include "operator/pages.h"

#include "operator/embedded_pages.h"
#include "operator/escape.h"
#include "operator/page_template.h"

namespace vorlane::demo_operator {

namespace {

// Builds one option per game server in game_servers() order. When no key matches selected_key, no
// option is marked selected.
Html server_options(std::string_view selected_key) {
    std::string markup;
    for (const GameServer& server : game_servers()) {
        markup += "<option value=\"" + html_escape(server.key) + "\"";
        // The raw key is compared here, while the escaped key goes into the markup.
        if (server.key == selected_key) {
            markup += " selected";
        }
        markup += ">" + html_escape(server.name) + "</option>";
    }
    return Html::markup(std::move(markup));
}

}  // namespace

std::string render_login_page(std::string_view error, std::string_view user,
                              std::string_view selected_server_key) {
    return fill_template(embedded::login(),
                         {
                             {"error", Html::escape(error)},
                             {"user", Html::escape(user)},
                             {"server_options", server_options(selected_server_key)},
                         });
}

std::string render_game_page(std::string_view player, const GameServer& server) {
    return fill_template(embedded::play(), {
                                               {"player", Html::escape(player)},
                                               {"server", Html::escape(server.name)},
                                           });
}

// The JSON is escaped as text, so it shows on the page as characters rather than as markup.
std::string render_platform_reply_page(std::string_view json) {
    return fill_template(embedded::client(), {{"json", Html::escape(json)}});
}

std::string render_chat_page(std::string_view agent_name) {
    return fill_template(embedded::chat(), {{"agent", Html::escape(agent_name)}});
}

std::string render_notice_page(std::string_view title, std::string_view text) {
    return fill_template(embedded::notice(), {
                                                 {"title", Html::escape(title)},
                                                 {"text", Html::escape(text)},
                                             });
}

}  // namespace vorlane::demo_operator
