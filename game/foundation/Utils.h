#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Price.h"

#include "engine/core/Random.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Grimward {

class Utils {
public:
    // The save scrambler's key; changing it makes every scrambled save unreadable.
    static constexpr char16_t kScramblerKey = 0x17;

    // Cumulative-weight pick with the engine's generator. With a positive total weight an element is
    // always returned; otherwise the default value.
    template <typename T>
    static T PickRandom(std::span<const T> objects, std::span<const float> probabilities);
    template <typename T>
    static T PickRandom(const std::vector<T>& objects, const std::vector<float>& probabilities) {
        return PickRandom(std::span<const T>(objects), std::span<const float>(probabilities));
    }
    // The pick for a given draw r in [0, total].
    template <typename T>
    static T PickForDraw(std::span<const T> objects, std::span<const float> probabilities, float r);

    template <typename T> static T RandomEnumValue();
    template <typename T> static std::vector<T> GetEnumValues();

    // Until the next local midnight.
    static TimeSpan TimeUntilNextDay();

    static std::vector<ItemsCollection> CreateItemsArray(ItemType type, std::span<const int> values);
    static std::vector<ItemsCollection> CreateItemsArray(ItemType type, std::span<const int> values,
                                                         ItemType type2, std::span<const int> values2);
    static std::vector<Item> CreateItemArray(ItemType item, std::span<const int> amount);
    static std::vector<Price> CreatePriceArray(ItemType item1, std::span<const int> amount1, ItemType item2,
                                               std::span<const int> amount2);

    static float DistanceXZ(const Vector3& a, const Vector3& b);
    static Vector3 DirectionXZ(const Vector3& from, const Vector3& to);
    // "RRGGBBAA", upper case.
    static std::string colorToHex(const Color& color);

    // Every UTF-16 code unit XORed with the key; applying it twice restores the text.
    static std::u16string XOREncryptDecrypt(std::u16string_view textToEncrypt);
    static std::string XOREncryptDecrypt(std::string_view utf8Text);

    // Replaces the clock-seeded generator behind the random picks (a seeded run).
    static void Seed(int seed);

private:
    static SystemRandom& random();
};

template <typename T>
T Utils::PickForDraw(std::span<const T> objects, std::span<const float> probabilities, float r) {
    float sum = 0;
    const T* lastPositive = nullptr;
    for (size_t i = 0; i < objects.size() && i < probabilities.size(); ++i) {
        sum += probabilities[i];
        if (probabilities[i] > 0) lastPositive = &objects[i];
        if (r < sum) return objects[i];
    }
    // A draw equal to the total still belongs to the last weighted element.
    return lastPositive ? *lastPositive : T{};
}

template <typename T> T Utils::PickRandom(std::span<const T> objects, std::span<const float> probabilities) {
    float total = 0;
    for (float p : probabilities) total += p;
    return PickForDraw(objects, probabilities, engine::Random::Range(0.0f, total));
}

template <typename T> std::vector<T> Utils::GetEnumValues() {
    std::vector<T> values;
    for (const auto& member : EnumMembers<T>()) values.push_back(member.value);
    return values;
}

template <typename T> T Utils::RandomEnumValue() {
    auto members = EnumMembers<T>();
    return members[static_cast<size_t>(random().Next(0, static_cast<int>(members.size())))].value;
}

} // namespace Grimward
