#include "platform/backend/gtk/webkit_error_page.h"

#include <gio/gio.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

namespace platform::gtk {

namespace {

constexpr const char* kHead = R"html(<!doctype html><html lang="zh-CN"><head><meta charset="utf-8">
<style>
html,body{margin:0;height:100%;background:#10151f;color:#c9cfdb;
  font:14px "DejaVu Sans","WenQuanYi Micro Hei","Noto Sans CJK SC",sans-serif;overflow:hidden}
main{height:100%;display:flex;flex-direction:column;align-items:center;justify-content:center;
  gap:12px;text-align:center;padding:0 32px;box-sizing:border-box}
h1{margin:0;font-size:18px;font-weight:normal;color:#e8b438}
p{margin:0;color:#8a93a6;max-width:560px;word-break:break-word}
a{margin-top:8px;padding:6px 22px;background:#1d2636;color:#e8b438;text-decoration:none;
  border:1px solid #e8b438;border-radius:3px}
a:hover{background:#26324a}
</style></head><body><main><h1>无法打开页面</h1><p>)html";

constexpr const char* kMiddle = R"html(</p><p>启动器会自动重试。</p><a href=")html";
constexpr const char* kTail = R"html(">重试</a></main></body></html>)html";

// Text and attribute values alike.
void AppendEscaped(std::string& page, const std::string& text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                page += "&amp;";
                break;
            case '<':
                page += "&lt;";
                break;
            case '>':
                page += "&gt;";
                break;
            case '"':
                page += "&quot;";
                break;
            case '\'':
                page += "&#39;";
                break;
            default:
                page += c;
        }
    }
}

}  // namespace

std::string FailureReason(const GError* error) {
    if (error == nullptr) {
        return "页面加载失败。";
    }
    if (error->domain == G_RESOLVER_ERROR) {
        return "找不到服务器，请检查网络连接。";
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE)) {
        return "无法连接到服务器，服务器可能正在维护。";
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
        return SilentServerReason();
    }
    if (g_error_matches(error, SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_PARSING) ||
        g_error_matches(error, SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_ENCODING)) {
        return "无法识别服务器的回答。";
    }
    if (error->domain == WEBKIT_POLICY_ERROR) {
        return "这个页面无法在启动器中显示。";
    }
    if (error->domain == G_TLS_ERROR || error->domain == WEBKIT_NETWORK_ERROR) {
        return "与服务器的连接出现问题。";
    }
    return "页面加载失败。";
}

std::string SilentServerReason() {
    return "服务器没有响应，请稍候。";
}

std::string EndedPageReason() {
    return "页面意外停止运行。";
}

std::string OverMemoryReason() {
    return "页面占用的内存过多，已被停止。";
}

std::string CutPageReason() {
    return "连接中断，页面没有完整传来。";
}

std::string OversizedPageReason() {
    return "页面过大，无法在启动器中显示。";
}

std::string ErrorPage(const std::string& reason, const std::string& retryAddress) {
    std::string page = kHead;
    AppendEscaped(page, reason);
    page += kMiddle;
    AppendEscaped(page, retryAddress);
    return page + kTail;
}

}  // namespace platform::gtk
