// The web browser control's public face: a child window that shows web pages through the backend's
// web engine. Dialog templates place it by its class name; its wrapper drives it through its
// automation object and hears its events as WM_CONTROL_EVENT messages.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/types.h"

namespace platform::web {

inline constexpr const wchar_t* kWebBrowserClass = L"VorlaneWebBrowser";

// An event of the control, sent to the control window itself so that whatever object wraps it
// sees it: wParam is the event's dispatch id, lParam its DISPPARAMS*.
constexpr UINT kAppMessageBase = 0x8000;  // the platform's WM_APP
constexpr UINT WM_CONTROL_EVENT = kAppMessageBase + 0x100;

// Dispatch ids of the automation object and of the events.
constexpr DISPID kDispidNavigate = 104;          // method: address, four optional arguments
constexpr DISPID kDispidRefresh = -550;          // method
constexpr DISPID kDispidDocument = 203;          // property: IDispatch of the document
constexpr DISPID kDispidLocationUrl = 211;       // property: BSTR of the committed address
constexpr DISPID kDispidDocumentComplete = 259;  // event: document, VARIANT* address
// Property, ours: VARIANT_BOOL, whether the current document is the notice of a failed load.
constexpr DISPID kDispidLoadFailed = 1000;

// Registers the window class with the window model, so that windows and dialog templates make
// the control by its name; cheap to repeat.
void RegisterWebBrowserClass();

// The automation object of a web browser control, borrowed (valid while the control lives);
// null for any other window.
IDispatch* ControlAutomation(HWND control);

}  // namespace platform::web
