#include "platform/web/html_document.h"

#include <limits>

#include "platform/web/web_browser_control.h"

namespace platform::web {

namespace {

class HtmlBody final : public ComObject<WithoutAutomation<IHTMLElement>> {
public:
    explicit HtmlBody(std::wstring text) : text_(std::move(text)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        return AnswerQuery(static_cast<IHTMLElement*>(this), riid,
                           {&IID_IDispatch, &IID_IHTMLElement}, object);
    }

    HRESULT get_outerText(BSTR* text) override {
        if (text == nullptr) {
            return E_POINTER;
        }
        *text = text_.size() <= std::numeric_limits<UINT>::max()
                    ? SysAllocStringLen(text_.data(), static_cast<UINT>(text_.size()))
                    : nullptr;
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    const std::wstring text_;
};

class HtmlDocument final : public ComObject<WithoutAutomation<IHTMLDocument2>, ICustomDoc> {
public:
    HtmlDocument(const PageSnapshot& page, std::weak_ptr<WebBrowserControl> control,
                 std::uint64_t generation)
        : page_(page), control_(std::move(control)), generation_(generation) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_ICustomDoc) {
            return AnswerQuery(static_cast<ICustomDoc*>(this), riid, {&IID_ICustomDoc}, object);
        }
        return AnswerQuery(static_cast<IHTMLDocument2*>(this), riid,
                           {&IID_IDispatch, &IID_IHTMLDocument2}, object);
    }

    HRESULT get_body(IHTMLElement** body) override {
        if (body == nullptr) {
            return E_POINTER;
        }
        // The notice of a failed load is no page of the site: nothing may read it as one.
        *body = page_.hasBody && !page_.failed ? new HtmlBody(page_.bodyText) : nullptr;
        return *body != nullptr ? S_OK : E_FAIL;
    }

    // A document that is no longer the control's current one (or whose control is gone) keeps
    // nothing: there is no page left to apply the handler to.
    HRESULT SetUIHandler(IDocHostUIHandler* handler) override {
        if (std::shared_ptr<WebBrowserControl> control = control_.lock()) {
            return control->SetUIHandler(generation_, handler);
        }
        return S_OK;
    }

private:
    const PageSnapshot page_;
    const std::weak_ptr<WebBrowserControl> control_;
    const std::uint64_t generation_;
};

}  // namespace

IHTMLDocument2* NewHtmlDocument(const PageSnapshot& page, std::weak_ptr<WebBrowserControl> control,
                                std::uint64_t generation) {
    return new HtmlDocument(page, std::move(control), generation);
}

}  // namespace platform::web
