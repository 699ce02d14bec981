// The headless backend's web: pages a test scripts (an address, its body text, a redirect),
// loads that complete when the test says so, and page script's calls of window.external made
// on the test's behalf. The engines it gives the web browser controls share the bridge code of
// every engine, so a test exercises the same conversions and ordering as a real page.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/web/web_engine.h"

namespace platform::headless {

class ScriptedWebEngine;

// Where and how a control's view is shown, as its engine was last told.
struct ScriptedView {
    HWND topLevel = nullptr;
    RECT rect{};
    bool visible = false;
    int focusRequests = 0;
    PageLook look;
};

class ScriptedWeb {
public:
    static ScriptedWeb& Instance();

    // Forgets pages, logs and loads (the test driver does this when it starts and ends).
    void Reset();

    // What loading `address` gives: a document whose body shows `bodyText` (no body at all with
    // `noBody`), or, with `redirectTo`, whatever that address gives (one redirect is followed).
    // Addresses nobody scripted load as a document with an empty body.
    void SetPage(const std::wstring& address, const std::wstring& bodyText,
                 std::optional<std::wstring> redirectTo = std::nullopt, bool noBody = false);
    // Page script of `address` focuses one of its fields while the page loads.
    void SetFocusing(const std::wstring& address);
    // Loads of `address` never finish.
    void SetHanging(const std::wstring& address);
    // Loads of `address` fail (the server cannot be reached): they complete with the engine's
    // notice, flagged as failed, at that address.
    void SetFailing(const std::wstring& address);

    // Every load a control's engine started, in order: the addresses navigated to, and the
    // current address for each refresh.
    std::vector<std::wstring> Navigations(HWND control) const;
    // Whether the control has started its engine.
    bool HasEngine(HWND control) const;
    std::optional<ScriptedView> View(HWND control) const;

    // Finishes every pending load of every engine, in the order they were started, on the
    // program's thread: each one commits its document and raises DocumentComplete. Loads that
    // hang stay pending until a later load of the same control finishes (which supersedes them).
    // True when at least one load finished.
    bool FinishLoads();

    // Page script of `control`'s current document calls window.external.name(args...) or, with
    // asPropertyRead, reads window.external.name; on the program's thread.
    ExternalCallResult CallExternal(HWND control, const std::wstring& name,
                                    std::vector<ScriptValue> args, bool asPropertyRead = false);
    // What page script of `control`'s current document meets where it names `name` on
    // window.external, before any call: the script error, or nothing when the host knows the
    // name. On the program's thread.
    std::optional<std::wstring> ExternalNameError(HWND control, const std::wstring& name);
    // Whether page script of the control's current document has a window.external.
    bool HasExternal(HWND control) const;
    // The player presses a mouse button inside the control's page; on the program's thread.
    void ClickView(HWND control);

    // For the headless backend.
    std::unique_ptr<WebEngine> CreateEngine();

private:
    friend class ScriptedWebEngine;
    struct Page {
        std::wstring bodyText;
        std::optional<std::wstring> redirectTo;
        bool noBody = false;
        bool hangs = false;
        bool fails = false;
        bool focuses = false;
    };

    ScriptedWeb() = default;
    ScriptedWebEngine* EngineOf(HWND control) const;
    // The document a load of `address` ends in, or nothing while it hangs.
    std::optional<PageSnapshot> Resolve(const std::wstring& address) const;
    // Finishes the first pending load of `control` started before serial `startedBefore` that
    // does not hang; false when there is none.
    bool FinishNextLoad(HWND control, std::uint64_t startedBefore);

    std::map<std::wstring, Page> pages_;
    std::vector<ScriptedWebEngine*> engines_;
    std::map<HWND, std::vector<std::wstring>> navigations_;
};

}  // namespace platform::headless
