/*
 * Builds the log dump of a record from its field table, so a record class needs no dump code of
 * its own.
 */
#include "app/player/ISerializable.h"

std::vector<AppUtilities::ILogObject::Member> ISerializable::LogFields() const {
    std::vector<Member> members;
    for (const SerializerField& field : XmlFields()) {
        std::string value;
        switch (field.FieldShape) {
        case SerializerField::Shape::Scalar: value = field.GetText(*this).value_or(""); break;
        case SerializerField::Shape::Record:
            // Only the class name is shown, without descending into the nested record; an absent
            // one gives an empty text.
            if (field.GetRecord(*this) != nullptr) value = std::string(field.RecordName);
            break;
        // Items 1, 2 and 3 give "[1,2,3]"; a null or empty list gives "[]".
        case SerializerField::Shape::ScalarList: {
            const std::size_t count = field.Count(*this);
            value = "[";
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) value += ",";
                value += field.ItemText(*this, i).value_or("");
            }
            value += "]";
            break;
        }
        case SerializerField::Shape::RecordList:
            value = std::string(field.RecordName) + "[" + std::to_string(field.Count(*this)) + "]";
            break;
        }
        members.push_back(Member{std::string(field.Name), std::move(value)});
    }
    return members;
}
