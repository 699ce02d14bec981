// Event-sink maps: a static table per wrapper class that routes the events its hosted control
// raises (by control id and dispatch id) to member handlers.
#pragma once

#include <tuple>
#include <type_traits>

#include "platform/com/dispatch.h"
#include "platform/types.h"

class CWnd;

using EventHandler = void (*)(CWnd* self, DISPPARAMS* params);

struct EventSinkEntry {
    UINT controlId;  // 0 ends the table
    DISPID dispid;
    EventHandler handler;
};

struct EventSinkMap {
    const EventSinkMap* (*base)();
    const EventSinkEntry* entries;
};

// Parameter type strings of event handlers, as the wrappers declare them.
#define VTS_DISPATCH "\x09"
#define VTS_PVARIANT "\x4C"

namespace platform::framework {

// Event arguments arrive in dispatch order: the last parameter first.
template <typename T>
T EventArgument(DISPPARAMS* params, UINT index) {
    if (!params || index >= params->cArgs) {
        return T{};
    }
    VARIANT& v = params->rgvarg[params->cArgs - 1 - index];
    if constexpr (std::is_same_v<T, IDispatch*>) {
        return v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
    } else {
        static_assert(std::is_same_v<T, VARIANT*>, "event parameters are IDispatch* or VARIANT*");
        return (v.vt & VT_BYREF) ? v.pvarVal : &v;
    }
}

template <typename Class, typename... Args, size_t... I>
void CallEventHandler(Class* self, void (Class::*handler)(Args...), DISPPARAMS* params,
                      std::index_sequence<I...>) {
    (self->*handler)(EventArgument<Args>(params, static_cast<UINT>(I))...);
}

template <typename Class, typename... Args>
void CallEventHandler(Class* self, void (Class::*handler)(Args...), DISPPARAMS* params) {
    CallEventHandler(self, handler, params, std::index_sequence_for<Args...>{});
}

}  // namespace platform::framework

#define DECLARE_EVENTSINK_MAP()                       \
protected:                                            \
    static const EventSinkMap* GetThisEventSinkMap(); \
    const EventSinkMap* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)            \
    const EventSinkMap* theClass::GetEventSinkMap() const { \
        return GetThisEventSinkMap();                       \
    }                                                       \
    const EventSinkMap* theClass::GetThisEventSinkMap() {   \
        using TheBaseClass = baseClass;                     \
        static const EventSinkEntry entries[] = {
#define ON_EVENT(theClass, id, dispid, handler, params)                                           \
    {static_cast<UINT>(id), static_cast<DISPID>(dispid), [](CWnd* w, DISPPARAMS* p) {             \
         platform::framework::CallEventHandler(static_cast<theClass*>(w), &theClass::handler, p); \
     }},
#define END_EVENTSINK_MAP()                                                     \
    { 0, 0, nullptr }                                                           \
    }                                                                           \
    ;                                                                           \
    static const EventSinkMap map{&TheBaseClass::GetThisEventSinkMap, entries}; \
    return &map;                                                                \
    }
