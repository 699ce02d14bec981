// Reading the platform's reply, a JSON document: {"errno":"0","data":{"gsurl":...,
// "user_name":...,"server_name":...}}, and the welcome line made from it.
#pragma once

#include <json/json.h>

#include <string>

#include "platform/framework/framework.h"

// The member `key` of `holder` as text. Only text is text here: a string as it stands, a boolean
// as "true" or "false"; a missing member, a null, a number, an array or an object reads as the
// empty text, and so does every member of a holder that is not an object.
std::string ServerInfoText(const Json::Value& holder, const char* key);

// The member `key` of `holder`; null when it is missing or `holder` is not an object.
const Json::Value& ServerInfoMember(const Json::Value& holder, const char* key);

// "欢迎登录！ " and the player's name, then the current-server part when the server's name is
// longer than one character.
CString WelcomeText(const wchar_t* user, const wchar_t* server);
