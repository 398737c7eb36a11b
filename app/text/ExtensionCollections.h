#pragma once
// Collection helpers of the Extension family: emptiness and count tests, fills, resizes, range sums, minimum
// and maximum with their position, membership, duplicate removal, random picks and shuffles (from the
// engine's shared generator), splitting a count into groups.
//
// A "null" collection is an empty std::optional or std::shared_ptr around it; helpers that accept null take
// any of the collection itself, std::optional<C> or std::shared_ptr<C>. Misuse raises std::invalid_argument
// (argument errors) or std::out_of_range (bad index ranges) to the caller.

#include <compare>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/text/ICalc.h"
#include "platform/engine/core/Random.h"

namespace Extension {

namespace detail {

template <class C>
const C* AsPtr(const C& c) {
    return &c;
}
template <class C>
const C* AsPtr(const std::optional<C>& c) {
    return c ? &*c : nullptr;
}
template <class C>
const C* AsPtr(const std::shared_ptr<C>& c) {
    return c.get();
}
template <class C>
C* AsMutablePtr(C& c) {
    return &c;
}
template <class C>
C* AsMutablePtr(std::optional<C>& c) {
    return c ? &*c : nullptr;
}
template <class C>
C* AsMutablePtr(const std::shared_ptr<C>& c) {
    return c.get();
}

// Whether an element counts as null: an empty pointer or optional; other values never are.
template <class T>
bool IsNullElement(const T& value) {
    if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else {
        return false;
    }
}

template <class T>
bool CompareEqual(const T& a, const T& b) {
    if constexpr (std::three_way_comparable<T>) {
        return (a <=> b) == 0;
    } else {
        return !(a < b) && !(b < a);
    }
}

inline const char* const kRangeError = "startIndex或endIndex参数有误！";

}  // namespace detail

// ---- Emptiness and counts (lists and dictionaries) ----

template <class L>
bool IsNullOrEmpty(const L& collection) {
    const auto* c = detail::AsPtr(collection);
    return c == nullptr || c->empty();
}

template <class L>
bool IsCount(const L& collection, std::int32_t count) {
    const auto* c = detail::AsPtr(collection);
    return c != nullptr && static_cast<std::int64_t>(c->size()) == count;
}

template <class L>
bool IsOutCount(const L& list, std::int32_t& count) {
    const auto* c = detail::AsPtr(list);
    if (c == nullptr || c->empty()) {
        count = -1;
        return false;
    }
    count = static_cast<std::int32_t>(c->size());
    return true;
}

template <class L>
bool IsNotNullItem(const L& list) {
    const auto* c = detail::AsPtr(list);
    if (c == nullptr || c->empty()) return false;
    for (const auto& item : *c) {
        if (detail::IsNullElement(item)) return false;
    }
    return true;
}

template <class L>
bool IsAllItemsNull(const L& list) {
    const auto* c = detail::AsPtr(list);
    if (c == nullptr || c->empty()) return true;
    for (const auto& item : *c) {
        if (!detail::IsNullElement(item)) return false;
    }
    return true;
}

// `count` is the number of non-null elements; with `isContinue` only the leading ones.
template <class L>
bool IsOutNotNullItemCount(const L& list, bool isContinue, std::int32_t& count) {
    const auto* c = detail::AsPtr(list);
    if (c == nullptr || c->empty()) {
        count = -1;
        return false;
    }
    count = 0;
    for (const auto& item : *c) {
        if (detail::IsNullElement(item)) {
            if (isContinue) break;
            continue;
        }
        ++count;
    }
    return true;
}

// ---- Dictionaries ----

// Copies `collection` into `source`: absent keys are added, present ones overwritten only when `is_Cover`.
template <class D, class N>
void Merge(D& source, const N& collection, bool is_Cover) {
    const auto* other = detail::AsPtr(collection);
    if (other == nullptr) throw std::invalid_argument("Collection is null");
    for (const auto& [key, value] : *other) {
        auto found = source.find(key);
        if (found == source.end()) {
            source.emplace(key, value);
        } else if (is_Cover) {
            found->second = value;
        }
    }
}

// The key of the first entry whose value equals `val`, else the key type's default.
template <class D>
typename D::key_type KeyByValue(const D& dic, const typename D::mapped_type& val) {
    for (const auto& [key, value] : dic) {
        if (value == val) return key;
    }
    return typename D::key_type{};
}

// ---- Arrays and lists ----

// A copy resized to `maxlength`: truncated, or padded with copies of `t`. Pass the array by move to
// keep its storage when the length already fits.
template <class T>
std::vector<T> Add(std::vector<T> arr, const T& t, std::int32_t maxlength) {
    if (maxlength < 0) throw std::invalid_argument("length must not be negative");
    if (arr.size() != static_cast<std::size_t>(maxlength)) arr.resize(static_cast<std::size_t>(maxlength), t);
    return arr;
}

template <class T>
std::vector<T> SetLength(std::vector<T> arr, const T& value, std::int32_t maxLength) {
    return Add(std::move(arr), value, maxLength);
}

template <class T>
std::vector<T> Merge(const std::vector<T>& arr, const std::vector<T>& other) {
    std::vector<T> merged;
    merged.reserve(arr.size() + other.size());
    merged.insert(merged.end(), arr.begin(), arr.end());
    merged.insert(merged.end(), other.begin(), other.end());
    return merged;
}

// Sets every element; nothing for a null or empty list.
template <class L, class T>
void SetValues(L& a, const T& t) {
    auto* c = detail::AsMutablePtr(a);
    if (c == nullptr) return;
    for (auto& item : *c) item = t;
}

template <class T>
void SetDefaultValue(std::vector<T>& arr, const T& value) {
    SetValues(arr, value);
}

// The first element equal to `t`: its position in `index` and true; else -1 and false.
template <class T>
bool Contains(const std::vector<T>& a, const T& t, std::int32_t& index) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == t) {
            index = static_cast<std::int32_t>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

// min <= a <= max, both ends included.
template <std::totally_ordered T>
bool Contain(const T& a, const T& min, const T& max) {
    return !(a < min) && !(max < a);
}

template <std::totally_ordered T>
bool Contains(const T& a, const T& min, const T& max) {
    return Contain(a, min, max);
}

template <class T, class L>
bool EqualsAnd(const T& a, const L& ts) {
    const auto* c = detail::AsPtr(ts);
    if (c == nullptr || c->empty()) return false;
    for (const auto& item : *c) {
        if (!(a == item)) return false;
    }
    return true;
}

template <class T, class L>
bool EqualsOr(const T& a, const L& ts) {
    const auto* c = detail::AsPtr(ts);
    if (c == nullptr || c->empty()) return false;
    for (const auto& item : *c) {
        if (a == item) return true;
    }
    return false;
}

// The largest element among positions startIndex..endIndex (inclusive); ties keep the earliest.
template <class T>
T Max(const std::vector<T>& array, std::int32_t startIndex, std::int32_t endIndex, std::int32_t& index) {
    if (startIndex < 0 || startIndex > endIndex || endIndex >= static_cast<std::int32_t>(array.size())) {
        throw std::out_of_range(detail::kRangeError);
    }
    index = startIndex;
    for (std::int32_t i = startIndex + 1; i <= endIndex; ++i) {
        if (array[static_cast<std::size_t>(index)] < array[static_cast<std::size_t>(i)]) index = i;
    }
    return array[static_cast<std::size_t>(index)];
}

template <class T>
T Min(const std::vector<T>& array, std::int32_t startIndex, std::int32_t endIndex, std::int32_t& index) {
    if (startIndex < 0 || startIndex > endIndex || endIndex >= static_cast<std::int32_t>(array.size())) {
        throw std::out_of_range(detail::kRangeError);
    }
    index = startIndex;
    for (std::int32_t i = startIndex + 1; i <= endIndex; ++i) {
        if (array[static_cast<std::size_t>(i)] < array[static_cast<std::size_t>(index)]) index = i;
    }
    return array[static_cast<std::size_t>(index)];
}

template <class T>
T Max(const std::vector<T>& array, std::int32_t& index) {
    return Max(array, 0, static_cast<std::int32_t>(array.size()) - 1, index);
}

template <class T>
T Min(const std::vector<T>& array, std::int32_t& index) {
    return Min(array, 0, static_cast<std::int32_t>(array.size()) - 1, index);
}

// Elements startIndex..endIndex added with the policy C; startIndex > endIndex gives zero.
template <class T, class C>
requires std::derived_from<C, ICalc<T>> T Sum(const std::vector<T>& a, std::int32_t startIndex, std::int32_t endIndex) {
    const auto length = static_cast<std::int32_t>(a.size());
    if (startIndex < 0 || startIndex >= length || endIndex < 0 || endIndex >= length) throw std::out_of_range("");
    C calc;
    T total{};
    for (std::int32_t i = startIndex; i <= endIndex; ++i) total = calc.Add(total, a[static_cast<std::size_t>(i)]);
    return total;
}

template <class T, class C>
requires std::derived_from<C, ICalc<T>> T Sum(const std::vector<T>& a, std::int32_t endIndex) {
    return Sum<T, C>(a, 0, endIndex);
}

template <class T, class C>
requires std::derived_from<C, ICalc<T>> T Sum(const std::vector<T>& a) {
    return Sum<T, C>(a, 0, static_cast<std::int32_t>(a.size()) - 1);
}

// A uniformly chosen element (engine's shared generator).
template <class L>
auto Random(const L& array) {
    const auto* c = detail::AsPtr(array);
    if (c == nullptr || c->empty()) throw std::invalid_argument("array is null or empty.");
    return (*c)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(c->size())))];
}

