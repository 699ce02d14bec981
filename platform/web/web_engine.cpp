#include "platform/web/web_engine.h"

#include <random>

#include "platform/web/bridge_script.h"
#include "platform/web/dispatch_arguments.h"

namespace platform {

namespace {

// Tells the messages of one open bridge from those of any earlier one.
std::string NewSecret() {
    static std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string secret;
    for (std::size_t i = 0; i < WebEngine::kBridgeSecretLength; ++i) {
        secret.push_back("0123456789abcdef"[digit(entropy)]);
    }
    return secret;
}

ExternalCallResult ScriptError(ExternalCallResult::Outcome outcome, std::wstring text) {
    return ExternalCallResult{outcome, std::move(text)};
}

// The id `name` has on `external`, or nothing when the host does not know it.
std::optional<DISPID> IdOf(IDispatch* external, const std::wstring& name) {
    std::wstring requested = name;
    LPOLESTR names[] = {requested.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(external->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) {
        return std::nullopt;
    }
    return id;
}

std::wstring UnknownNameText(const std::wstring& name) {
    return L"Object doesn't support property or method '" + name + L"'";
}

constexpr const wchar_t* kNoBridgeText = L"window.external is undefined";
constexpr const wchar_t* kGoneBridgeText = L"window.external belongs to a document that is gone";

void FreeException(EXCEPINFO& exception) {
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

}  // namespace

WebEngine::~WebEngine() = default;

void WebEngine::Connect(WebEngineClient* client, HWND control) {
    client_ = client;
    control_ = control;
}

void WebEngine::OpenBridge(web::ComPtr<IDispatch> external) {
    if (!external) {
        CloseBridge();
        return;
    }
    bridge_ = std::move(external);
    bridgeSecret_ = NewSecret();
    BridgeOpened();
}

void WebEngine::CloseBridge() {
    if (!bridge_) {
        return;
    }
    bridgeSecret_.clear();
    // Released last: the object may run code of the host when it goes.
    web::ComPtr<IDispatch> closing = std::move(bridge_);
    BridgeClosed();
}

std::string WebEngine::BridgeScript() const {
    return bridge_ ? web::BridgeScriptSource(bridgeSecret_) : std::string();
}

ExternalCallResult WebEngine::DeliverPageMessage(const std::string& secret,
                                                 const std::wstring& name,
                                                 const std::vector<ScriptValue>& args,
                                                 bool asPropertyRead) {
    if (!bridge_ || secret != bridgeSecret_) {
        return ScriptError(ExternalCallResult::Outcome::NoBridge, kGoneBridgeText);
    }
    return CallExternal(name, args, asPropertyRead);
}

std::optional<std::wstring> WebEngine::CheckPageName(const std::string& secret,
                                                     const std::wstring& name) const {
    if (!bridge_ || secret != bridgeSecret_) {
        return kGoneBridgeText;
    }
    return ExternalNameError(name);
}

std::optional<std::wstring> WebEngine::ExternalNameError(const std::wstring& name) const {
    if (!bridge_) {
        return kNoBridgeText;
    }
    // The host may end the page from inside GetIDsOfNames too.
    web::ComPtr<IDispatch> external = bridge_;
    if (!IdOf(external.Get(), name)) {
        return UnknownNameText(name);
    }
    return std::nullopt;
}

ExternalCallResult WebEngine::CallExternal(const std::wstring& name,
                                           const std::vector<ScriptValue>& args,
                                           bool asPropertyRead) {
    if (!bridge_) {
        return ScriptError(ExternalCallResult::Outcome::NoBridge, kNoBridgeText);
    }
    // The call may close the bridge or destroy this engine: from here on only locals are used.
    web::ComPtr<IDispatch> external = bridge_;
    const std::optional<DISPID> id = IdOf(external.Get(), name);
    if (!id) {
        return ScriptError(ExternalCallResult::Outcome::UnknownName, UnknownNameText(name));
    }
    web::DispatchArguments arguments(args);
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT hr =
        external->Invoke(*id, IID_NULL, 0, asPropertyRead ? DISPATCH_PROPERTYGET : DISPATCH_METHOD,
                         arguments.Params(), &result, &exception, &argumentError);
    VariantClear(&result);
    std::wstring description = exception.bstrDescription != nullptr
                                   ? std::wstring(exception.bstrDescription)
                                   : L"window.external." + name + L" failed";
    FreeException(exception);
    if (FAILED(hr)) {
        return ScriptError(ExternalCallResult::Outcome::Failed, std::move(description));
    }
    return ExternalCallResult{ExternalCallResult::Outcome::Delivered, {}};
}

void WebEngine::DocumentReplaced(const std::wstring& address) {
    CloseBridge();
    ApplyLook(PageLook{});
    client_->DocumentCommitted(address);
}

void WebEngine::LoadFinished(PageSnapshot page) {
    if (page.bodyText.size() > kSnapshotTextLimit) {
        page.bodyText.resize(kSnapshotTextLimit);
    }
    client_->LoadFinished(page);
}

}  // namespace platform
