#include "platform/backend/gtk/webkit_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include <libsoup/soup.h>

#include "platform/backend/gtk/desktop_services.h"
#include "platform/backend/gtk/webkit_compat.h"
#include "platform/backend/gtk/webkit_error_page.h"
#include "platform/backend/gtk/webkit_input_method.h"
#include "platform/backend/gtk/webkit_script_values.h"
#include "platform/backend/gtk/webkit_web_context.h"
#include "platform/backend/gtk/wide_text.h"

namespace platform::gtk {

namespace {

constexpr const char* kBridgeHandler = "vorlaneExternal";
// Documents are read in a world of their own, out of reach of the page's script.
constexpr const char* kReadingWorld = "vorlane";
constexpr const char* kWithoutScrollBars = "html, body { overflow: hidden !important; }";
// How long a load may go without an answer before the player is told, and how often a
// failed load is tried again in a view the player sees.
constexpr guint kAnswerTimeoutSeconds = 15;
constexpr guint kRetrySeconds = 10;
// The pause before a page whose process ended is loaded again doubles with each end in a row,
// from the first to the last; ends further apart than kCrashesForgottenUs start again, and so
// does an end after the page had come back and lived kPageSettledUs: that page is no loop.
constexpr guint kFirstCrashPauseMs = 250;
constexpr guint kLongestCrashPauseMs = 16000;
constexpr gint64 kCrashesForgottenUs = 60 * G_USEC_PER_SEC;
constexpr gint64 kPageSettledUs = 2 * G_USEC_PER_SEC;
// The largest document a view takes: far above any page of the site, far below what would
// take the page's process to gigabytes.
constexpr goffset kLargestDocumentBytes = 8 * 1024 * 1024;
// A page that never finishes loading (a resource that never comes) is shown this long after
// it committed all the same, and a finished one at the latest this long after its load, should
// its frames not come (a busy machine, a view the window hides). Frames drawn in software can
// take a second or more to come after a load: shown earlier, the view would be black until its
// first frame, where the skin's own panel shows meanwhile.
constexpr guint kShowUnfinishedSeconds = 10;
constexpr guint kShowFinishedMs = 3000;
// A painted page's frame reaches the view a little after the page's own signal (10 to 35 ms
// when measured): shown before, the view would show the frame before, often an empty one. The
// page's frame may also have come first, and no other follow: the wait has an end.
constexpr guint kLongestFrameWaitMs = 100;
// After its load, a page is painted in full once a frame has come at the same size as the one
// before, larger than the point a hidden view is kept at (the host may resize the view when
// told the load finished); a view kept hidden stops waiting after some two seconds. The size
// is the answer.
constexpr const char* kAfterNextPaint = R"(let last = '';
for (let frame = 0; frame < 120; ++frame) {
  await new Promise(done => requestAnimationFrame(done));
  const size = innerWidth + 'x' + innerHeight;
  if (size === last && innerWidth > 1 && innerHeight > 1) {
    break;
  }
  last = size;
}
return last;)";

// A reading of a finished document on its way back; dropped when a later document came.
struct PendingReading {
    WebKitEngine* engine;
    std::uint64_t document;
    // The length its server announced, for a reading of its bytes.
    goffset announced = 0;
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

void OpenInDefaultBrowser(WebKitNavigationAction* action) {
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    OpenWebAddress(WideFromUtf8(uri != nullptr ? uri : ""));
}

// What the view would have to save rather than show.
bool IsDownload(WebKitResponsePolicyDecision* decision) {
    if (!webkit_response_policy_decision_is_mime_type_supported(decision)) {
        return true;
    }
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    char* disposition = nullptr;
    if (headers == nullptr ||
        !soup_message_headers_get_content_disposition(headers, &disposition, nullptr)) {
        return false;
    }
    const bool attachment = g_ascii_strcasecmp(disposition, "attachment") == 0;
    g_free(disposition);
    return attachment;
}

// The length of a body sent as it is (no content coding), when its server announced one.
std::optional<goffset> AnnouncedLength(WebKitURIResponse* response) {
    SoupMessageHeaders* headers =
        response != nullptr ? webkit_uri_response_get_http_headers(response) : nullptr;
    if (headers == nullptr ||
        soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CONTENT_LENGTH) {
        return std::nullopt;
    }
    const char* coding = soup_message_headers_get_one(headers, "Content-Encoding");
    if (coding != nullptr && g_ascii_strcasecmp(coding, "identity") != 0) {
        return std::nullopt;
    }
    return soup_message_headers_get_content_length(headers);
}

// A document that says it is larger than the views take.
bool IsOversized(WebKitResponsePolicyDecision* decision) {
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(
        webkit_response_policy_decision_get_response(decision));
    return headers != nullptr &&
           soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
           soup_message_headers_get_content_length(headers) > kLargestDocumentBytes;
}

std::wstring CurrentAddress(WebKitWebView* view) {
    const gchar* uri = webkit_web_view_get_uri(view);
    return WideFromUtf8(uri != nullptr ? uri : "");
}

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

WebKitEngine::WebKitEngine(WebViewOwner& owner, HostLayoutLookup hosts)
    : owner_(owner), hosts_(std::move(hosts)), cancellable_(g_cancellable_new()) {}

WebKitEngine::~WebKitEngine() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    for (guint* source : {&retrySource_, &answerSource_, &crashSource_, &showSource_}) {
        StopTimer(source);
    }
    fileChooser_.Close();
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
        if (bridgeChannel_) {
            webkit_user_content_manager_unregister_script_message_handler(contents_,
                                                                          kBridgeHandler);
        }
        g_idle_add(DisposeLater, contents_);
    }
}

