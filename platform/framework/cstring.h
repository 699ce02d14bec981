// CString: the framework's wide-character string.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : text_(text ? text : L"") {}
    CString(const wchar_t* text, int length) : text_(text ? text : L"", text ? length : 0) {}
    CString(std::wstring text) : text_(std::move(text)) {}
    CString(std::wstring_view text) : text_(text) {}

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    const wchar_t* GetString() const { return text_.c_str(); }
    operator const wchar_t*() const { return text_.c_str(); }
    wchar_t GetAt(int index) const { return text_[static_cast<size_t>(index)]; }
    const std::wstring& str() const { return text_; }

    // Finds text from a start index; -1 when absent. Exact and case-sensitive.
    int Find(const wchar_t* text, int start = 0) const {
        if (start < 0 || start > GetLength()) {
            return -1;
        }
        size_t at = text_.find(text ? text : L"", static_cast<size_t>(start));
        return at == std::wstring::npos ? -1 : static_cast<int>(at);
    }
    int Find(wchar_t ch, int start = 0) const {
        if (start < 0 || start > GetLength()) {
            return -1;
        }
        size_t at = text_.find(ch, static_cast<size_t>(start));
        return at == std::wstring::npos ? -1 : static_cast<int>(at);
    }
    CString Mid(int first) const { return Mid(first, GetLength() - first); }
    CString Mid(int first, int count) const {
        if (first < 0) {
            first = 0;
        }
        if (first >= GetLength() || count <= 0) {
            return CString();
        }
        return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
    }
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const {
        int n = count < GetLength() ? count : GetLength();
        return Mid(GetLength() - n, n);
    }

    CString& operator=(const wchar_t* text) {
        text_ = text ? text : L"";
        return *this;
    }
    CString& operator+=(const CString& other) {
        text_ += other.text_;
        return *this;
    }
    CString& operator+=(const wchar_t* text) {
        text_ += text ? text : L"";
        return *this;
    }
    CString& operator+=(wchar_t ch) {
        text_ += ch;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) {
        return CString(a.text_ + b.text_);
    }
    friend CString operator+(const CString& a, const wchar_t* b) {
        return CString(a.text_ + (b ? b : L""));
    }
    friend CString operator+(const wchar_t* a, const CString& b) {
        return CString((a ? a : L"") + b.text_);
    }
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.text_ == (b ? b : L""); }

private:
    std::wstring text_;
};
