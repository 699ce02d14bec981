#include "platform/backend/gtk/webkit_web_context.h"

#include <string>

#include "platform/backend/gtk/webkit_compat.h"

namespace platform::gtk {

namespace {

constexpr const char* kStoreFolder = "vorlane-launcher";

// Pages never save files by themselves: what a view would download is refused before a byte
// is written (the views hand what the player asked for to the default browser instead).
void RefuseDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

std::string StoreDirectory(const char* base) {
    return std::string(base) + "/" + kStoreFolder;
}

}  // namespace

WebKitWebContext* SharedWebContext() {
    static WebKitWebContext* const context = [] {
        WebKitWebsiteDataManager* manager = NewPersistentDataManager(
            StoreDirectory(g_get_user_data_dir()), StoreDirectory(g_get_user_cache_dir()));
        WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(manager);
        g_object_unref(manager);
        g_signal_connect(made, "download-started", G_CALLBACK(RefuseDownload), nullptr);
        return made;
    }();
    return context;
}

}  // namespace platform::gtk
