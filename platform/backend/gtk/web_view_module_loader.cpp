#include "platform/backend/gtk/web_view_module_loader.h"

#include <dlfcn.h>
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::gtk {

namespace {

const WebViewModule* opened = nullptr;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "vorlane: cannot open the web engine: %s\n", why.c_str());
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

std::string ModulePath() {
    gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
    if (executable == nullptr) {
        Fail("the program cannot tell where it lies");
    }
    gchar* folder = g_path_get_dirname(executable);
    gchar* path = g_build_filename(folder, VORLANE_WEB_VIEW_MODULE, nullptr);
    std::string result(path);
    g_free(path);
    g_free(folder);
    g_free(executable);
    return result;
}

}  // namespace

const WebViewModule& OpenWebViewModule() {
    if (opened != nullptr) {
        return *opened;
    }
    const std::string path = ModulePath();
    // Local: the engine's libraries stay out of the program's own symbol look-ups.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        Fail(dlerror());
    }
    auto entry = reinterpret_cast<WebViewModuleEntry>(dlsym(module, kWebViewModuleEntry));
    if (entry == nullptr) {
        Fail(path + " is not the launcher's web engine");
    }
    // Never closed: WebKitGTK's libraries cannot be unloaded once they have run.
    opened = entry();
    return *opened;
}

const WebViewModule* OpenedWebViewModule() {
    return opened;
}

}  // namespace platform::gtk