void WebKitEngine::StopTimer(guint* source) {
    if (*source != 0) {
        g_source_remove(*source);
        *source = 0;
    }
}

void WebKitEngine::Place(HWND topLevel, const RECT& rect, bool visible) {
    topLevel_ = topLevel;
    rect_ = rect;
    visible_ = visible;
    if (view_ != nullptr) {
        PutViewInPlace();
        KeepRetrying();
    } else {
        CreateView();
    }
}

void WebKitEngine::Navigate(const std::wstring& address) {
    WhenViewExists([this, uri = Utf8FromWide(address)] { Load(uri); });
}

// A notice is reloaded by trying its address again.
void WebKitEngine::Reload() {
    WhenViewExists([this] {
        if (documentIsNotice_) {
            Load(failedAddress_);
        } else {
            webkit_web_view_reload(view_);
        }
    });
}

void WebKitEngine::Load(const std::string& address) {
    noticeLoading_ = false;
    loadingAddress_ = address;
    webkit_web_view_load_uri(view_, address.c_str());
}

std::wstring WebKitEngine::DocumentAddress() const {
    return documentIsNotice_ ? WideFromUtf8(failedAddress_) : CurrentAddress(view_);
}

void WebKitEngine::Focus() {
    WhenViewExists([this] {
        gtk_widget_grab_focus(GTK_WIDGET(view_));
        // The keyboard follows the model: the view's window is the active one now.
        GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view_));
        if (GTK_IS_WINDOW(window) && gtk_widget_get_mapped(window) &&
            !gtk_window_is_active(GTK_WINDOW(window))) {
            gtk_window_present(GTK_WINDOW(window));
        }
    });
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

