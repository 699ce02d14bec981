// Values coming back from page script: the messages of the bridge script and the snapshot of a
// finished load; and numbers going into scripts.
#pragma once

#include <jsc/jsc.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/web/web_engine.h"

namespace platform::gtk {

// One call or read of window.external as the bridge script posts it.
struct PageMessage {
    std::string secret;
    std::wstring name;
    bool read = false;
    std::vector<ScriptValue> args;
};

// False for anything the bridge script does not post.
bool DecodePageMessage(JSCValue* message, PageMessage* decoded);

// The script that reads a finished document: its body's text (null without a body), no more of
// it than a snapshot keeps, and the time its navigation started, which tells this document from
// any later one.
std::string SnapshotScript();

struct DocumentReading {
    std::optional<std::wstring> bodyText;
    std::optional<double> timeOrigin;
    bool elementFocused = false;
};
DocumentReading DecodeDocumentReading(JSCValue* reading);

// A JavaScript literal of exactly this number.
std::string NumberLiteral(double value);

}  // namespace platform::gtk
