#include "platform/backend/gtk/webkit_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/backend/gtk/webkit_compat.h"
#include "platform/backend/gtk/webkit_error_page.h"
#include "platform/backend/gtk/webkit_script_values.h"
#include "platform/backend/gtk/webkit_web_context.h"
#include "platform/backend/gtk/wide_text.h"
#include "platform/backend/input.h"

namespace platform::gtk {

namespace {

constexpr const char* kBridgeHandler = "vorlaneExternal";
// Documents are read in a world of their own, out of reach of the page's script.
constexpr const char* kReadingWorld = "vorlane";
constexpr const char* kWithoutScrollBars = "html, body { overflow: hidden !important; }";

// A reading of a finished document on its way back; dropped when a later document came.
struct PendingReading {
    WebKitEngine* engine;
    std::uint64_t document;
};

const char* TerminationText(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
        case WEBKIT_WEB_PROCESS_CRASHED:
            return "it crashed";
        case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
            return "it exceeded its memory limit";
        default:
            return "it was ended";
    }
}

std::wstring CurrentAddress(WebKitWebView* view) {
    const gchar* uri = webkit_web_view_get_uri(view);
    return WideFromUtf8(uri != nullptr ? uri : "");
}

// What a page that could not be loaded shows instead: the reason, as text.
// Unref'd when the main loop next idles: the view may be in the middle of one of its own
// signals when its engine goes.
gboolean DisposeLater(gpointer object) {
    if (GTK_IS_WIDGET(object)) {
        gtk_widget_destroy(GTK_WIDGET(object));
    }
    g_object_unref(object);
    return G_SOURCE_REMOVE;
}

}  // namespace

WebKitEngine::WebKitEngine(HostLayoutLookup hosts)
    : hosts_(std::move(hosts)), cancellable_(g_cancellable_new()) {}

WebKitEngine::~WebKitEngine() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    if (idleSource_ != 0) {
        g_source_remove(idleSource_);
    }
    if (waitingHost_ != nullptr) {
        g_signal_handlers_disconnect_by_data(waitingHost_, this);
        g_object_remove_weak_pointer(G_OBJECT(waitingHost_),
                                     reinterpret_cast<gpointer*>(&waitingHost_));
    }
    if (view_ != nullptr) {
        g_signal_handlers_disconnect_by_data(view_, this);
        GtkWidget* widget = GTK_WIDGET(view_);
        if (GtkWidget* parent = gtk_widget_get_parent(widget)) {
            gtk_container_remove(GTK_CONTAINER(parent), widget);
        }
        g_idle_add(DisposeLater, view_);
    }
    if (contents_ != nullptr) {
        g_signal_handlers_disconnect_by_data(contents_, this);
        webkit_user_content_manager_unregister_script_message_handler(contents_, kBridgeHandler);
        g_idle_add(DisposeLater, contents_);
    }
}

void WebKitEngine::Place(HWND topLevel, const RECT& rect, bool visible) {
    topLevel_ = topLevel;
    rect_ = rect;
    visible_ = visible;
    if (view_ != nullptr) {
        PutViewInPlace();
    } else if (waitingHost_ == nullptr && idleSource_ == 0) {
        if (GtkWidget* layout = hosts_(topLevel)) {
            WaitForFirstPicture(layout);
        }
    }
}

void WebKitEngine::Navigate(const std::wstring& address) {
    WhenViewExists(
        [this, uri = Utf8FromWide(address)] { webkit_web_view_load_uri(view_, uri.c_str()); });
}

void WebKitEngine::Reload() {
    WhenViewExists([this] { webkit_web_view_reload(view_); });
}

void WebKitEngine::Focus() {
    WhenViewExists([this] { gtk_widget_grab_focus(GTK_WIDGET(view_)); });
}

void WebKitEngine::ApplyLook(const PageLook& look) {
    look_ = look;
    if (view_ != nullptr) {
        ApplyLookToView();
    }
}

