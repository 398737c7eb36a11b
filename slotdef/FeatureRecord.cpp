/*
 * Checks feature records and the values handed for them, reporting each problem as text, with an
 * empty string meaning none. All() builds the list once and passes it through Check, which turns a
 * Fault text into an exception. Misfit relies on the field order that Fault enforces, with a list
 * after the numbers and flags.
 */
#include "slotdef/FeatureRecord.h"

#include <stdexcept>

namespace slotdef {

std::string FeatureRecord::Misfit(std::span<const std::int32_t> values) const {
    std::size_t scalars = 0;
    bool list = false;
    for (const FeatureField& field : Fields) {
        scalars += field.From == FeatureField::Source::Number || field.From == FeatureField::Source::Flag ? 1 : 0;
        list = list || field.From == FeatureField::Source::Numbers;
    }
    // A list accepts zero entries, so with one Number and one Numbers field a single value fits
    // and none gives "at least 1 value, not 0".
    if (list ? values.size() < scalars : values.size() != scalars) {
        const std::string count = scalars == 1 ? "1 value" : std::to_string(scalars) + " values";
        return "it takes " + std::string(list ? "at least " : "") + count + ", not " + std::to_string(values.size());
    }
    std::size_t at = 0;
    for (const FeatureField& field : Fields) {
        // The size check above keeps this index in range, since it stays below the count of
        // numbers and flags here.
        if (field.From == FeatureField::Source::Flag && values[at] != 0 && values[at] != 1)
            return "the flag of field " + std::to_string(field.Tag) + " is " + std::to_string(values[at]) +
                   ", not 0 or 1";
        // Fixed and GameRoom fields take no handed value, so the position stays put for them.
        at += field.From == FeatureField::Source::Number || field.From == FeatureField::Source::Flag ? 1 : 0;
    }
    return {};
}

std::string FeatureRecord::Fault() const {
    using Source = FeatureField::Source;
    if (std::string_view(Command).empty()) return "a record without a command";
    const std::string of = std::string(" (") + Command + ")";
    const bool message = *Message != '\0';
    bool ended = false, listed = false, numbered = false;
    std::int32_t lastTag = 0;
    for (const FeatureField& field : Fields) {
        if (field.From == Source::None) {
            ended = true;
            continue;
        }
        if (ended) return "a field after an unused place" + of;
        if (!message) return "a field without a message" + of;
        // Starting from 0, this refuses a repeated tag as well as a zero or negative one.
        if (field.Tag <= lastTag) return "tags not rising" + of;
        if (listed && field.Handed()) return "a handed field after the list" + of;
        if (field.From == Source::GameRoom && !numbered) return "a game room without a number before it" + of;
        listed = listed || field.From == Source::Numbers;
        numbered = numbered || field.From == Source::Number;
        lastTag = field.Tag;
    }
    // Equal sides mean a fault: Own with an empty line, or another log kind with a line written.
    if ((Logged == Log::Own) == std::string_view(OwnLine).empty()) return "an own line and Log::Own not together" + of;
    return {};
}

const std::vector<const FeatureRecord*>& FeatureRecord::All() {
    // If Check throws, the static stays uninitialised and the next call builds and checks again.
    static const std::vector<const FeatureRecord*> all = [] {
        auto records = Listed();
        Check(records);
        return records;
    }();
    return all;
}

void FeatureRecord::Check(const std::vector<const FeatureRecord*>& records) {
    for (auto at = records.begin(); at != records.end(); ++at) {
        const FeatureRecord& record = **at;
        if (const std::string fault = record.Fault(); !fault.empty()) throw std::logic_error(fault);
        // Comparing with earlier records alone meets each pair once, by the command's text rather
        // than its pointer.
        for (auto before = records.begin(); before != at; ++before) {
            if (std::string_view((*before)->Command) == record.Command)
                throw std::logic_error("two feature records give the command " + std::string(record.Command));
        }
    }
}

}  // namespace slotdef
