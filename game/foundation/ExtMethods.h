/*
 * Declares a class of static helpers and defines its templates for random order and picks, text
 * joining, repeated adding and index search. Shuffle and both TakeRandom overloads get their
 * numbers through Random, so after a Seed call they repeat their results as long as the draws come
 * in the same order. Both Flatten overloads end in the one taking a pointer, which asks TextOf for
 * the text of each element.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Grimward {

// Operations that read as operations on their first argument: numbers, spans, dates, sequences, colours.
class ExtMethods {
public:
    // Draws from the shared, locked generator: [0, 2147483646], [0, max) and [min, max).
    static int Random();
    static int Random(int maxValue);
    static int Random(int minValue, int maxValue);

    // A new random order, stable for equal keys.
    template <typename T> static std::vector<T> Shuffle(const std::vector<T>& sequence);
    template <typename T> static std::vector<T> TakeRandom(const std::vector<T>& sequence, int count);
    // The default value for an empty sequence.
    template <typename T> static T TakeRandom(const std::vector<T>& sequence);

    // 9,999 / 12.3K / 123K / 1.23M / 12.3M
    static std::string ToShortString(long long value);
    // 1d 5h / 3h 12min / 4m 30sec
    static std::string ToNiceString(TimeSpan span);
    // 0 to 3999; 0 gives the empty text.
    static std::string ToRomanNumeral(int value);

    static bool DatePassed(DateTime date);
    static TimeSpan TimeFromNow(DateTime date);
    static bool InRange(DateTime date, DateTime startDate, DateTime endDate);

    static float DistanceXZ(const Vector3& a, const Vector3& b);
    static float Map(float value, float inputMin, float inputMax, float outputMin, float outputMax);
    static Color Fade(const Color& color, float value);

    // Texts joined, the separator only after a non-empty start; every underscore becomes a blank.
    template <typename T>
    static std::string Flatten(const std::vector<T>* elems, const std::string& separator);
    template <typename T>
    static std::string Flatten(const std::vector<T>& elems, const std::string& separator) {
        return Flatten(&elems, separator);
    }

    // The object has the key and its value is not JSON null.
    static bool KeyExist(const JSONNode& node, const std::string& key);

    template <typename C, typename T> static void AddRepeated(C& collection, const T& item, int count);

    template <typename T, typename Pred> static int FindIndex(const std::vector<T>& items, Pred predicate);

    template <typename T> static std::string TextOf(const T& value);

    // Replaces the clock-seeded generator behind Random and TakeRandom (a seeded run).
    static void Seed(int seed);

private:
    // Guards the generator returned by random(). It is not recursive, so code holding it must not
    // call Random or Seed.
    static inline std::mutex syncLock;
    static SystemRandom& random();
};

// Gives each position a random key, sorts the keys and copies the elements in that order: keys 70,
// 10 and 40 for A, B and C give B, C, A. The input stays as it was, and T needs no ordering of its
// own. One draw is made per element, each under its own lock.
template <typename T> std::vector<T> ExtMethods::Shuffle(const std::vector<T>& sequence) {
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(sequence.size());
    for (size_t i = 0; i < sequence.size(); ++i) keys.emplace_back(Random(), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> shuffled;
    shuffled.reserve(sequence.size());
    for (const auto& key : keys) shuffled.push_back(sequence[key.second]);
    return shuffled;
}

template <typename T> std::vector<T> ExtMethods::TakeRandom(const std::vector<T>& sequence, int count) {
    std::vector<T> shuffled = Shuffle(sequence);
    // A negative count, or one not below the size, keeps the whole shuffled sequence; 0 gives an
    // empty one. T must be default constructible, because resize demands it even when it only
    // shrinks. The full sequence is shuffled however small the count.
    if (count >= 0 && static_cast<size_t>(count) < shuffled.size())
        shuffled.resize(static_cast<size_t>(count));
    return shuffled;
}

template <typename T> T ExtMethods::TakeRandom(const std::vector<T>& sequence) {
    // The empty case must leave first, as there is no element to index. It is also why T has to be
    // default constructible.
    if (sequence.empty()) return T{};
    // The upper bound is exclusive, so the draw covers exactly the indexes 0 to size - 1.
    return sequence[static_cast<size_t>(Random(0, static_cast<int>(sequence.size())))];
}

template <typename T> std::string ExtMethods::TextOf(const T& value) {
    // The branch is chosen at compile time and the others are discarded, so a type needs
    // ToString() only when it is neither convertible to a string, nor an enum, nor a number.
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_enum_v<T>) {
        std::string_view name = EnumName(value);
        // An enum value without a name is still shown, as its number.
        return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // A bool comes out as 1 or 0, a char as its numeric code and a float with six decimals.
        return std::to_string(value);
    } else {
        return value.ToString();
    }
}

template <typename T>
std::string ExtMethods::Flatten(const std::vector<T>* elems, const std::string& separator) {
    std::string text;
    // A null list counts as an empty one.
    if (!elems) return text;
    for (const T& elem : *elems) {
        // The test looks at the text so far, not at the position: "", "a", "", "b" joined with ","
        // gives "a,,b", as only the leading empty text gets no separator.
        if (!text.empty()) text += separator;
        text += TextOf(elem);
    }
    // Runs over the joined text, so an underscore in the separator becomes a blank too.
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

template <typename C, typename T> void ExtMethods::AddRepeated(C& collection, const T& item, int count) {
    for (int i = 0; i < count; ++i) {
        // Decided at compile time: a container that accepts push_back uses it, and another type
        // must offer Add. A count of zero or less adds nothing.
        if constexpr (requires { collection.push_back(item); })
            collection.push_back(item);
        else
            collection.Add(item);
    }
}

// Gives the index of the first match, or -1 for none; the predicate is not called again after a
// match.
template <typename T, typename Pred> int ExtMethods::FindIndex(const std::vector<T>& items, Pred predicate) {
    for (size_t i = 0; i < items.size(); ++i)
        if (predicate(items[i])) return static_cast<int>(i);
    return -1;
}

} // namespace Grimward
