#include "platform/backend/gtk/webkit_error_page.h"

namespace platform::gtk {

namespace {

constexpr const char* kHead = R"html(<!doctype html><html><head><meta charset="utf-8"><style>
html,body{margin:0;height:100%;background:#10151f;color:#c9cfdb;
  font:14px "DejaVu Sans","WenQuanYi Micro Hei",sans-serif;overflow:hidden}
main{height:100%;display:flex;flex-direction:column;align-items:center;justify-content:center;
  gap:12px;text-align:center;padding:0 32px;box-sizing:border-box}
h1{margin:0;font-size:18px;font-weight:normal;color:#e8b438}
p{margin:0;color:#8a93a6;max-width:560px;word-break:break-word}
button{margin-top:8px;padding:6px 22px;background:#1d2636;color:#e8b438;
  border:1px solid #e8b438;border-radius:3px;font:inherit;cursor:pointer}
button:hover{background:#26324a}
</style></head><body><main><h1>无法打开页面</h1><p>)html";

constexpr const char* kTail = R"html(</p><button onclick="location.reload()">重试</button></main>
<script>setTimeout(function(){location.reload()},10000)</script></body></html>)html";

}  // namespace

std::string ErrorPage(const char* reason) {
    std::string page = kHead;
    for (const char* c = reason ? reason : ""; *c != '\0'; ++c) {
        switch (*c) {
            case '&':
                page += "&amp;";
                break;
            case '<':
                page += "&lt;";
                break;
            case '>':
                page += "&gt;";
                break;
            default:
                page += *c;
        }
    }
    return page + kTail;
}

}  // namespace platform::gtk
