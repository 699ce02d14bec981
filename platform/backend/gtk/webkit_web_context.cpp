#include "platform/backend/gtk/webkit_web_context.h"

#include <string>

#include "platform/backend/gtk/webkit_compat.h"

namespace platform::gtk {

namespace {

constexpr const char* kStoreFolder = "vorlane-launcher";

// What one page's process may take. A page that keeps growing (a runaway script, a document of
// hundreds of megabytes) is made to give memory back from half the limit on, and ended at the
// limit: its view then reloads it or shows the notice, and the program goes on. The limit is
// several times what a game page needs; the footprint is looked at every second, so a page
// that allocates fast overshoots it by little.
constexpr guint kPageMemoryLimitMb = 1024;
constexpr gdouble kGiveBackFrom = 0.5;
constexpr gdouble kGiveBackHardFrom = 0.75;
constexpr gdouble kEndAt = 1.0;
constexpr gdouble kMemoryLookSeconds = 1.0;

// Pages never save files by themselves: what a view would download is refused before a byte
// is written (the views hand what the player asked for to the default browser instead).
void RefuseDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

std::string StoreDirectory(const char* base) {
    return std::string(base) + "/" + kStoreFolder;
}

WebKitMemoryPressureSettings* NewPageMemorySettings() {
    WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(settings, kPageMemoryLimitMb);
    // Each threshold must lie between its neighbours as they stand: from the top down.
    webkit_memory_pressure_settings_set_kill_threshold(settings, kEndAt);
    webkit_memory_pressure_settings_set_strict_threshold(settings, kGiveBackHardFrom);
    webkit_memory_pressure_settings_set_conservative_threshold(settings, kGiveBackFrom);
    webkit_memory_pressure_settings_set_poll_interval(settings, kMemoryLookSeconds);
    return settings;
}

}  // namespace

WebKitWebContext* SharedWebContext() {
    static WebKitWebContext* const context = [] {
        WebKitWebsiteDataManager* manager = NewPersistentDataManager(
            StoreDirectory(g_get_user_data_dir()), StoreDirectory(g_get_user_cache_dir()));
        WebKitMemoryPressureSettings* memory = NewPageMemorySettings();
        auto* made =
            WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager",
                                            manager, "memory-pressure-settings", memory, nullptr));
        webkit_memory_pressure_settings_free(memory);
        g_object_unref(manager);
        g_signal_connect(made, "download-started", G_CALLBACK(RefuseDownload), nullptr);
        return made;
    }();
    return context;
}

}  // namespace platform::gtk
