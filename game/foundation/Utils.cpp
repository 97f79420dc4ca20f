/*
 * Gathers independent helpers for random picks, reward and price tables, ground-plane geometry,
 * colour text and save scrambling. Their one piece of shared state is the generator behind
 * random(), which Seed replaces and RandomEnumValue draws from; PickRandom draws from the engine's
 * generator instead. The table builders pair their amounts by index, and the UTF-8 scrambler falls
 * back on the UTF-16 one when the text is not plain ASCII.
 */
#include "game/foundation/Utils.h"
#include "game/foundation/Utf16.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace Grimward {

// Built on the first call, so it does not depend on the initialisation order of other statics. The
// reference lets Seed assign over it in place.
SystemRandom& Utils::random() {
    static SystemRandom generator;
    return generator;
}

void Utils::Seed(int seed) {
    random() = SystemRandom(seed);
}

// Both ends come from a single clock reading, so midnight passing in between cannot turn the
// result negative. At 18:00 it gives six hours, and exactly at midnight a full day, not zero.
TimeSpan Utils::TimeUntilNextDay() {
    const DateTime now = Clock::Now();
    return TimeSpan(now.AddDays(1).Date().Ticks() - now.Ticks());
}

std::vector<ItemsCollection> Utils::CreateItemsArray(ItemType type, std::span<const int> values) {
    std::vector<ItemsCollection> items;
    items.reserve(values.size());
    for (int value : values) items.emplace_back(type, value);
    return items;
}

// The first list sets the length of the result. Extra second amounts are ignored, and too few
// throw before anything is built.
std::vector<ItemsCollection> Utils::CreateItemsArray(ItemType type, std::span<const int> values,
                                                     ItemType type2, std::span<const int> values2) {
    if (values2.size() < values.size())
        throw std::invalid_argument("CreateItemsArray: second amounts too short");
    std::vector<ItemsCollection> items;
    items.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        ItemsCollection collection(type, values[i]);
        collection.Add(type2, values2[i]);
        items.push_back(std::move(collection));
    }
    return items;
}

std::vector<Item> Utils::CreateItemArray(ItemType item, std::span<const int> amount) {
    std::vector<Item> items;
    items.reserve(amount.size());
    for (int a : amount) items.emplace_back(item, a);
    return items;
}

// Follows the same length rule as the two-type CreateItemsArray: amounts {10, 20} with {1, 2, 3}
// give two prices.
std::vector<Price> Utils::CreatePriceArray(ItemType item1, std::span<const int> amount1, ItemType item2,
                                           std::span<const int> amount2) {
    if (amount2.size() < amount1.size())
        throw std::invalid_argument("CreatePriceArray: second amounts too short");
    std::vector<Price> prices;
    prices.reserve(amount1.size());
    for (size_t i = 0; i < amount1.size(); ++i) prices.emplace_back(item1, amount1[i], item2, amount2[i]);
    return prices;
}

// Height is ignored: (0, 5, 0) and (3, 9, 4) are 5 apart.
float Utils::DistanceXZ(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 Utils::DirectionXZ(const Vector3& from, const Vector3& to) {
    Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // Points that practically coincide on the plane give a zero vector, avoiding a division by
    // zero. Callers can therefore not count on a unit length.
    if (length < 0.00001f) return Vector3(0.0f, 0.0f, 0.0f);
    return Vector3(d.x / length, 0.0f, d.z / length);
}

std::string Utils::colorToHex(const Color& color) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        // Clamping first keeps the value within 0 to 255, so two digits are enough: 0.2 becomes
        // 51, written "33".
        int value = Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
        hex += digits[(value >> 4) & 0xF];
        hex += digits[value & 0xF];
    }
    return hex;
}

// The key changes only bits among the lowest five, so a high surrogate stays high and a low one
// stays low. Pairs remain valid, which the conversion back to UTF-8 relies on.
std::u16string Utils::XOREncryptDecrypt(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ kScramblerKey);
    return out;
}

std::string Utils::XOREncryptDecrypt(std::string_view utf8Text) {
    // The key is below 0x80: ASCII stays one byte, so most of a save document needs no transcoding.
    static_assert(kScramblerKey < 0x80);
    std::string out(utf8Text);
    bool ascii = true;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        c = static_cast<char>(c ^ static_cast<char>(kScramblerKey));
    }
    // After a break, out is only partly scrambled and is dropped; the untouched input is converted
    // from its start. On that path malformed bytes turn into U+FFFD, so a second pass does not
    // bring them back.
    if (ascii) return out;
    return ToUtf8(XOREncryptDecrypt(std::u16string_view(ToUtf16(utf8Text))));
}

} // namespace Grimward