// Shuffles in place: position i swaps with i + r, r drawn in [0, n - i); nothing for a null list.
template <class L>
void SetRdmValues(L& a) {
    auto* c = detail::AsMutablePtr(a);
    if (c == nullptr) return;
    const auto n = static_cast<int>(c->size());
    for (int i = 0; i < n; ++i) {
        const int r = engine::Random::Range(0, n - i);
        using std::swap;
        swap((*c)[static_cast<std::size_t>(i)], (*c)[static_cast<std::size_t>(i + r)]);
    }
}

// Removes repeated elements (ordering comparison 0), keeping each value's first occurrence.
template <class L>
void ClearDuplicate(L& iList) {
    auto* c = detail::AsMutablePtr(iList);
    if (c == nullptr || c->empty()) return;
    for (std::size_t i = c->size() - 1; i >= 1; --i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (detail::CompareEqual((*c)[i], (*c)[j])) {
                c->erase(c->begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// ---- Integer lists ----

// Group sizes as running ends (10 into 3 gives 4, 7, 10); null when either count is below 1.
std::optional<std::vector<std::int32_t>> SeparateGroup_Indexs(std::int32_t tottalCount, std::int32_t groupCount);
// The group holding `index` for a list of running ends; 0 for a null or empty list.
std::int32_t SeparateGroup_Index(const std::vector<std::int32_t>& indexs, std::int32_t index);
std::int32_t SeparateGroup_Index(const std::optional<std::vector<std::int32_t>>& indexs, std::int32_t index);
// A weighted random position; -1 when every weight is 0. An empty list is std::out_of_range.
std::int32_t Random_Index(const std::vector<std::int32_t>& list);
// A random position among those holding `value`; 0 when none does.
std::int32_t IndexRandom_Value(const std::vector<std::int32_t>& sources, std::int32_t value);
// The first position holding `value`; 0 when none does.
std::int32_t Index_ValueGet(const std::vector<std::int32_t>& sources, std::int32_t value);
// Moves `value` to `index` by a swap with Index_ValueGet(sources, value).
void Index_ValueSet(std::vector<std::int32_t>& sources, std::int32_t index, std::int32_t value);

}  // namespace Extension
