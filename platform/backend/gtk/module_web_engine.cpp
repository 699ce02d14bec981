/*
 * Puts off making the web view until its top-level window has drawn once, and queues requests
 * until then. Place stores the placement and starts the wait. A mapped host gets an after-draw
 * handler that schedules an idle callback; any other host gets the idle callback at once. That
 * callback makes the view and replays the queued work in order. Painting state goes to the
 * unpainted report on each placement and each paint change, and the shared web keyboard is held
 * and released around page loads.
 */
#include "platform/backend/gtk/module_web_engine.h"

#include <utility>

#include "platform/backend/gtk/web_keyboard.h"
#include "platform/backend/gtk/web_view_module_loader.h"
#include "platform/backend/input.h"

namespace platform::gtk {

ModuleWebEngine::ModuleWebEngine(HostLayoutLookup hosts, UnpaintedViewReport unpainted)
    : hosts_(std::move(hosts)), unpainted_(std::move(unpainted)) {}

ModuleWebEngine::~ModuleWebEngine() {
    // A null rect takes this engine off the list of unpainted views before it is gone.
    unpainted_(this, topLevel_, nullptr);
    TheWebKeyboard().Forget(this);
    if (idleSource_ != 0) {
        g_source_remove(idleSource_);
    }
    // waitingHost_ is a weak pointer, so it is already null if the window died first; otherwise
    // the draw handler and the weak pointer must both be removed before this object ends.
    if (waitingHost_ != nullptr) {
        g_signal_handlers_disconnect_by_data(waitingHost_, this);
        g_object_remove_weak_pointer(G_OBJECT(waitingHost_),
                                     reinterpret_cast<gpointer*>(&waitingHost_));
    }
}

void ModuleWebEngine::Place(HWND topLevel, const RECT& rect, bool visible) {
    topLevel_ = topLevel;
    rect_ = rect;
    visible_ = visible;
    // Sent before the view exists, so the unpainted area is known from the first placement.
    ReportPainting();
    if (view_ != nullptr) {
        view_->Place(topLevel, rect, visible);
        return;
    }
    // A wait under way keeps the placement just stored, since MakeView reads topLevel_, rect_ and
    // visible_ only when it runs.
    if (waitingHost_ != nullptr || idleSource_ != 0) {
        return;
    }
    GtkWidget* layout = hosts_(topLevel);
    if (layout != nullptr && gtk_widget_get_mapped(gtk_widget_get_toplevel(layout))) {
        WaitForFirstPicture(layout);
    } else {
        // A window that is not on screen draws no picture to wait for.
        idleSource_ = g_idle_add(OnIdleAfterDraw, this);
    }
}

void ModuleWebEngine::Navigate(const std::wstring& address) {
    // The address is captured by value because queued work may run long after this call returns.
    WhenViewExists([address](WebView& view) { view.Navigate(address); });
}

void ModuleWebEngine::Reload() {
    WhenViewExists([](WebView& view) { view.Reload(); });
}

void ModuleWebEngine::Focus() {
    GtkWidget* layout = hosts_(topLevel_);
    TheWebKeyboard().GivenTo(this, layout != nullptr ? gtk_widget_get_toplevel(layout) : nullptr);
    WhenViewExists([](WebView& view) { view.Focus(); });
}

void ModuleWebEngine::ApplyLook(const PageLook& look) {
    WhenViewExists([look](WebView& view) { view.ApplyLook(look); });
}

// A bridge needs a document read by the view: before the view there is none to show it to.
void ModuleWebEngine::BridgeOpened() {
    if (view_ != nullptr) {
        view_->BridgeOpened();
    }
}

void ModuleWebEngine::BridgeClosed() {
    if (view_ != nullptr) {
        view_->BridgeClosed();
    }
}

// A reading of the replaced document never reports.
void ModuleWebEngine::DocumentReplaced(const std::wstring& address) {
    TheWebKeyboard().Release(this);
    WebEngine::DocumentReplaced(address);
}

void ModuleWebEngine::LoadEnded() {
    TheWebKeyboard().Hold(this);
}

// The host may destroy this engine while it is told.
void ModuleWebEngine::LoadFinished(const PageSnapshot& page) {
    const void* engine = this;
    // Only this address is kept for Release afterwards, so no member is read once the host has
    // been told.
    WebEngine::LoadFinished(page);
    TheWebKeyboard().Release(engine);
}

void ModuleWebEngine::ViewClicked() {
    Client()->ViewClicked();
}

void ModuleWebEngine::ViewPainted(bool painted) {
    painted_ = painted;
    ReportPainting();
}

// From its first placement (before the view even exists) until its first page has painted.
void ModuleWebEngine::ReportPainting() {
    // painted_ starts false, so every placement before ViewPainted(true) reports rect_ as
    // unpainted.
    unpainted_(this, topLevel_, painted_ ? nullptr : &rect_);
}

void ModuleWebEngine::PointerEntered(POINT screenPoint) {
    // Monotonic microseconds are divided by 1000 to give milliseconds.
    input::MouseMove(screenPoint, g_get_monotonic_time() / 1000);
}

std::string ModuleWebEngine::BridgeScript() const {
    return WebEngine::BridgeScript();
}

ExternalCallResult ModuleWebEngine::DeliverPageMessage(const std::string& secret,
                                                       const std::wstring& name,
                                                       const std::vector<ScriptValue>& args,
                                                       bool asPropertyRead) {
    return WebEngine::DeliverPageMessage(secret, name, args, asPropertyRead);
}

std::optional<std::wstring> ModuleWebEngine::CheckPageName(const std::string& secret,
                                                           const std::wstring& name) const {
    return WebEngine::CheckPageName(secret, name);
}

void ModuleWebEngine::WhenViewExists(std::function<void(WebView&)> work) {
    if (view_ != nullptr) {
        work(*view_);
    } else {
        // Queued in call order and replayed in the same order by MakeView.
        waiting_.push_back(std::move(work));
    }
}

void ModuleWebEngine::WaitForFirstPicture(GtkWidget* layout) {
    waitingHost_ = gtk_widget_get_toplevel(layout);
    // If the window is destroyed before it draws, the weak pointer clears waitingHost_, and the
    // next Place starts a fresh wait.
    g_object_add_weak_pointer(G_OBJECT(waitingHost_), reinterpret_cast<gpointer*>(&waitingHost_));
    g_signal_connect_after(waitingHost_, "draw", G_CALLBACK(OnHostDrawn), this);
    // Queuing a draw makes the signal come even when the window had nothing pending.
    gtk_widget_queue_draw(waitingHost_);
}

gboolean ModuleWebEngine::OnHostDrawn(GtkWidget* host, cairo_t*, gpointer self) {
    auto* engine = static_cast<ModuleWebEngine*>(self);
    // Disconnected at once so that later frames do not schedule more views.
    g_signal_handlers_disconnect_by_data(host, engine);
    g_object_remove_weak_pointer(G_OBJECT(host),
                                 reinterpret_cast<gpointer*>(&engine->waitingHost_));
    engine->waitingHost_ = nullptr;
    // Idle sources run after the frame is out.
    engine->idleSource_ = g_idle_add(OnIdleAfterDraw, engine);
    return FALSE;
}

gboolean ModuleWebEngine::OnIdleAfterDraw(gpointer self) {
    auto* engine = static_cast<ModuleWebEngine*>(self);
    // Cleared first so the destructor does not remove a source that returning G_SOURCE_REMOVE
    // already ends.
    engine->idleSource_ = 0;
    engine->MakeView();
    return G_SOURCE_REMOVE;
}

void ModuleWebEngine::MakeView() {
    // Only reached after the first frame, or at once for an unshown window; newView gets this
    // engine as its owner together with the host lookup.
    view_ = OpenWebViewModule().newView(*this, hosts_);
    // The latest placement applies before the queued work, so queued navigation runs on a placed
    // view.
    view_->Place(topLevel_, rect_, visible_);
    // std::exchange empties waiting_ before the loop, so work that calls WhenViewExists goes
    // straight to the view and nothing runs twice.
    for (const auto& work : std::exchange(waiting_, {})) {
        work(*view_);
    }
}

}  // namespace platform::gtk
