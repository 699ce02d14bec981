#include "platform/backend/gtk/webkit_script_values.h"

#include <cstdio>

#include "platform/backend/gtk/wide_text.h"

namespace platform::gtk {

namespace {

// A new reference to a property, released with the object.
class Property {
public:
    Property(JSCValue* object, const char* name)
        : value_(jsc_value_object_get_property(object, name)) {}
    Property(JSCValue* object, guint index)
        : value_(jsc_value_object_get_property_at_index(object, index)) {}
    ~Property() { g_object_unref(value_); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    JSCValue* get() const { return value_; }

private:
    JSCValue* value_;
};

// The whole text, NULs included (a C string would end at the first).
std::wstring TextOf(JSCValue* value) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::wstring text = WideFromUtf8(std::string_view(data != nullptr ? data : "", size));
    g_bytes_unref(bytes);
    return text;
}

// An argument as the bridge script encodes it: [tag] or [tag, value].
bool DecodeArgument(JSCValue* pair, ScriptValue* value) {
    if (!jsc_value_is_array(pair)) {
        return false;
    }
    Property tag(pair, 0u);
    Property content(pair, 1u);
    if (!jsc_value_is_string(tag.get())) {
        return false;
    }
    const std::wstring kind = TextOf(tag.get());
    if (kind == L"s" && jsc_value_is_string(content.get())) {
        *value = ScriptValue::String(TextOf(content.get()));
    } else if (kind == L"d" && jsc_value_is_number(content.get())) {
        *value = ScriptValue::Number(jsc_value_to_double(content.get()));
    } else if (kind == L"b" && jsc_value_is_boolean(content.get())) {
        *value = ScriptValue::Boolean(jsc_value_to_boolean(content.get()) != FALSE);
    } else if (kind == L"n") {
        *value = ScriptValue::Null();
    } else if (kind == L"u") {
        *value = ScriptValue::Undefined();
    } else if (kind == L"o") {
        *value = ScriptValue::Object();
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool DecodePageMessage(JSCValue* message, PageMessage* decoded) {
    if (!jsc_value_is_object(message)) {
        return false;
    }
    Property secret(message, "secret");
    Property name(message, "name");
    Property read(message, "read");
    Property args(message, "args");
    if (!jsc_value_is_string(secret.get()) || !jsc_value_is_string(name.get()) ||
        !jsc_value_is_boolean(read.get()) || !jsc_value_is_array(args.get())) {
        return false;
    }
    decoded->secret = Utf8FromWide(TextOf(secret.get()));
    decoded->name = TextOf(name.get());
    decoded->read = jsc_value_to_boolean(read.get()) != FALSE;
    Property length(args.get(), "length");
    const gint32 count = jsc_value_to_int32(length.get());
    decoded->args.clear();
    for (gint32 i = 0; i < count; ++i) {
        Property pair(args.get(), static_cast<guint>(i));
        ScriptValue value;
        if (!DecodeArgument(pair.get(), &value)) {
            return false;
        }
        decoded->args.push_back(std::move(value));
    }
    return true;
}

// Only the part of the text kept crosses to this process.
std::string SnapshotScript() {
    return "[document.body ? document.body.innerText.slice(0, " +
           std::to_string(kSnapshotTextLimit) +
           ") : null, performance.timeOrigin,\n"
           " document.activeElement !== null && document.activeElement !== document.body &&\n"
           " document.activeElement !== document.documentElement]";
}

DocumentReading DecodeDocumentReading(JSCValue* reading) {
    DocumentReading result;
    if (reading == nullptr || !jsc_value_is_array(reading)) {
        return result;
    }
    Property text(reading, 0u);
    Property origin(reading, 1u);
    Property focused(reading, 2u);
    if (jsc_value_is_string(text.get())) {
        result.bodyText = TextOf(text.get());
    }
    if (jsc_value_is_number(origin.get())) {
        result.timeOrigin = jsc_value_to_double(origin.get());
    }
    result.elementFocused =
        jsc_value_is_boolean(focused.get()) && jsc_value_to_boolean(focused.get());
    return result;
}

std::string NumberLiteral(double value) {
    char literal[32];
    std::snprintf(literal, sizeof literal, "%.17g", value);
    return literal;
}

}  // namespace platform::gtk