void WebKitEngine::OpenBridgeChannel() {
    if (bridgeChannel_ || contents_ == nullptr) {
        return;
    }
    bridgeChannel_ = true;
    g_signal_connect(view_, "script-dialog", G_CALLBACK(OnScriptDialog), this);
    g_signal_connect(contents_,
                     (std::string("script-message-with-reply-received::") + kBridgeHandler).c_str(),
                     G_CALLBACK(OnScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(contents_,
                                                                           kBridgeHandler, nullptr);
}

// Names are looked up through a prompt, the one way page script can wait for the launcher's
// answer; the prompt named after the bridge never shows.
void WebKitEngine::BridgeOpened() {
    OpenBridgeChannel();
    RunInReadDocument(std::string("(function (handler, ask) {\n") + owner_.BridgeScript() +
                      "(function (message) { return handler.postMessage(message); },\n"
                      " function (secret, name) { return ask.call(window, '" +
                      kBridgeHandler +
                      "', secret + name); });\n"
                      "})(window.webkit.messageHandlers." +
                      kBridgeHandler + ", window.prompt);");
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

void WebKitEngine::CreateView() {
    contents_ = webkit_user_content_manager_new();
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedWebContext(),
                                         "user-content-manager", contents_, nullptr));
    g_object_ref_sink(view_);
    // Unseen until its first page has painted: left out of its window's shape, and transparent
    // where a compositor shows the window unshaped, while it draws. The skin shows meanwhile,
    // never an empty, white or half-drawn view.
    painted_ = false;
    awaitingFrame_ = false;
    gtk_widget_set_opacity(GTK_WIDGET(view_), 0.0);
    owner_.ViewPainted(false);
    WebKitInputMethodContext* inputMethod = NewInputMethod(GTK_WIDGET(view_));
    webkit_web_view_set_input_method_context(view_, inputMethod);
    g_object_unref(inputMethod);
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(view_, "print", G_CALLBACK(OnPrint), this);
    g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(view_, "run-file-chooser", G_CALLBACK(OnRunFileChooser), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(view_, "enter-notify-event", G_CALLBACK(OnPointerEnter), this);
    g_signal_connect(view_, "destroy", G_CALLBACK(OnViewDestroyed), this);
    g_signal_connect_after(view_, "draw", G_CALLBACK(OnViewDrawn), this);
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
    if (event == WEBKIT_LOAD_STARTED) {
        engine->StopTimer(&engine->answerSource_);
        engine->oversizedAddress_.clear();
        if (!engine->noticeLoading_) {
            engine->answerSource_ = g_timeout_add_seconds(kAnswerTimeoutSeconds, OnNoAnswer, self);
        }
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) {
        engine->StopTimer(&engine->answerSource_);
        if (!engine->painted_ && engine->showSource_ == 0 &&
            Utf8FromWide(CurrentAddress(view)) != "about:blank") {
            engine->showSource_ = g_timeout_add_seconds(kShowUnfinishedSeconds, OnShowDue, self);
        }
        engine->documentIsNotice_ = engine->noticeLoading_;
        engine->noticeLoading_ = false;
        // Loads asked for together commit one after the other.
        if (engine->loadingAddress_ == Utf8FromWide(CurrentAddress(view))) {
            engine->loadingAddress_.clear();
        }
        if (!engine->documentIsNotice_) {
            engine->failedAddress_.clear();
            engine->StopTimer(&engine->retrySource_);
        }
        ++engine->document_;
        engine->committedSinceFinish_ = true;
        engine->documentOrigin_.reset();
        engine->owner_.DocumentReplaced(engine->DocumentAddress());
        return;
    }
    // A load that never committed (stopped, or replaced by another) finished no document.
    if (event != WEBKIT_LOAD_FINISHED || !engine->committedSinceFinish_) {
        return;
    }
    engine->committedSinceFinish_ = false;
    engine->owner_.LoadEnded();
    if (engine->documentIsNotice_) {
        engine->KeepRetrying();
        PageSnapshot notice;
        notice.address = engine->DocumentAddress();
        notice.failed = true;
        engine->ShowOncePainted();
        engine->owner_.LoadFinished(notice);
        return;
    }
    // A server that closed the connection before the length it announced leaves a page that
    // looks finished: only its bytes tell.
    WebKitWebResource* main = webkit_web_view_get_main_resource(view);
    const std::optional<goffset> announced =
        main != nullptr ? AnnouncedLength(webkit_web_resource_get_response(main)) : std::nullopt;
    if (announced) {
        webkit_web_resource_get_data(main, engine->cancellable_, OnDocumentBytes,
                                     new PendingReading{engine, engine->document_, *announced});
        return;
    }
    engine->ReadDocument();
}

void WebKitEngine::OnDocumentBytes(GObject* resource, GAsyncResult* result, gpointer pending) {
    std::unique_ptr<PendingReading> reading(static_cast<PendingReading*>(pending));
    GError* error = nullptr;
    gsize length = 0;
    guchar* bytes =
        webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(resource), result, &length, &error);
    g_free(bytes);
    const bool engineGone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    // Bytes that cannot be had say nothing against the page.
    const bool cut = error == nullptr && static_cast<goffset>(length) < reading->announced;
    if (error != nullptr) {
        g_error_free(error);
    }
    if (engineGone || reading->document != reading->engine->document_) {
        return;
    }
    WebKitEngine* engine = reading->engine;
    if (cut) {
        engine->ShowNotice(Utf8FromWide(engine->DocumentAddress()), CutPageReason());
    } else {
        engine->ReadDocument();
    }
}

void WebKitEngine::ReadDocument() {
    webkit_web_view_evaluate_javascript(view_, SnapshotScript().c_str(), -1, kReadingWorld, nullptr,
                                        cancellable_, OnDocumentRead,
                                        new PendingReading{this, document_});
}

void WebKitEngine::ShowOncePainted() {
    if (!painted_) {
        webkit_web_view_call_async_javascript_function(view_, kAfterNextPaint, -1, nullptr,
                                                       kReadingWorld, nullptr, cancellable_,
                                                       OnPainted, this);
        StopTimer(&showSource_);
        showSource_ = g_timeout_add(kShowFinishedMs, OnShowDue, this);
    }
}

void WebKitEngine::OnPainted(GObject* view, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    const bool engineGone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    const bool processEnded = error != nullptr;
    if (error != nullptr) {
        g_error_free(error);
    }
    if (value != nullptr) {
        g_object_unref(value);
    }
    auto* engine = static_cast<WebKitEngine*>(self);
    if (engineGone || G_OBJECT(engine->view_) != view || engine->painted_) {
        return;
    }
    // A page whose process ended shows what it has: its notice follows.
    if (processEnded) {
        engine->ShowView();
        return;
    }
    engine->StopTimer(&engine->showSource_);
    engine->awaitingFrame_ = true;
    engine->showSource_ = g_timeout_add(kLongestFrameWaitMs, OnShowDue, self);
}

// Hidden, the view draws all the same, where the window's shape keeps it from the screen.
gboolean WebKitEngine::OnViewDrawn(GtkWidget*, cairo_t*, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    if (engine->awaitingFrame_) {
        engine->awaitingFrame_ = false;
        engine->StopTimer(&engine->showSource_);
        engine->showSource_ = g_idle_add(OnShowDue, self);
    }
    return FALSE;
}

gboolean WebKitEngine::OnShowDue(gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    engine->showSource_ = 0;
    engine->ShowView();
    return G_SOURCE_REMOVE;
}

void WebKitEngine::ShowView() {
    if (painted_) {
        return;
    }
    painted_ = true;
    awaitingFrame_ = false;
    gtk_widget_set_opacity(GTK_WIDGET(view_), 1.0);
    StopTimer(&showSource_);
    owner_.ViewPainted(true);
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
    if (read.bodyText) {
        engine->pageReadUs_ = g_get_monotonic_time();
    }
    PageSnapshot page;
    page.address = engine->DocumentAddress();
    page.hasBody = read.bodyText.has_value();
    page.bodyText = read.bodyText.value_or(std::wstring());
    page.elementFocused = read.elementFocused;
    if (page.address != L"about:blank") {
        engine->ShowOncePainted();
    }
    engine->owner_.LoadFinished(page);
}

// A load that was stopped or replaced leaves the current document as it is; any other failure
// puts the notice in its place.
gboolean WebKitEngine::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri,
                                    GError* error, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    engine->StopTimer(&engine->answerSource_);
    engine->loadingAddress_.clear();
    const std::string oversized = std::exchange(engine->oversizedAddress_, {});
    if (!oversized.empty()) {
        engine->ShowNotice(oversized, OversizedPageReason());
        return TRUE;
    }
    const bool givenUp =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    if (!givenUp) {
        engine->ShowNotice(failingUri != nullptr ? failingUri : "", FailureReason(error));
    }
    return TRUE;
}

