// The real-screen web view: one WebKitWebView per control, with its own content manager,
// inside the GTK window of the control's top-level window.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/gtk/web_view.h"
#include "platform/backend/gtk/webkit_file_chooser.h"

namespace platform::gtk {

class WebKitEngine final : public WebView {
public:
    WebKitEngine(WebViewOwner& owner, HostLayoutLookup hosts);
    ~WebKitEngine() override;

    void Place(HWND topLevel, const RECT& rect, bool visible) override;
    void Navigate(const std::wstring& address) override;
    void Reload() override;
    void Focus() override;
    void ApplyLook(const PageLook& look) override;
    void BridgeOpened() override;
    void BridgeClosed() override;

private:
    // Made at the first placement, and again at the next one after its window took it away;
    // until then the work waits here.
    void CreateView();
    void WhenViewExists(std::function<void()> work);
    void PutViewInPlace();
    void ApplyLookToView();
    // Takes the snapshot of the finished document and reports it.
    void ReadDocument();
    // Runs `script` in the top frame's page, if that is still the document read last.
    void RunInReadDocument(const std::string& script);
    // The page's own channel to this engine, made only for a view whose host gives a bridge.
    void OpenBridgeChannel();

    // A load of `address` failed for `reason`: the notice takes its place, and, while the view
    // is shown, the address is tried again every little while.
    void ShowNotice(const std::string& address, const std::string& reason);
    void KeepRetrying();
    void StopTimer(guint* source);
    // The address of the current document as the host knows it.
    std::wstring DocumentAddress() const;
    void Load(const std::string& address);

    static gboolean OnRetry(gpointer self);
    static gboolean OnNoAnswer(gpointer self);
    static gboolean OnCrashPauseOver(gpointer self);

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void OnDocumentBytes(GObject* resource, GAsyncResult* result, gpointer pending);
    static void OnDocumentRead(GObject* view, GAsyncResult* result, gpointer pending);
    // The view is shown once the page that finished loading has painted, or a while after a
    // page that never finishes committed.
    void ShowOncePainted();
    static void OnPainted(GObject* view, GAsyncResult* result, gpointer self);
    static gboolean OnViewDrawn(GtkWidget*, cairo_t*, gpointer self);
    static gboolean OnShowDue(gpointer self);
    void ShowView();
    static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* failingUri,
                                 GError* error, gpointer self);
    static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer);
    static gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer);
    static gboolean OnRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                                     gpointer self);
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                       gpointer self);
    static gboolean OnScriptMessage(WebKitUserContentManager*, JSCValue* message,
                                    WebKitScriptMessageReply* reply, gpointer self);
    static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self);
    static gboolean OnPointerEnter(GtkWidget*, GdkEventCrossing* event, gpointer self);
    static void OnViewDestroyed(GtkWidget*, gpointer self);

    WebViewOwner& owner_;
    HostLayoutLookup hosts_;
    HWND topLevel_ = nullptr;
    RECT rect_{};
    bool visible_ = false;
    PageLook look_;

    std::vector<std::function<void()>> waiting_;

    WebKitUserContentManager* contents_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GCancellable* cancellable_;
    // Counts committed documents; a reading of an earlier one is dropped.
    std::uint64_t document_ = 0;
    bool committedSinceFinish_ = false;
    // When the current document's navigation started, as its reading gave it.
    std::optional<double> documentOrigin_;

    // The failed load whose notice is the current document (or is on its way).
    std::string failedAddress_;
    bool noticeLoading_ = false;
    bool documentIsNotice_ = false;
    guint retrySource_ = 0;
    // A load that has not answered yet, and the address this engine asked for last.
    guint answerSource_ = 0;
    std::string loadingAddress_;
    // A document refused for its size, whose failing load brings the notice.
    std::string oversizedAddress_;
    // Ends of the page's process in a row, met with a growing pause.
    int crashesInARow_ = 0;
    gint64 lastCrashUs_ = 0;
    // When a document of the page (not the notice) was last read whole.
    gint64 pageReadUs_ = 0;
    std::string crashedAddress_;
    std::string crashReason_;
    guint crashSource_ = 0;
    // The last navigation of the top frame came from the person (a click, a key).
    bool navigationByGesture_ = false;
    bool bridgeChannel_ = false;
    // The view's first page has painted (or was shown unfinished).
    bool painted_ = false;
    // The page has painted: the view shows once it has drawn the page's frame.
    bool awaitingFrame_ = false;
    // When the view shows at the latest.
    guint showSource_ = 0;
    FileChooser fileChooser_;
};

}  // namespace platform::gtk
