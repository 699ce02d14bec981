#include "platform/backend/gtk/desktop_services.h"

#include <gio/gio.h>

#include "platform/backend/gtk/wide_text.h"

namespace platform::gtk {

namespace {

// The address may come from a web page: other schemes could open local files or programs.
bool IsWebAddress(const std::string& address) {
    const char* scheme = g_uri_peek_scheme(address.c_str());  // lower case, or null
    return g_strcmp0(scheme, "http") == 0 || g_strcmp0(scheme, "https") == 0;
}

// The user-dirs convention: a desktop set to the home folder means the user has none.
std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

bool OpenWebAddress(const std::wstring& address) {
    const std::string utf8 = Utf8FromWide(address);
    if (!IsWebAddress(utf8) || !g_uri_is_valid(utf8.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        return false;
    }
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(utf8.c_str(), nullptr, &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    return opened;
}

std::wstring UserDesktopFolder() {
    // GLib answers ~/Desktop when the user names none; the folder may still not exist.
    const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    if (desktop == nullptr ||
        WithoutTrailingSlashes(desktop) == WithoutTrailingSlashes(g_get_home_dir())) {
        return {};
    }
    return WideFromUtf8(desktop);
}

}  // namespace platform::gtk