void WebKitEngine::ShowNotice(const std::string& address, const std::string& reason) {
    StopTimer(&retrySource_);
    failedAddress_ = address;
    noticeLoading_ = true;
    webkit_web_view_load_html(view_, ErrorPage(reason, address).c_str(), nullptr);
}

// Only a view the player sees tries again: a hidden one would repeat its request unseen.
void WebKitEngine::KeepRetrying() {
    const bool wanted = view_ != nullptr && visible_ && documentIsNotice_;
    if (!wanted) {
        StopTimer(&retrySource_);
    } else if (retrySource_ == 0) {
        retrySource_ = g_timeout_add_seconds(kRetrySeconds, OnRetry, this);
    }
}

gboolean WebKitEngine::OnRetry(gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    engine->retrySource_ = 0;
    engine->Load(engine->failedAddress_);
    return G_SOURCE_REMOVE;
}

// The server holds the connection without a word: the player is told, and the notice tries
// again as for any failure.
gboolean WebKitEngine::OnNoAnswer(gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    engine->answerSource_ = 0;
    // The view names a load by its address only once the server has answered.
    const gchar* shown = webkit_web_view_get_uri(engine->view_);
    const std::string pending = !engine->loadingAddress_.empty() ? engine->loadingAddress_
                                : shown != nullptr               ? shown
                                                                 : "";
    engine->ShowNotice(pending, SilentServerReason());
    return G_SOURCE_REMOVE;
}

