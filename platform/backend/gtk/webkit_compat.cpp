#include "platform/backend/gtk/webkit_compat.h"

namespace platform::gtk {

WebKitWebsiteDataManager* NewPersistentDataManager(const std::string& dataDirectory,
                                                   const std::string& cacheDirectory) {
    WebKitWebsiteDataManager* manager =
        webkit_website_data_manager_new("base-data-directory", dataDirectory.c_str(),
                                        "base-cache-directory", cacheDirectory.c_str(), nullptr);
    const std::string cookies = dataDirectory + "/cookies.sqlite";
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager), cookies.c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    return manager;
}

}  // namespace platform::gtk