// WebKit draws no frame around the page, so a page without a border needs nothing more.
void WebKitEngine::ApplyLookToView() {
    webkit_user_content_manager_remove_all_style_sheets(contents_);
    if (!look_.scrollBars) {
        WebKitUserStyleSheet* sheet =
            webkit_user_style_sheet_new(kWithoutScrollBars, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                        WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(contents_, sheet);
        webkit_user_style_sheet_unref(sheet);
    }
}

void WebKitEngine::BridgeOpened() {
    RunInReadDocument(std::string("(function (handler) {\n") + BridgeScript() +
                      "(function (message) { return handler.postMessage(message); });\n"
                      "})(window.webkit.messageHandlers." +
                      kBridgeHandler + ");");
}

void WebKitEngine::BridgeClosed() {
    RunInReadDocument("delete window.external;");
}

void WebKitEngine::RunInReadDocument(const std::string& script) {
    if (view_ == nullptr || !documentOrigin_) {
        return;
    }
    const std::string guarded =
        "if (performance.timeOrigin === " + NumberLiteral(*documentOrigin_) + ") {\n" + script +
        "\n}";
    webkit_web_view_evaluate_javascript(view_, guarded.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

void WebKitEngine::WaitForFirstPicture(GtkWidget* layout) {
    waitingHost_ = gtk_widget_get_toplevel(layout);
    g_object_add_weak_pointer(G_OBJECT(waitingHost_), reinterpret_cast<gpointer*>(&waitingHost_));
    g_signal_connect_after(waitingHost_, "draw", G_CALLBACK(OnHostDrawn), this);
    gtk_widget_queue_draw(waitingHost_);
}

gboolean WebKitEngine::OnHostDrawn(GtkWidget* host, cairo_t*, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    g_signal_handlers_disconnect_by_data(host, engine);
    g_object_remove_weak_pointer(G_OBJECT(host),
                                 reinterpret_cast<gpointer*>(&engine->waitingHost_));
    engine->waitingHost_ = nullptr;
    // Idle sources run after the frame is out.
    engine->idleSource_ = g_idle_add(OnIdleAfterDraw, engine);
    return FALSE;
}

gboolean WebKitEngine::OnIdleAfterDraw(gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    engine->idleSource_ = 0;
    engine->CreateView();
    return G_SOURCE_REMOVE;
}

void WebKitEngine::CreateView() {
    contents_ = webkit_user_content_manager_new();
    g_signal_connect(contents_,
                     (std::string("script-message-with-reply-received::") + kBridgeHandler).c_str(),
                     G_CALLBACK(OnScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(contents_,
                                                                           kBridgeHandler, nullptr);
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedWebContext(),
                                         "user-content-manager", contents_, nullptr));
    g_object_ref_sink(view_);
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(view_, "enter-notify-event", G_CALLBACK(OnPointerEnter), this);
    g_signal_connect(view_, "destroy", G_CALLBACK(OnViewDestroyed), this);
    PutViewInPlace();
    ApplyLookToView();
    for (const auto& work : std::exchange(waiting_, {})) {
        work();
    }
}

void WebKitEngine::WhenViewExists(std::function<void()> work) {
    if (view_ != nullptr) {
        work();
    } else {
        waiting_.push_back(std::move(work));
    }
}

void WebKitEngine::PutViewInPlace() {
    GtkWidget* layout = hosts_(topLevel_);
    GtkWidget* widget = GTK_WIDGET(view_);
    GtkWidget* parent = gtk_widget_get_parent(widget);
    if (parent != layout) {
        if (parent != nullptr) {
            gtk_container_remove(GTK_CONTAINER(parent), widget);
        }
        if (layout != nullptr) {
            gtk_fixed_put(GTK_FIXED(layout), widget, rect_.left, rect_.top);
        }
    } else if (layout != nullptr) {
        gtk_fixed_move(GTK_FIXED(layout), widget, rect_.left, rect_.top);
    }
    gtk_widget_set_size_request(widget, std::max<int>(rect_.right - rect_.left, 1),
                                std::max<int>(rect_.bottom - rect_.top, 1));
    gtk_widget_set_visible(widget, visible_ && layout != nullptr);
}

void WebKitEngine::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    if (event == WEBKIT_LOAD_COMMITTED) {
        ++engine->document_;
        engine->committedSinceFinish_ = true;
        engine->documentOrigin_.reset();
        engine->DocumentReplaced(CurrentAddress(view));
        return;
    }
    // A load that never committed (stopped, or replaced by another) finished no document.
    if (event != WEBKIT_LOAD_FINISHED || !engine->committedSinceFinish_) {
        return;
    }
    engine->committedSinceFinish_ = false;
    engine->reloadedAfterCrash_ = false;
    webkit_web_view_evaluate_javascript(view, kSnapshotScript, -1, kReadingWorld, nullptr,
                                        engine->cancellable_, OnDocumentRead,
                                        new PendingReading{engine, engine->document_});
}

void WebKitEngine::OnDocumentRead(GObject* view, GAsyncResult* result, gpointer pending) {
    std::unique_ptr<PendingReading> reading(static_cast<PendingReading*>(pending));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    const bool engineGone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error != nullptr) {
        g_error_free(error);
    }
    // A document that cannot be read (its process died, script is off) completes without body.
    const DocumentReading read = DecodeDocumentReading(value);
    if (value != nullptr) {
        g_object_unref(value);
    }
    if (engineGone || reading->document != reading->engine->document_) {
        return;
    }
    WebKitEngine* engine = reading->engine;
    engine->documentOrigin_ = read.timeOrigin;
    PageSnapshot page;
    page.address = CurrentAddress(WEBKIT_WEB_VIEW(view));
    page.hasBody = read.bodyText.has_value();
    page.bodyText = read.bodyText.value_or(std::wstring());
    engine->LoadFinished(page);
}

// A page that cannot be loaded (refused, unknown host, an address WebKit cannot show) becomes
// a document telling why, at that address, so the host hears of it as of any finished page.
// A load that was stopped or replaced leaves the current document as it is.
gboolean WebKitEngine::OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* failingUri,
                                    GError* error, gpointer) {
    const bool givenUp =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    if (!givenUp) {
        webkit_web_view_load_alternate_html(view, ErrorPage(error->message).c_str(), failingUri,
                                            nullptr);
    }
    return TRUE;
}

