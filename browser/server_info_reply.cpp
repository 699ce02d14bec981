/*
 * Reads members of the parsed platform reply through one shared null value, so a lookup never adds
 * members to the reply. It also builds the welcome line: greeting, then the player's name, then
 * the bracketed server name when that name is long enough.
 */
#include "browser/server_info_reply.h"

#include <cstring>
#include <cwchar>

namespace {

constexpr wchar_t kGreeting[] = L"欢迎登录！ ";
constexpr wchar_t kServerOpen[] = L" 【当前区服：";
constexpr wchar_t kServerClose[] = L"】";

// The one null handed back for every missing member; it lives for the whole program, so references
// to it stay valid.
const Json::Value kNothing;

}  // namespace

const Json::Value& ServerInfoMember(const Json::Value& holder, const char* key) {
    if (!holder.isObject()) {
        return kNothing;
    }
    const Json::Value* member = holder.find(key, key + std::strlen(key));
    return member ? *member : kNothing;
}

std::string ServerInfoText(const Json::Value& holder, const char* key) {
    const Json::Value& member = ServerInfoMember(holder, key);
    if (member.isString() || member.isBool()) {
        return member.asString();
    }
    return std::string();
}

CString WelcomeText(const wchar_t* user, const wchar_t* server) {
    CString text = CString(kGreeting) + user;
    // A null server name, or one of a single character, adds no server part: "7" gives only
    // greeting and name.
    if (server && std::wcslen(server) > 1) {
        text += kServerOpen;
        text += server;
        text += kServerClose;
    }
    return text;
}
