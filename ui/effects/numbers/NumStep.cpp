/*
 * Writes a ramped counter's value to a text: Start looks for the text when none was assigned, and
 * Redraw keeps the formatted, decorated value in num_Format even when there is no text to show it.
 */
#include "ui/effects/numbers/NumStep.h"

#include "app/text/Extension.h"
#include "app/text/NumberFormatter.h"

std::string NumStep::FormText(std::int64_t value, int type) {
    switch (type) {
    case 1: return Extension::ToString_12(value, std::string("N0"));
    case 2: return Extension::ToString_6(value, std::string("N0"));
    case 3: return Extension::ToString_3(value, std::string("0.##"));
    default: return NumberFormatter::Format(value, "N0");
    }
}

void NumStep::Start() {
    if (Text_Format == nullptr) Text_Format = GetComponent<engine::Text>();
}

void NumStep::Redraw() {
    num_Format = Decorate(FormText(Num_N(), Type));
    if (Text_Format != nullptr) Text_Format->text = num_Format;
}

void NumStep::RaiseComplete() {
    if (onComplete_) onComplete_();
}
