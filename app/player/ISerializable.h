#pragma once
// A record that SerializerHelper can write as XML and read back. A record class describes itself with one table
// of fields (XmlRecord.h builds it from member pointers): per field its XML name, whether it is an attribute or a
// child element, and how to reach its value. The table, in declaration order, drives reading, writing and the
// log dump; a member that is not in the table (a run-time value such as an access token) never reaches the XML
// nor a log line.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/log/Debugger.h"

class ISerializable;

enum class XmlNodeKind { Attribute, Element };

// One row of a record's table, with its value reached through type-erased accessors.
struct SerializerField {
    enum class Shape {
        Scalar,      // one value: an attribute, or an element holding the value as text
        Record,      // a nested record: one element carrying the record's own attributes and elements
        ScalarList,  // a run of sibling elements, one per value, each holding the value as text
        RecordList,  // a run of sibling elements, one per record
    };

    std::string_view Name;
    XmlNodeKind Kind = XmlNodeKind::Element;
    Shape FieldShape = Shape::Scalar;

    // Scalar: the value as text (none for a null value); set from text, false when the text is not a value.
    std::function<std::optional<std::string>(const ISerializable&)> GetText;
    std::function<bool(ISerializable&, std::string_view)> SetText;
    // Record: the nested record (null when absent); replaces it with a new, empty one and returns it.
    std::function<const ISerializable*(const ISerializable&)> GetRecord;
    std::function<ISerializable*(ISerializable&)> MakeRecord;
    // Lists: the number of items (0 for a null list), one item, and appending one (the list is made when null).
    std::function<std::size_t(const ISerializable&)> Count;
    std::function<std::optional<std::string>(const ISerializable&, std::size_t)> ItemText;
    std::function<const ISerializable*(const ISerializable&, std::size_t)> ItemRecord;
    std::function<bool(ISerializable&, std::string_view)> AppendText;
    std::function<ISerializable*(ISerializable&)> AppendRecord;
    // Records and record lists: the item class name, for log dumps.
    std::string_view RecordName;
};

class ISerializable : public AppUtilities::ILogObject {
public:
    // The XML name of the record's class (the root element name when it is serialised on its own).
    virtual std::string_view XmlName() const = 0;
    virtual const std::vector<SerializerField>& XmlFields() const = 0;

    // The log dump: every described field with its value as text, in declaration order.
    std::vector<Member> LogFields() const override;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable& operator=(const ISerializable&) = default;
};
