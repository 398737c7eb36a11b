#pragma once
// The common interface of every event payload carried by the bus. It has no members; a handler converts the
// payload it receives to the class it expects for its event name (std::dynamic_pointer_cast).
//
// Payload records start with zero numbers, false flags and null strings, lists and records: nullable strings and
// lists are std::optional, nested records are std::shared_ptr. Payloads are shared, never copied, so every
// handler of an event and its raiser see the same object.

class IEventData {
public:
    virtual ~IEventData() = default;

protected:
    IEventData() = default;
    IEventData(const IEventData&) = default;
    IEventData& operator=(const IEventData&) = default;
};
