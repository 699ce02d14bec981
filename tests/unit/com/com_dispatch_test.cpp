#include <gtest/gtest.h>

#include <string>

#include "platform/com/dispatch.h"
#include "tests/support/recording_external.h"

namespace {

TEST(Bstr, KeepsLengthAndEmbeddedNuls) {
    const std::wstring text(L"a\0b\0c", 5);
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SysStringLen(copy), 5u);
    EXPECT_EQ(std::wstring(copy, SysStringLen(copy)), text);
    EXPECT_EQ(copy[5], L'\0');
    SysFreeString(copy);

    BSTR plain = SysAllocString(L"about:blank");
    EXPECT_EQ(SysStringLen(plain), 11u);
    EXPECT_EQ(std::wstring(plain), L"about:blank");
    SysFreeString(plain);
}

TEST(Bstr, NullAndZeroFilledStrings) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);

    BSTR blank = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(SysStringLen(blank), 3u);
    EXPECT_EQ(blank[0], L'\0');
    EXPECT_EQ(blank[2], L'\0');
    SysFreeString(blank);

    BSTR empty = SysAllocString(L"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

TEST(Variant, ClearReleasesWhatItOwnsAndLeavesReferencesAlone) {
    RecordingExternal object({});
    object.AddRef();
    VARIANT owned;
    VariantInit(&owned);
    owned.vt = VT_DISPATCH;
    owned.pdispVal = &object;
    EXPECT_EQ(VariantClear(&owned), S_OK);
    EXPECT_EQ(owned.vt, VT_EMPTY);
    EXPECT_EQ(object.OutstandingReferences(), 0);

    VARIANT inner;
    VariantInit(&inner);
    inner.vt = VT_BSTR;
    inner.bstrVal = SysAllocString(L"kept");
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_VARIANT | VT_BYREF;
    byReference.pvarVal = &inner;
    EXPECT_EQ(VariantClear(&byReference), S_OK);
    EXPECT_EQ(byReference.vt, VT_EMPTY);
    EXPECT_EQ(std::wstring(inner.bstrVal), L"kept");
    EXPECT_EQ(VariantClear(&inner), S_OK);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(Interlocked, ReturnsTheNewValue) {
    volatile LONG count = 0;
    EXPECT_EQ(InterlockedIncrement(&count), 1);
    EXPECT_EQ(InterlockedIncrement(&count), 2);
    EXPECT_EQ(InterlockedDecrement(&count), 1);
    EXPECT_EQ(InterlockedDecrement(&count), 0);
    EXPECT_EQ(InterlockedDecrement(&count), -1);
}

}  // namespace