// New windows open in the player's browser: a pay or forum link must not replace the game.
// What the view cannot show, or a server sends as an attachment, is written nowhere: the
// player's own browser gets the address when the player asked for it, else it is refused.
gboolean WebKitEngine::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
        type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
            engine->navigationByGesture_ = webkit_navigation_action_is_user_gesture(action);
            return FALSE;
        }
        OpenInDefaultBrowser(action);
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        return FALSE;
    }
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Refused before its body is read; the top frame's shows the notice in its place.
    if (IsOversized(response)) {
        if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
            const gchar* uri =
                webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
            engine->oversizedAddress_ = uri != nullptr ? uri : "";
        }
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (!IsDownload(response)) {
        return FALSE;
    }
    if (webkit_response_policy_decision_is_main_frame_main_resource(response) &&
        engine->navigationByGesture_) {
        const gchar* uri =
            webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        OpenWebAddress(WideFromUtf8(uri != nullptr ? uri : ""));
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// The page's process ended. The page is loaded again after a pause that grows with each end
// in a row; from the second on, the notice shows in the meantime and takes over the retrying.
void WebKitEngine::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                          gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    const gint64 now = g_get_monotonic_time();
    // A page ended at its memory limit grows to it again however long it lived: no coming back.
    const bool cameBack = reason != WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT &&
                          engine->pageReadUs_ > engine->lastCrashUs_ &&
                          now - engine->pageReadUs_ > kPageSettledUs;
    if (now - engine->lastCrashUs_ > kCrashesForgottenUs || cameBack) {
        engine->crashesInARow_ = 0;
    }
    engine->lastCrashUs_ = now;
    ++engine->crashesInARow_;
    engine->documentOrigin_.reset();
    engine->StopTimer(&engine->answerSource_);
    engine->StopTimer(&engine->retrySource_);
    if (engine->crashSource_ == 0) {
        engine->crashedAddress_ = engine->documentIsNotice_ || engine->noticeLoading_
                                      ? engine->failedAddress_
                                      : Utf8FromWide(CurrentAddress(engine->view_));
    }
    engine->StopTimer(&engine->crashSource_);
    const guint pause = std::min<guint>(
        kLongestCrashPauseMs, kFirstCrashPauseMs << std::min(engine->crashesInARow_ - 1, 16));
    engine->crashReason_ =
        reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? OverMemoryReason() : EndedPageReason();
    std::fprintf(stderr, "vorlane: the web process of %s ended (%s); loading it again in %u ms\n",
                 engine->crashedAddress_.c_str(), TerminationText(reason), pause);
    engine->crashSource_ = g_timeout_add(pause, OnCrashPauseOver, self);
}

