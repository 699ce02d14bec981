/*
 * Keeps a bounded first-in, first-out list of request records; add and to_json take the same lock.
 */
#include "operator/request_log.h"

#include "operator/escape.h"
#include "operator/utc_time.h"

namespace vorlane::demo_operator {

RequestLog::RequestLog(std::size_t capacity) : capacity_(capacity) {}

void RequestLog::add(RequestRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
    // With a capacity of 0, every record is dropped as soon as it is added.
    while (records_.size() > capacity_) {
        records_.pop_front();
    }
}

std::string RequestLog::to_json() const {
    std::lock_guard lock(mutex_);
    std::string json = "[";
    for (const RequestRecord& record : records_) {
        // json.size() > 1 holds only after a record has been written, because until then the text
        // is just "[".
        json += json.size() > 1 ? ",{" : "{";
        json += "\"method\":" + json_quote(record.method);
        json += ",\"path\":" + json_quote(record.target);
        json += ",\"time\":" + json_quote(utc_time_text(record.time)) + "}";
    }
    return json + "]";
}

}  // namespace vorlane::demo_operator
