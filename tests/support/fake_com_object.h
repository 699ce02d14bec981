// The IUnknown part every fake COM object of the tests shares: it answers to IUnknown and to
// its one interface, and counts the references it hands out without ever being freed by them,
// so that a test can look at it afterwards and see what was not given back.
#pragma once

#include <atomic>

#include "platform/com/unknown.h"

template <typename Interface, const IID& kInterfaceId>
class FakeComObject : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override {
        return AnswerQuery(static_cast<Interface*>(this), riid, {&kInterfaceId}, object);
    }
    ULONG AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG Release() override { return static_cast<ULONG>(--references_); }

    // References handed out and not given back.
    LONG OutstandingReferences() const { return references_; }

protected:
    FakeComObject() = default;
    ~FakeComObject() = default;

private:
    std::atomic<LONG> references_{0};
};