gboolean WebKitEngine::OnCrashPauseOver(gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    engine->crashSource_ = 0;
    if (engine->crashesInARow_ > 1) {
        engine->ShowNotice(engine->crashedAddress_, engine->crashReason_);
    } else {
        engine->Load(engine->crashedAddress_);
    }
    return G_SOURCE_REMOVE;
}

// Script opening a window (window.open) asks for the view to put it in: there is none.
GtkWidget* WebKitEngine::OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
    OpenInDefaultBrowser(action);
    return nullptr;
}

// A page asks to print: there is no printing in the launcher.
gboolean WebKitEngine::OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer) {
    return TRUE;
}

gboolean WebKitEngine::OnRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                                        gpointer self) {
    static_cast<WebKitEngine*>(self)->fileChooser_.Open(view, request);
    return TRUE;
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
    const ExternalCallResult result = static_cast<WebKitEngine*>(self)->owner_.DeliverPageMessage(
        decoded.secret, decoded.name, decoded.args, decoded.read);
    if (!result.Delivered()) {
        webkit_script_message_reply_return_error_message(reply,
                                                         Utf8FromWide(result.scriptError).c_str());
    }
    // Without an answer the page's call gives undefined.
    webkit_script_message_reply_unref(reply);
    return TRUE;
}

// The bridge script's name lookups: the prompt's text is the bridge's secret and the name;
// its answer is "" for a name the host knows, else the error the page throws.
gboolean WebKitEngine::OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_PROMPT ||
        g_strcmp0(webkit_script_dialog_get_message(dialog), kBridgeHandler) != 0) {
        return FALSE;
    }
    const gchar* text = webkit_script_dialog_prompt_get_default_text(dialog);
    const std::string_view request = text != nullptr ? text : "";
    const std::optional<std::wstring> error =
        request.size() < WebEngine::kBridgeSecretLength
            ? std::optional<std::wstring>(L"window.external: bad call")
            : static_cast<WebKitEngine*>(self)->owner_.CheckPageName(
                  std::string(request.substr(0, WebEngine::kBridgeSecretLength)),
                  WideFromUtf8(request.substr(WebEngine::kBridgeSecretLength)));
    webkit_script_dialog_prompt_set_text(dialog, error ? Utf8FromWide(*error).c_str() : "");
    return TRUE;
}

gboolean WebKitEngine::OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self) {
    static_cast<WebKitEngine*>(self)->owner_.ViewClicked();
    return FALSE;
}

// The window sees no pointer inside the view; tell the model where it went, so that whatever
// it was over before knows it has left.
gboolean WebKitEngine::OnPointerEnter(GtkWidget*, GdkEventCrossing* event, gpointer self) {
    static_cast<WebKitEngine*>(self)->owner_.PointerEntered(
        POINT{static_cast<LONG>(std::floor(event->x_root)),
              static_cast<LONG>(std::floor(event->y_root))});
    return FALSE;
}

// The window holding the view went before the engine: a later placement makes a new view.
void WebKitEngine::OnViewDestroyed(GtkWidget* widget, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    g_signal_handlers_disconnect_by_data(widget, engine);
    for (guint* source : {&engine->retrySource_, &engine->answerSource_, &engine->crashSource_,
                          &engine->showSource_}) {
        engine->StopTimer(source);
    }
    engine->fileChooser_.Close();
    g_object_unref(engine->view_);
    engine->view_ = nullptr;
    g_signal_handlers_disconnect_by_data(engine->contents_, engine);
    if (engine->bridgeChannel_) {
        webkit_user_content_manager_unregister_script_message_handler(engine->contents_,
                                                                      kBridgeHandler);
        engine->bridgeChannel_ = false;
    }
    g_object_unref(engine->contents_);
    engine->contents_ = nullptr;
}

}  // namespace platform::gtk
