/*
 * Turns records into XML text or files and back, driven by each record's field table. WriteRecord
 * and ReadRecord walk the record tree recursively, calling the table's accessors, so no record
 * class is known here by name. The file functions wrap the text ones and can put a short binary
 * header before the same XML. Reading reports failure by returning false, with a reason where the
 * caller asks for one, while writing a file throws.
 */
#include "app/player/SerializerHelper.h"

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// Opens the binary form and is followed by a four-byte length; ReadFileInto refuses a binary file
// that begins otherwise.
constexpr char kBinaryMagic[4] = {'L', 'B', 'O', '\x01'};

// Attributes go first and elements second, each in table order, so equal records give equal text.
void WriteRecord(pugi::xml_node node, const ISerializable& record) {
    const auto& fields = record.XmlFields();
    for (const SerializerField& field : fields) {
        if (field.Kind != XmlNodeKind::Attribute) continue;
        // A null value leaves the attribute out altogether, which keeps it distinct from an empty
        // text.
        if (const auto text = field.GetText(record)) {
            node.append_attribute(pugi::string_t(field.Name).c_str()).set_value(text->c_str());
        }
    }
    for (const SerializerField& field : fields) {
        if (field.Kind != XmlNodeKind::Element) continue;
        // The table holds string views, while pugixml wants a terminated string, hence the copy.
        const pugi::string_t name(field.Name);
        switch (field.FieldShape) {
        case SerializerField::Shape::Scalar:
            if (const auto text = field.GetText(record)) {
                pugi::xml_node child = node.append_child(name.c_str());
                // An empty value still gets its element; only a null one leaves no trace.
                if (!text->empty()) child.text().set(text->c_str());
            }
            break;
        case SerializerField::Shape::Record:
            if (const ISerializable* nested = field.GetRecord(record)) {
                WriteRecord(node.append_child(name.c_str()), *nested);
            }
            break;
        case SerializerField::Shape::ScalarList: {
            const std::size_t count = field.Count(record);
            for (std::size_t i = 0; i < count; ++i) {
                // The element is added even for an item without text, so the element count matches
                // the item count.
                pugi::xml_node child = node.append_child(name.c_str());
                const auto text = field.ItemText(record, i);
                if (text && !text->empty()) child.text().set(text->c_str());
            }
            break;
        }
        case SerializerField::Shape::RecordList: {
            const std::size_t count = field.Count(record);
            for (std::size_t i = 0; i < count; ++i) {
                // A null entry of a list has no form without namespaces; it is left out.
                if (const ISerializable* item = field.ItemRecord(record, i)) {
                    WriteRecord(node.append_child(name.c_str()), *item);
                }
            }
            break;
        }
        }
    }
}

// The kind is part of the match, so an attribute and an element may share a name. The result
// points into the table, and is null for an unknown name.
const SerializerField* FindField(const std::vector<SerializerField>& fields, XmlNodeKind kind, std::string_view name) {
    for (const SerializerField& field : fields) {
        if (field.Kind == kind && field.Name == name) return &field;
    }
    return nullptr;
}

// The reason of a refused value, with the value cut short.
bool Refuse(std::string* why, const ISerializable& record, const char* what, std::string_view name,
            std::string_view value) {
    // The result is false in either case, so callers can return it directly. A 45-character value
    // is shown as its first 40 characters and "...".
    if (why != nullptr) {
        constexpr std::size_t kShown = 40;
        std::string shown(value.substr(0, kShown));
        if (value.size() > kShown) shown += "...";
        *why = std::string(what) + " " + std::string(name) + " of " + std::string(record.XmlName()) +
               " holds no valid value: \"" + shown + "\"";
    }
    return false;
}

