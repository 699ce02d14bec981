// A web engine hosted by the web browser control: one per control, made by the backend.
//
// The base class owns what every engine shares: the page bridge (window.external as the host's
// IDispatch, reached through GetIDsOfNames and Invoke) and the per-document rules (a new
// document starts with the default look and without a bridge). An engine supplies only its
// view, its loads, and the way page script's messages reach it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/types.h"
#include "platform/web/com_ptr.h"

namespace platform {

// A value page script passed to window.external.
struct ScriptValue {
    enum class Type { Undefined, Null, Boolean, Number, String, Object };

    static ScriptValue Undefined() { return ScriptValue{}; }
    static ScriptValue Null() { return Of(Type::Null); }
    static ScriptValue Boolean(bool value) {
        ScriptValue v = Of(Type::Boolean);
        v.boolean = value;
        return v;
    }
    static ScriptValue Number(double value) {
        ScriptValue v = Of(Type::Number);
        v.number = value;
        return v;
    }
    static ScriptValue String(std::wstring text) {
        ScriptValue v = Of(Type::String);
        v.text = std::move(text);
        return v;
    }
    // Objects, arrays, functions: only their kind crosses the bridge.
    static ScriptValue Object() { return Of(Type::Object); }

    Type type = Type::Undefined;
    bool boolean = false;
    double number = 0;
    std::wstring text;

private:
    static ScriptValue Of(Type type) {
        ScriptValue v;
        v.type = type;
        return v;
    }
};

// The most of a document's text a snapshot keeps, in characters: ample for any text a host reads
// from a body (a platform reply is a few hundred, one padded to a megabyte is still read whole),
// while a page's whole text, which may run to many megabytes, never stays in the program.
inline constexpr std::size_t kSnapshotTextLimit = 2 * 1024 * 1024;

// The document as it was when its load finished.
// A load that failed ends in a document of the engine's own (the notice telling why, in a view
// the person sees); it is reported at the failing address, flagged, and has no body.
struct PageSnapshot {
    std::wstring address;
    bool hasBody = false;
    // Its first kSnapshotTextLimit characters at most.
    std::wstring bodyText;
    bool failed = false;
    // Page script had put the keyboard focus on one of its elements (a login page's first
    // field) by the time the load finished.
    bool elementFocused = false;
};

// How the host wants the current document shown; the defaults are the engine's own.
struct PageLook {
    bool scrollBars = true;
    bool border = true;
    bool operator==(const PageLook&) const = default;
};

// What became of one call (or read) of window.external.
struct ExternalCallResult {
    enum class Outcome {
        Delivered,    // Invoke ran and succeeded
        NoBridge,     // the document has no window.external
        UnknownName,  // GetIDsOfNames refused the name: a script error in the page
        Failed,       // Invoke failed: a script error in the page
    };
    Outcome outcome = Outcome::NoBridge;
    // The error page script sees, for the outcomes that raise one.
    std::wstring scriptError;

    bool Delivered() const { return outcome == Outcome::Delivered; }
};

// What an engine tells the control it serves, on the thread of the message loop. The control
// may destroy the engine inside any of these calls.
class WebEngineClient {
public:
    // A new document replaced the previous one (which took its bridge and look with it).
    virtual void DocumentCommitted(const std::wstring& address) = 0;
    // The current document finished loading.
    virtual void LoadFinished(const PageSnapshot& page) = 0;
    // The person clicked into the view.
    virtual void ViewClicked() = 0;

protected:
    ~WebEngineClient() = default;
};

class WebEngine {
public:
    // The length of the secret that tells one open bridge's messages from any other's
    // (lowercase hexadecimal digits).
    static constexpr std::size_t kBridgeSecretLength = 32;

    WebEngine() = default;
    virtual ~WebEngine();
    WebEngine(const WebEngine&) = delete;
    WebEngine& operator=(const WebEngine&) = delete;

    // Called once, before anything else: who hears the engine, and for which control.
    void Connect(WebEngineClient* client, HWND control);
    HWND Control() const { return control_; }

    // Shows the view inside the top-level window `topLevel` at `rect` (its coordinates), or
    // hides it.
    virtual void Place(HWND topLevel, const RECT& rect, bool visible) = 0;
    virtual void Navigate(const std::wstring& address) = 0;
    virtual void Reload() = 0;
    // Gives the page the keyboard.
    virtual void Focus() = 0;
    // Applies to the current document only.
    virtual void ApplyLook(const PageLook& look) = 0;

    // The page bridge of the current document: from now on page script sees `external` as
    // window.external (top frame only). Takes over the caller's reference; null closes it.
    void OpenBridge(web::ComPtr<IDispatch> external);
    void CloseBridge();
    bool HasBridge() const { return static_cast<bool>(bridge_); }

    // Page script of the current document called window.external.name(args...) or, with
    // asPropertyRead, read window.external.name without calling it. Delivered in the order of
    // the calls; arguments go in dispatch order (the last one first).
    ExternalCallResult CallExternal(const std::wstring& name, const std::vector<ScriptValue>& args,
                                    bool asPropertyRead);
    // The script error page script of the current document meets where it names `name` on
    // window.external, or nothing when the host knows the name. Only GetIDsOfNames is asked:
    // nothing is invoked.
    std::optional<std::wstring> ExternalNameError(const std::wstring& name) const;

protected:
    WebEngineClient* Client() const { return client_; }

    // Engines report their documents through these, which apply the per-document rules.
    // Nothing of the engine may be touched after them: the client may have destroyed it.
    void DocumentReplaced(const std::wstring& address);
    // The body text is cut to kSnapshotTextLimit here.
    void LoadFinished(PageSnapshot page);

    // The script that defines window.external in a document: a JavaScript expression that
    // evaluates to a function taking `post` (a function sending one message object to the
    // engine) and `lookUp`. Each call or read posts {secret, name, read, args}, args being
    // [tag, value] pairs: "s" string, "d" number, "b" boolean, "n" null, "u" undefined, "o" any
    // object. If the engine answers the post with a rejected promise, the page gets that error
    // as a script error. Before the first use of a name, the script calls lookUp(secret, name)
    // and waits for its answer ("" for a name the host knows, else the error text; see
    // CheckPageName), so that a name the host does not know throws where the page names it.
    // Empty while no bridge is open.
    std::string BridgeScript() const;
    // A message that page script posted through the bridge script. Messages of a bridge that
    // is no longer open (a document since replaced) come with another secret and are refused.
    ExternalCallResult DeliverPageMessage(const std::string& secret, const std::wstring& name,
                                          const std::vector<ScriptValue>& args,
                                          bool asPropertyRead);
    // What lookUp answers when the bridge script asks about `name`: ExternalNameError's answer,
    // and an error for a bridge that is no longer open.
    std::optional<std::wstring> CheckPageName(const std::string& secret,
                                              const std::wstring& name) const;

    // The engine shows the bridge to page script (BridgeScript is ready) or hides it.
    virtual void BridgeOpened() = 0;
    virtual void BridgeClosed() = 0;

private:
    WebEngineClient* client_ = nullptr;
    HWND control_ = nullptr;
    web::ComPtr<IDispatch> bridge_;
    std::string bridgeSecret_;
};

}  // namespace platform
