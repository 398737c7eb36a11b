#pragma once
// Records to and from XML text. The text starts with an XML declaration naming UTF-8, is indented one element
// per line, has no namespace declarations, and its root element is named after the record's class; element and
// attribute names are the field names of the record's table (ISerializable.h, XmlRecord.h). A list field is a run
// of sibling elements named after the field, without a wrapper element.
//
// Reading accepts what writing produces; elements and attributes the record does not have are ignored, missing
// ones leave the field as the record's constructor made it, repeated elements of a list are appended in document
// order. A text that does not parse, has another root element or holds a value of the wrong type gives null.
//
// The file forms write the XML text, or with `isBinaryFile` the same content in a small binary container of the
// app's own ("LBO" 0x01, the XML byte length as 4 bytes little-endian, the XML bytes).

#include <memory>
#include <string>
#include <string_view>

#include "app/player/ISerializable.h"

class SerializerHelper {
public:
    static std::string Serialize(const ISerializable& o);

    template <class T>
    static std::shared_ptr<T> Deserialize(std::string_view xml) {
        auto record = std::make_shared<T>();
        if (!DeserializeInto(*record, xml)) return nullptr;
        return record;
    }
    // Reads `xml` into `target` (a freshly constructed record); false on any failure, leaving `target` partly read.
    // `why`, when given, receives the reason of a failure (for a log line).
    static bool DeserializeInto(ISerializable& target, std::string_view xml, std::string* why = nullptr);

    // File forms: the directory of `path` is made when missing; write failures throw std::runtime_error.
    static void Serialize(const ISerializable& o, const std::string& path, bool isBinaryFile);
    template <class T>
    static std::shared_ptr<T> Deserialize(const std::string& path, bool isBinaryFile) {
        auto record = std::make_shared<T>();
        if (!ReadFileInto(*record, path, isBinaryFile)) return nullptr;
        return record;
    }

    static void XmlSerialize(const ISerializable& o, const std::string& path) { Serialize(o, path, false); }
    template <class T>
    static std::shared_ptr<T> XmlDeserialize(const std::string& path) {
        return Deserialize<T>(path, false);
    }
    static void BinarySerialize(const ISerializable& o, const std::string& path) { Serialize(o, path, true); }
    template <class T>
    static std::shared_ptr<T> BinaryDeserialize(const std::string& path) {
        return Deserialize<T>(path, true);
    }

private:
    static bool ReadFileInto(ISerializable& target, const std::string& path, bool isBinaryFile);
};
