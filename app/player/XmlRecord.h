#pragma once
// The base of the XML records and the builders of their field tables.
//
//   class PromoteData : public XmlRecord<PromoteData> {
//   public:
//       static constexpr std::string_view XmlClassName = "PromoteData";
//       std::optional<std::string> PromoteName;
//       std::int32_t PromoteVersion = 0;
//       static std::vector<SerializerField> Describe();
//   };
//
//   // PromoteData.cpp
//   std::vector<SerializerField> PromoteData::Describe() {
//       using F = SerializerFields<PromoteData>;
//       return {F::Attribute("PromoteName", &PromoteData::PromoteName),
//               F::Attribute("PromoteVersion", &PromoteData::PromoteVersion)};
//   }
//
// A record's Describe is defined in its own .cpp, not in the header: the builders below make several closures a
// field, and a header's inline table made every file that included it instantiate them all: about three seconds of
// each test file that includes the configuration's records, a quarter of the compile time of a sample of files.
//
// Field types: the scalars of XmlValue.h (as attribute or element), a nested record std::shared_ptr<R>, a list of
// scalars std::optional<std::vector<S>> and a list of records std::optional<std::vector<std::shared_ptr<R>>>
// (elements only). Null nested records and lists are not written; reading makes them when their first element
// arrives.

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "app/player/ISerializable.h"
#include "app/player/XmlValue.h"

template <class T>
class XmlRecord : public ISerializable {
public:
    std::string_view XmlName() const override { return T::XmlClassName; }
    const std::vector<SerializerField>& XmlFields() const override { return Fields(); }

    static const std::vector<SerializerField>& Fields() {
        static const std::vector<SerializerField> fields = T::Describe();
        return fields;
    }
};

namespace XmlRecordDetail {

template <class V>
struct IsRecordPtr : std::false_type {};
template <class R>
struct IsRecordPtr<std::shared_ptr<R>> : std::bool_constant<std::is_base_of_v<ISerializable, R>> {
    using Record = R;
};

template <class V>
struct IsScalarList : std::false_type {};
template <class S>
requires XmlScalar<S>
struct IsScalarList<std::optional<std::vector<S>>> : std::true_type {
    using Item = S;
};

template <class V>
struct IsRecordList : std::false_type {};
template <class R>
requires std::is_base_of_v<ISerializable, R>
struct IsRecordList<std::optional<std::vector<std::shared_ptr<R>>>> : std::true_type {
    using Record = R;
};

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace XmlRecordDetail

template <class T>
struct SerializerFields {
    template <class V>
    static SerializerField Attribute(std::string_view name, V T::*member) {
        static_assert(XmlScalar<V>, "an attribute holds one scalar value");
        return Scalar(name, XmlNodeKind::Attribute, member);
    }

    template <class V>
    static SerializerField Element(std::string_view name, V T::*member) {
        using namespace XmlRecordDetail;
        if constexpr (XmlScalar<V>) {
            return Scalar(name, XmlNodeKind::Element, member);
        } else if constexpr (IsRecordPtr<V>::value) {
            using R = typename IsRecordPtr<V>::Record;
            SerializerField field;
            field.Name = name;
            field.FieldShape = SerializerField::Shape::Record;
            field.RecordName = R::XmlClassName;
            field.GetRecord = [member](const ISerializable& o) -> const ISerializable* {
                return (static_cast<const T&>(o).*member).get();
            };
            field.MakeRecord = [member](ISerializable& o) -> ISerializable* {
                auto& slot = static_cast<T&>(o).*member;
                slot = std::make_shared<R>();
                return slot.get();
            };
            return field;
        } else if constexpr (IsScalarList<V>::value) {
            using S = typename IsScalarList<V>::Item;
            SerializerField field;
            field.Name = name;
            field.FieldShape = SerializerField::Shape::ScalarList;
            field.Count = [member](const ISerializable& o) -> std::size_t {
                const auto& list = static_cast<const T&>(o).*member;
                return list ? list->size() : 0;
            };
            field.ItemText = [member](const ISerializable& o, std::size_t index) {
                return XmlValue<S>::ToText((*(static_cast<const T&>(o).*member))[index]);
            };
            field.AppendText = [member](ISerializable& o, std::string_view text) {
                S value{};
                if (!XmlValue<S>::FromText(text, value)) return false;
                auto& list = static_cast<T&>(o).*member;
                if (!list) list.emplace();
                list->push_back(std::move(value));
                return true;
            };
            return field;
        } else if constexpr (IsRecordList<V>::value) {
            using R = typename IsRecordList<V>::Record;
            SerializerField field;
            field.Name = name;
            field.FieldShape = SerializerField::Shape::RecordList;
            field.RecordName = R::XmlClassName;
            field.Count = [member](const ISerializable& o) -> std::size_t {
                const auto& list = static_cast<const T&>(o).*member;
                return list ? list->size() : 0;
            };
            field.ItemRecord = [member](const ISerializable& o, std::size_t index) -> const ISerializable* {
                return (*(static_cast<const T&>(o).*member))[index].get();
            };
            field.AppendRecord = [member](ISerializable& o) -> ISerializable* {
                auto& list = static_cast<T&>(o).*member;
                if (!list) list.emplace();
                list->push_back(std::make_shared<R>());
                return list->back().get();
            };
            return field;
        } else {
            static_assert(kUnsupported<V>, "no XML form for this field type");
        }
    }

private:
    template <class V>
    static SerializerField Scalar(std::string_view name, XmlNodeKind kind, V T::*member) {
        SerializerField field;
        field.Name = name;
        field.Kind = kind;
        field.FieldShape = SerializerField::Shape::Scalar;
        field.GetText = [member](const ISerializable& o) {
            return XmlValue<V>::ToText(static_cast<const T&>(o).*member);
        };
        field.SetText = [member](ISerializable& o, std::string_view text) {
            return XmlValue<V>::FromText(text, static_cast<T&>(o).*member);
        };
        return field;
    }
};
