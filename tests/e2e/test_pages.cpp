#include "tests/e2e/test_pages.h"

#include <cstdio>

#include "tests/e2e/test_web_server.h"

namespace e2e {

namespace {

constexpr const char* kReportScript = R"(
function report(fields) {
  return fetch('/report?' + new URLSearchParams(fields).toString());
})";

}  // namespace

std::string PlatformReply(const std::string& chatPath) {
    return R"({"errno":"0","data":{"gsurl":"http://127.0.0.1:)" +
           std::to_string(TestWebServer::kPort) + chatPath +
           R"(","user_name":"ann","server_name":"s12"}})";
}

std::string ScriptPage(const std::string& body, const std::string& script) {
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") + body +
           "<script>" + kReportScript + "\n" + script + "</script></body></html>";
}

std::string LoginPage() {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", kLoginPageColour);
    const std::string box = "left:" + std::to_string(kFirstInputBox[0]) +
                            "px;top:" + std::to_string(kFirstInputBox[1]) +
                            "px;width:" + std::to_string(kFirstInputBox[2]) +
                            "px;height:" + std::to_string(kFirstInputBox[3]) + "px";
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>") +
           "html,body{margin:0;background:" + colour + ";}" +
           "input{position:absolute;box-sizing:border-box;}</style></head><body>" +
           "<div style=\"height:1600px\"></div><form action=\"" + kGamePagePath + "\">" +
           "<input type=\"hidden\" name=\"gkey\" value=\"kedo\">" +
           "<input type=\"hidden\" name=\"skey\" value=\"12\">" + "<input id=\"first\" style=\"" +
           box + "\"><input id=\"second\" style=\"left:60px;top:110px;width:240px;height:32px\">" +
           "<input type=\"submit\" style=\"left:-100px;top:-100px\"></form>" + "<script>" +
           kReportScript + R"(
document.getElementById('first').addEventListener('input', function (event) {
  report({typed: event.target.value});
});
window.addEventListener('load', function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  report({external: typeof window.external, channels: handlers ? Object.keys(handlers).length +
          ':' + typeof handlers.vorlaneExternal : 'none'});
  setTimeout(function () { report({external: typeof window.external}); }, 2000);
});
</script></body></html>)";
}

std::string GamePage() {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", kGamePageColour);
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>") +
           "html,body{margin:0;height:100%;overflow:hidden;background:" + colour +
           ";}</style></head><body></body></html>";
}

std::string ChatPage() {
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") +
           "<p>chat probe</p><script>" + kReportScript + R"(
var started = Date.now();
function look() {
  if (typeof window.external !== 'object' && Date.now() - started < 10000) {
    setTimeout(look, 100);
    return;
  }
  var bridge = window.external || {};
  report({external: typeof window.external, getGsName: typeof bridge.getGsName,
          getNewMsg: typeof bridge.getNewMsg});
}
look();
</script></body></html>)";
}

}  // namespace e2e
