// The page bridge as page script reaches it: any name, called or read as a property, with any
// arguments, through the chat browser's window.external into the running launcher; and the
// bridge object itself asked for any names at once and invoked with any dispatch id.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/launcher_app.h"
#include "browser/client_call.h"
#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/launcher_session.h"
#include "platform/web/dispatch_arguments.h"

namespace {

using fuzz::Check;
using platform::ScriptValue;
using Outcome = platform::ExternalCallResult::Outcome;

// The page loaded once per process into the chat browser so that it gets the bridge as
// window.external.
constexpr const wchar_t* kChatPage = L"http://127.0.0.1:18080/chat.html";

// The next byte modulo 6 picks the type; a spent input reads zero and so gives Undefined.
ScriptValue ValueOf(FuzzInput& input) {
    switch (input.Byte() % 6) {
        case 0:
            return ScriptValue::Undefined();
        case 1:
            return ScriptValue::Null();
        case 2:
            return ScriptValue::Boolean((input.Byte() & 1) != 0);
        case 3: {
            // Two 32-bit words become the raw bits of a double, so NaNs, infinities and denormals
            // come up too.
            const std::uint64_t bits =
                (static_cast<std::uint64_t>(input.Word32()) << 32) | input.Word32();
            double number;
            std::memcpy(&number, &bits, sizeof number);
            return ScriptValue::Number(number);
        }
        case 4:
            // Up to 255 input bytes read as UTF-8, where bytes that start no character become
            // U+FFFD.
            return ScriptValue::String(fuzz::WideFromUtf8(input.Bytes()));
        default:
            return ScriptValue::Object();
    }
}

std::vector<ScriptValue> ArgumentsOf(FuzzInput& input) {
    // Zero to seven arguments, as the next byte modulo 8 says.
    std::vector<ScriptValue> args(input.Byte() % 8);
    for (ScriptValue& arg : args) {
        arg = ValueOf(input);
    }
    return args;
}

// A name as page script writes it: mostly one of the bridge's own, or near one.
std::wstring NameOf(FuzzInput& input) {
    // Half the cases give one of the bridge's two names exactly; the rest give up to 64 bytes of
    // any text, which may still match one.
    switch (input.Byte() % 4) {
        case 0:
            return L"getGsName";
        case 1:
            return L"getNewMsg";
        default:
            return fuzz::WideFromUtf8(input.Bytes(64));
    }
}

void CallFromPage(fuzz::LauncherSession& session, FuzzInput& input) {
    const std::wstring name = NameOf(input);
    // The low bit picks a property read over a call.
    const bool asRead = (input.Byte() & 1) != 0;
    // A property read passes no arguments.
    const std::vector<ScriptValue> args = asRead ? std::vector<ScriptValue>{} : ArgumentsOf(input);
    CForeDialog* launcher = fuzz::LauncherSession::Launcher();
    // Kept so that the check below can require any call except a getGsName ending in text to leave
    // the talker's name alone.
    const CString nameBefore = launcher->m_strGsName;
    // Cleared first, so the check below sees only what this one call set.
    launcher->m_bNewMessage = 0;

    const platform::ExternalCallResult result =
        session.Web().CallExternal(fuzz::LauncherSession::ChatBrowser(), name, args, asRead);
    // Lets the launcher handle whatever the call caused before its fields are checked.
    session.Driver().RunUntilIdle();

    const bool known = name == L"getGsName" || name == L"getNewMsg";
    // Only the bridge's two names are delivered, whether called or read; every other name must
    // report UnknownName.
    Check(result.outcome == (known ? Outcome::Delivered : Outcome::UnknownName),
          "a call's outcome is not what its name gives");
    // getNewMsg sets the flag to 1 whatever its arguments; any other name leaves it at the 0 set
    // above.
    Check(launcher->m_bNewMessage == (name == L"getNewMsg" ? 1 : 0),
          "the waiting message does not follow the calls");
    // The talker is the last argument when that is text, up to its first NUL.
    const bool namesTalker =
        name == L"getGsName" && !args.empty() && args.back().type == ScriptValue::Type::String;
    // Example: getGsName with (1, "ab\0c") expects "ab"; with ("ab", 1) the last argument is a
    // number, so the name stays as before.
    const CString expected =
        namesTalker ? CString(args.back().text.substr(0, args.back().text.find(L'\0')).c_str())
                    : nameBefore;
    Check(launcher->m_strGsName == expected, "the talker's name is not what the page gave");
}

void InvokeDirectly(fuzz::LauncherSession& session, FuzzInput& input) {
    // One to three names; only the first decides whether the lookup succeeds.
    std::vector<std::wstring> names(1 + input.Byte() % 3);
    for (std::wstring& name : names) {
        name = NameOf(input);
    }
    // The id invoked when the lookup fails, so Invoke also meets ids the bridge never gave out.
    const auto id = static_cast<DISPID>(input.Word32());
    const std::vector<ScriptValue> args = ArgumentsOf(input);
    session.Driver().OnProgramThread([&] {
        auto* bridge = new ClientCall();
        std::vector<LPOLESTR> pointers;
        for (std::wstring& name : names) {
            pointers.push_back(name.data());
        }
        std::vector<DISPID> ids(names.size(), 0);
        const HRESULT named = bridge->GetIDsOfNames(
            IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()), 0, ids.data());
        // The lookup must succeed exactly when the first name is one of the bridge's two, whatever
        // the other names are.
        Check(SUCCEEDED(named) == (names[0] == L"getGsName" || names[0] == L"getNewMsg"),
              "GetIDsOfNames does not know exactly the bridge's names");
        platform::web::DispatchArguments params(args);
        VARIANT result;
        VariantInit(&result);
        // Invoke must return S_OK for every id and argument list, known or not.
        Check(bridge->Invoke(SUCCEEDED(named) ? ids[0] : id, IID_NULL, 0, DISPATCH_METHOD,
                             params.Params(), &result, nullptr, nullptr) == S_OK,
              "Invoke failed");
        VariantClear(&result);
        // The check requires the new bridge to hold just one reference, so this Release must free
        // it.
        Check(bridge->Release() == 0, "the bridge outlived its last reference");
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LauncherSession& session = fuzz::LauncherSession::Get();
    // Done once per process: the chat page is loaded, the load log is cleared, and whether the
    // page got the bridge is kept for every later input to check.
    static const bool loaded = [&session] {
        session.LoadInChat(kChatPage, L"在线客服");
        session.Web().Reset();
        return session.Web().HasExternal(fuzz::LauncherSession::ChatBrowser());
    }();
    Check(loaded, "the chat page has no bridge");
    FuzzInput input(data, size);
    // Each step starts with a byte whose low bit picks a page call or a direct invoke; a step cut
    // short by the input's end reads zeros.
    while (!input.Empty()) {
        if ((input.Byte() & 1) != 0) {
            CallFromPage(session, input);
        } else {
            InvokeDirectly(session, input);
        }
    }
    return 0;
}
