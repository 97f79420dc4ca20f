#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace Grimward {

// Names of an enumeration's members, in ascending value order. Every enumeration that is saved or read
// from a table specialises this with a `members` array of (value, name) pairs.
template <typename T> struct EnumNames;

template <typename T> struct EnumMember {
    T value;
    std::string_view name;
};

template <typename T> std::span<const EnumMember<T>> EnumMembers() {
    return std::span<const EnumMember<T>>(EnumNames<T>::members);
}

// The member name, or an empty view when the value is no member.
template <typename T> std::string_view EnumName(T value) {
    for (const auto& m : EnumMembers<T>())
        if (m.value == value) return m.name;
    return {};
}

} // namespace Grimward
