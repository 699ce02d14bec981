#include "platform/backend/headless/scripted_web.h"

#include <algorithm>

#include "platform/backend/headless/test_driver.h"

namespace platform::headless {

namespace {

struct PendingLoad {
    std::uint64_t serial;
    std::wstring address;
};

}  // namespace

class ScriptedWebEngine final : public WebEngine {
public:
    explicit ScriptedWebEngine(ScriptedWeb& web) : web_(web) { web_.engines_.push_back(this); }
    ~ScriptedWebEngine() override { std::erase(web_.engines_, this); }

    void Place(HWND topLevel, const RECT& rect, bool visible) override {
        view_.topLevel = topLevel;
        view_.rect = rect;
        view_.visible = visible;
    }
    void Navigate(const std::wstring& address) override { Start(address); }
    void Reload() override {
        if (!committed_.empty()) {
            Start(committed_);
        }
    }
    void Focus() override { ++view_.focusRequests; }
    void ApplyLook(const PageLook& look) override { view_.look = look; }

    const ScriptedView& View() const { return view_; }
    std::vector<PendingLoad>& Pending() { return pending_; }

    // The document of a finished load replaces the current one.
    void Commit(const std::wstring& address) {
        committed_ = address;
        DocumentReplaced(address);
    }
    void Finish(const PageSnapshot& page) { LoadFinished(page); }

private:
    void BridgeOpened() override {}
    void BridgeClosed() override {}

    void Start(const std::wstring& address) {
        web_.navigations_[Control()].push_back(address);
        pending_.push_back(PendingLoad{nextSerial_++, address});
    }

    static inline std::uint64_t nextSerial_ = 0;
    ScriptedWeb& web_;
    ScriptedView view_;
    std::wstring committed_;
    std::vector<PendingLoad> pending_;

    friend class ScriptedWeb;  // for the serial of the next load
};

ScriptedWeb& ScriptedWeb::Instance() {
    static ScriptedWeb web;
    return web;
}

void ScriptedWeb::Reset() {
    pages_.clear();
    navigations_.clear();
    for (ScriptedWebEngine* engine : engines_) {
        engine->Pending().clear();
    }
}

void ScriptedWeb::SetPage(const std::wstring& address, const std::wstring& bodyText,
                          std::optional<std::wstring> redirectTo, bool noBody) {
    pages_[address] = Page{bodyText, std::move(redirectTo), noBody, false, false, false};
}

void ScriptedWeb::SetFocusing(const std::wstring& address) {
    pages_[address].focuses = true;
}

void ScriptedWeb::SetFailing(const std::wstring& address) {
    pages_[address].fails = true;
}

void ScriptedWeb::SetHanging(const std::wstring& address) {
    pages_[address].hangs = true;
}

std::vector<std::wstring> ScriptedWeb::Navigations(HWND control) const {
    auto found = navigations_.find(control);
    return found != navigations_.end() ? found->second : std::vector<std::wstring>{};
}

bool ScriptedWeb::HasEngine(HWND control) const {
    return EngineOf(control) != nullptr;
}

std::optional<ScriptedView> ScriptedWeb::View(HWND control) const {
    if (ScriptedWebEngine* engine = EngineOf(control)) {
        return engine->View();
    }
    return std::nullopt;
}

ScriptedWebEngine* ScriptedWeb::EngineOf(HWND control) const {
    auto found = std::find_if(engines_.begin(), engines_.end(),
                              [control](ScriptedWebEngine* e) { return e->Control() == control; });
    return found != engines_.end() ? *found : nullptr;
}

std::optional<PageSnapshot> ScriptedWeb::Resolve(const std::wstring& address) const {
    std::wstring final = address;
    auto page = pages_.find(final);
    if (page != pages_.end() && page->second.redirectTo) {
        final = *page->second.redirectTo;
        page = pages_.find(final);
    }
    if (page == pages_.end()) {
        return PageSnapshot{final, true, L""};
    }
    if (page->second.hangs) {
        return std::nullopt;
    }
    if (page->second.fails) {
        return PageSnapshot{final, false, L"", true};
    }
    return PageSnapshot{final, !page->second.noBody,
                        page->second.noBody ? std::wstring() : page->second.bodyText, false,
                        page->second.focuses};
}

bool ScriptedWeb::FinishLoads() {
    bool finished = false;
    RunOnProgramThread([this, &finished] {
        // Loads started by the handlers of these completions wait for the next call.
        const std::uint64_t startedBefore = ScriptedWebEngine::nextSerial_;
        std::vector<HWND> controls;
        for (ScriptedWebEngine* engine : engines_) {
            controls.push_back(engine->Control());
        }
        for (HWND control : controls) {
            while (FinishNextLoad(control, startedBefore)) {
                finished = true;
            }
        }
    });
    return finished;
}

bool ScriptedWeb::FinishNextLoad(HWND control, std::uint64_t startedBefore) {
    ScriptedWebEngine* engine = EngineOf(control);
    if (engine == nullptr) {
        return false;
    }
    std::vector<PendingLoad>& pending = engine->Pending();
    for (auto load = pending.begin(); load != pending.end() && load->serial < startedBefore;
         ++load) {
        std::optional<PageSnapshot> page = Resolve(load->address);
        if (!page) {
            continue;
        }
        // Loads started before this one and still hanging are given up for it.
        pending.erase(pending.begin(), load + 1);
        engine->Commit(page->address);
        // The handlers of the events may have destroyed the control and its engine.
        if (EngineOf(control) == engine) {
            engine->Finish(*page);
        }
        return true;
    }
    return false;
}

ExternalCallResult ScriptedWeb::CallExternal(HWND control, const std::wstring& name,
                                             std::vector<ScriptValue> args, bool asPropertyRead) {
    ExternalCallResult result;
    RunOnProgramThread([&] {
        if (ScriptedWebEngine* engine = EngineOf(control)) {
            result = engine->CallExternal(name, args, asPropertyRead);
        }
    });
    return result;
}

std::optional<std::wstring> ScriptedWeb::ExternalNameError(HWND control, const std::wstring& name) {
    std::optional<std::wstring> error;
    RunOnProgramThread([&] {
        ScriptedWebEngine* engine = EngineOf(control);
        error = engine != nullptr ? engine->ExternalNameError(name)
                                  : std::optional<std::wstring>(L"no page");
    });
    return error;
}

void ScriptedWeb::ClickView(HWND control) {
    RunOnProgramThread([&] {
        if (ScriptedWebEngine* engine = EngineOf(control); engine && engine->Client()) {
            engine->Client()->ViewClicked();
        }
    });
}

bool ScriptedWeb::HasExternal(HWND control) const {
    ScriptedWebEngine* engine = EngineOf(control);
    return engine != nullptr && engine->HasBridge();
}

std::unique_ptr<WebEngine> ScriptedWeb::CreateEngine() {
    return std::make_unique<ScriptedWebEngine>(*this);
}

}  // namespace platform::headless