// Everything stays inside the view: new windows load here, and what WebKit cannot show is
// not downloaded either.
gboolean WebKitEngine::OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        webkit_web_view_load_request(view, webkit_navigation_action_get_request(action));
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE &&
        !webkit_response_policy_decision_is_mime_type_supported(
            WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

// The page's process died: the program goes on, and loading the page again mends it (once;
// a page that kills its process again before it finishes loading stays blank).
void WebKitEngine::OnWebProcessTerminated(WebKitWebView* view,
                                          WebKitWebProcessTerminationReason reason, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    const std::string address = Utf8FromWide(CurrentAddress(view));
    engine->documentOrigin_.reset();
    if (engine->reloadedAfterCrash_) {
        std::fprintf(stderr, "vorlane: the web process of %s ended again (%s); not reloading\n",
                     address.c_str(), TerminationText(reason));
        return;
    }
    std::fprintf(stderr, "vorlane: the web process of %s ended (%s); reloading the page\n",
                 address.c_str(), TerminationText(reason));
    engine->reloadedAfterCrash_ = true;
    webkit_web_view_reload(view);
}

gboolean WebKitEngine::OnScriptMessage(WebKitUserContentManager*, JSCValue* message,
                                       WebKitScriptMessageReply* reply, gpointer self) {
    PageMessage decoded;
    if (!DecodePageMessage(message, &decoded)) {
        webkit_script_message_reply_return_error_message(reply, "window.external: bad call");
        return TRUE;
    }
    // The call may destroy this engine and its content manager: only the reply is used after.
    webkit_script_message_reply_ref(reply);
    const ExternalCallResult result = static_cast<WebKitEngine*>(self)->DeliverPageMessage(
        decoded.secret, decoded.name, decoded.args, decoded.read);
    if (!result.Delivered()) {
        webkit_script_message_reply_return_error_message(reply,
                                                         Utf8FromWide(result.scriptError).c_str());
    }
    // Without an answer the page's call gives undefined.
    webkit_script_message_reply_unref(reply);
    return TRUE;
}

gboolean WebKitEngine::OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self) {
    static_cast<WebKitEngine*>(self)->Client()->ViewClicked();
    return FALSE;
}

// The window sees no pointer inside the view; tell the model where it went, so that whatever
// it was over before knows it has left.
gboolean WebKitEngine::OnPointerEnter(GtkWidget*, GdkEventCrossing* event, gpointer) {
    input::MouseMove(POINT{static_cast<LONG>(std::floor(event->x_root)),
                           static_cast<LONG>(std::floor(event->y_root))},
                     g_get_monotonic_time() / 1000);
    return FALSE;
}

// The window holding the view went before the engine: a later placement makes a new view.
void WebKitEngine::OnViewDestroyed(GtkWidget* widget, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    g_signal_handlers_disconnect_by_data(widget, engine);
    g_object_unref(engine->view_);
    engine->view_ = nullptr;
    g_signal_handlers_disconnect_by_data(engine->contents_, engine);
    webkit_user_content_manager_unregister_script_message_handler(engine->contents_,
                                                                  kBridgeHandler);
    g_object_unref(engine->contents_);
    engine->contents_ = nullptr;
}

}  // namespace platform::gtk
