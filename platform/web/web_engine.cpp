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
    for (int i = 0; i < 32; ++i) {
        secret.push_back("0123456789abcdef"[digit(entropy)]);
    }
    return secret;
}

ExternalCallResult ScriptError(ExternalCallResult::Outcome outcome, std::wstring text) {
    return ExternalCallResult{outcome, std::move(text)};
}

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
        return ScriptError(ExternalCallResult::Outcome::NoBridge,
                           L"window.external belongs to a document that is gone");
    }
    return CallExternal(name, args, asPropertyRead);
}

ExternalCallResult WebEngine::CallExternal(const std::wstring& name,
                                           const std::vector<ScriptValue>& args,
                                           bool asPropertyRead) {
    if (!bridge_) {
        return ScriptError(ExternalCallResult::Outcome::NoBridge, L"window.external is undefined");
    }
    // The call may close the bridge or destroy this engine: from here on only locals are used.
    web::ComPtr<IDispatch> external = bridge_;
    std::wstring requested = name;
    LPOLESTR names[] = {requested.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(external->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) {
        return ScriptError(ExternalCallResult::Outcome::UnknownName,
                           L"Object doesn't support property or method '" + name + L"'");
    }
    web::DispatchArguments arguments(args);
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT hr =
        external->Invoke(id, IID_NULL, 0, asPropertyRead ? DISPATCH_PROPERTYGET : DISPATCH_METHOD,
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