// Follows the document's order and stops at the first refused value, leaving what was read before
// it in the record. Unknown names are skipped, members missing from the text keep their values,
// and list items are appended to those already there, so a fresh target is needed for an exact
// copy.
bool ReadRecord(pugi::xml_node node, ISerializable& record, std::string* why) {
    const auto& fields = record.XmlFields();
    for (pugi::xml_attribute attribute : node.attributes()) {
        const SerializerField* field = FindField(fields, XmlNodeKind::Attribute, attribute.name());
        if (field != nullptr && !field->SetText(record, attribute.value())) {
            return Refuse(why, record, "attribute", attribute.name(), attribute.value());
        }
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const SerializerField* field = FindField(fields, XmlNodeKind::Element, child.name());
        if (field == nullptr) continue;
        switch (field->FieldShape) {
        case SerializerField::Shape::Scalar:
            if (!field->SetText(record, child.text().get())) {
                return Refuse(why, record, "element", child.name(), child.text().get());
            }
            break;
        case SerializerField::Shape::Record:
            // MakeRecord replaces the nested record, so when the element is repeated the last one
            // wins.
            if (!ReadRecord(child, *field->MakeRecord(record), why)) return false;
            break;
        case SerializerField::Shape::ScalarList:
            if (!field->AppendText(record, child.text().get())) {
                return Refuse(why, record, "element", child.name(), child.text().get());
            }
            break;
        case SerializerField::Shape::RecordList:
            if (!ReadRecord(child, *field->AppendRecord(record), why)) return false;
            break;
        }
    }
    return true;
}

// Collects the output in memory; pugixml may deliver it in several pieces, so each is appended.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string SerializerHelper::Serialize(const ISerializable& o) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    WriteRecord(document.append_child(pugi::string_t(o.XmlName()).c_str()), o);
    StringWriter writer;
    // The declaration node added above is still written; the flag only stops pugixml from adding a
    // default one.
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // The indented form ends with a line break; the text ends at the closing tag.
    while (!writer.text.empty() && (writer.text.back() == '\n' || writer.text.back() == '\r')) writer.text.pop_back();
    return writer.text;
}

// Exceptions are turned into a false result here. On failure the target may already be partly
// filled, so discard it.
bool SerializerHelper::DeserializeInto(ISerializable& target, std::string_view xml, std::string* why) {
    try {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            if (why != nullptr) {
                *why = std::string("not well-formed XML: ") + parsed.description() + " at offset " +
                       std::to_string(parsed.offset);
            }
            return false;
        }
        const pugi::xml_node root = document.document_element();
        // The root name must match the target's class, so one record's text is not loaded into
        // another.
        if (!root || std::string_view(root.name()) != target.XmlName()) {
            if (why != nullptr) {
                *why = "the root element is \"" + std::string(root ? root.name() : "").substr(0, 40) + "\", not \"" +
                       std::string(target.XmlName()) + "\"";
            }
            return false;
        }
        return ReadRecord(root, target, why);
    } catch (const std::exception& error) {
        if (why != nullptr) *why = error.what();
        return false;
    } catch (...) {
        if (why != nullptr) *why = "unknown failure";
        return false;
    }
}

void SerializerHelper::Serialize(const ISerializable& o, const std::string& path, bool isBinaryFile) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The text is built before the file is opened, since opening truncates what was there.
    const std::string xml = Serialize(o);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    if (isBinaryFile) {
        const auto size = static_cast<std::uint32_t>(xml.size());
        // The length is stored lowest byte first whatever the machine's own order: 300 becomes 2C
        // 01 00 00 in hex.
        const char length[4] = {static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                                static_cast<char>((size >> 16) & 0xFF), static_cast<char>((size >> 24) & 0xFF)};
        out.write(kBinaryMagic, 4);
        out.write(length, 4);
    }
    out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
    // Flushing brings out buffered write errors before the check below; the destructor would
    // swallow them.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path);
}

bool SerializerHelper::ReadFileInto(ISerializable& target, const std::string& path, bool isBinaryFile) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!isBinaryFile) return DeserializeInto(target, content);
    // Eight bytes of header must exist before bytes 4 to 7 are read and 8 is subtracted from the
    // size.
    if (content.size() < 8 || content.compare(0, 4, kBinaryMagic, 4) != 0) return false;
    // Going through unsigned char keeps bytes above 7F from being sign-extended and spoiling the
    // sum.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(content[i])); };
    const std::uint32_t size = byte(4) | (byte(5) << 8) | (byte(6) << 16) | (byte(7) << 24);
    // A stored length of 300 needs a file of exactly 308 bytes, so cut or extended files are
    // refused.
    if (content.size() - 8 != size) return false;
    return DeserializeInto(target, std::string_view(content).substr(8));
}
