#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com/com_init.h"
#include "platform/com/global_memory.h"
#include "platform/com/stream.h"

namespace {

HGLOBAL BlockWith(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

LARGE_INTEGER Offset(std::int64_t value) {
    LARGE_INTEGER offset;
    offset.QuadPart = value;
    return offset;
}

TEST(GlobalMemory, LocksCountAndFreedHandlesAreRefused) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
}

TEST(HGlobalStream, ReadsTheBlockInPiecesToTheEnd) {
    HGLOBAL block = BlockWith("hello, stream");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    char buffer[8] = {};
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, 5, &read), S_OK);
    EXPECT_EQ(read, 5u);
    EXPECT_EQ(std::string(buffer, read), "hello");
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), ", stream");
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(read, 0u);

    ULARGE_INTEGER position{};
    EXPECT_EQ(stream->Seek(Offset(-6), STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 7u);
    EXPECT_EQ(stream->Read(buffer, 6, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "stream");
    EXPECT_EQ(stream->Seek(Offset(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);

    STATSTG stat{};
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 13u);
    EXPECT_EQ(stat.type, STGTY_STREAM);

    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_TRUE(platform::IsLiveGlobalBlock(block));  // the caller still owns it
    GlobalFree(block);
}

TEST(HGlobalStream, WritesGrowTheBlockWhichGoesWithTheStreamWhenAsked) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ULONG written = 0;
    EXPECT_EQ(stream->Write("abc", 3, &written), S_OK);
    EXPECT_EQ(stream->Write("def", 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    EXPECT_EQ(GlobalSize(block), 6u);
    EXPECT_EQ(std::memcmp(GlobalLock(block), "abcdef", 6), 0);
    GlobalUnlock(block);

    EXPECT_EQ(stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr), S_OK);
    char buffer[6];
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, 6, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "abcdef");
    stream->Release();
    EXPECT_FALSE(platform::IsLiveGlobalBlock(block));
}

TEST(HGlobalStream, AnswersForItsInterfacesAndCountsReferences) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    void* asked = nullptr;
    EXPECT_EQ(stream->QueryInterface(IID_IUnknown, &asked), S_OK);
    EXPECT_EQ(asked, stream);
    EXPECT_EQ(stream->QueryInterface(IID_ISequentialStream, &asked), S_OK);
    const IID other{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(stream->QueryInterface(other, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(stream->Release(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
}

TEST(HGlobalStream, RefusesFreedBlocksAndMissingOutputs) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    GlobalFree(block);
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

TEST(CoInitialize, CountsPerThreadAndRefusesAChangeOfMode) {
    ASSERT_EQ(platform::com_state::InitializeDepthOnThisThread(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    EXPECT_EQ(platform::com_state::InitializeDepthOnThisThread(), 2);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(platform::com_state::InitializeDepthOnThisThread(), 0);
}

TEST(Guids, CompareByValue) {
    const IID copy = IID_IStream;
    EXPECT_TRUE(copy == IID_IStream);
    EXPECT_FALSE(IID_IStream == IID_IUnknown);
    EXPECT_TRUE(IsEqualIID(IID_IUnknown, IID_IUnknown));
}

}  // namespace
