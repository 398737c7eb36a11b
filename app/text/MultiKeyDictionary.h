#pragma once
// A dictionary from K1 to inner dictionaries from K2 to V. Reading [key] never fails: a missing key first
// gets an empty inner dictionary, which stays behind.

#include <map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    using Base = std::map<K1, std::map<K2, V>>;
    using Base::Base;
    using Base::operator[];

    bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }
};
