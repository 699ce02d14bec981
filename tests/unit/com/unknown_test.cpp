#include <gtest/gtest.h>

#include "platform/com/dispatch.h"
#include "platform/com/stream.h"
#include "platform/com/unknown.h"

namespace {

// Answers to IUnknown, IDispatch and ISequentialStream through AnswerQuery; counts references.
struct Answering : IUnknown {
    HRESULT QueryInterface(REFIID riid, void** object) override {
        return AnswerQuery(static_cast<IUnknown*>(this), riid,
                           {&IID_IDispatch, &IID_ISequentialStream}, object);
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    ULONG references = 0;
};

TEST(AnswerQuery, AnswersItsInterfacesWithAReferenceAndNothingElse) {
    struct Case {
        const IID* asked;
        HRESULT result;
    };
    const Case cases[] = {{&IID_IUnknown, S_OK},
                          {&IID_IDispatch, S_OK},
                          {&IID_ISequentialStream, S_OK},
                          {&IID_IStream, E_NOINTERFACE}};
    for (const Case& c : cases) {
        Answering object;
        void* answer = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(object.QueryInterface(*c.asked, &answer), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(answer, static_cast<IUnknown*>(&object));
            EXPECT_EQ(object.references, 1u);
        } else {
            EXPECT_EQ(answer, nullptr) << "a refused query leaves no stale pointer";
            EXPECT_EQ(object.references, 0u);
        }
    }
    Answering object;
    EXPECT_EQ(object.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object.references, 0u);
}

}  // namespace
