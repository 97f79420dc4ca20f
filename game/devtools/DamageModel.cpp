/*
 * A small simulation raises enemy health step by step until the room's total damage passes the
 * required amount, then logs the scale and each enemy's share. Distances are drawn at random when
 * the room is made, so the result can differ between runs. A second bench runs a fixed series of
 * item checks. Both keep their lines in vectors, and the scene builder gives pointers to those
 * vectors to display components that poll them, so lines logged later still appear.
 */
#include "game/devtools/DamageModel.h"

#include "game/foundation/ItemsCollection.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Grimward {

namespace {

std::string Number(float v) {
    // Shortest round-trip form, as the log shows floats.
    char buf[32];
    // Keeps up to six significant digits and drops trailing zeros, so 50 prints without a decimal
    // point.
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(v));
    return buf;
}

} // namespace

DamageModel::EnemyModel::EnemyModel(std::string n, float health, float rate, float moveSpeed, bool isMelee)
    : name(std::move(n)), baseHealth(health), dps(rate), melee(isMelee), speed(moveSpeed) {
    // A melee distance is divided by speed to get the reach time, so a dog at speed 2 arrives
    // after 1 to 5 seconds. Ranged rows use a fixed reach time, which is why a minigunner can have
    // speed 0.
    distanceToPlayer = melee ? Random::Range(2.0f, 10.0f) : Random::Range(10.0f, 15.0f);
}

std::string DamageModel::EnemyModel::Init(float healthScale, float damage) const {
    return name + " health " + Number(baseHealth * healthScale) + " will deal " + OneDecimal(damage) +
           " damage";
}

std::vector<DamageModel::EnemyModel> DamageModel::MakeRoom() {
    std::vector<EnemyModel> room;
    for (int i = 0; i < 3; ++i) room.emplace_back("dog", 20.0f, 5.0f, 2.0f, true);
    for (int i = 0; i < 2; ++i) room.emplace_back("minigunner", 40.0f, 6.0f, 0.0f, false);
    // This becomes the kill order in Solve. Dogs stand at most 10 away and minigunners at least
    // 10, so the dogs come first, and a stable sort keeps that on a tie.
    std::stable_sort(room.begin(), room.end(), [](const EnemyModel& a, const EnemyModel& b) {
        return a.distanceToPlayer < b.distanceToPlayer;
    });
    return room;
}

void DamageModel::Start() {
    rows = MakeRoom();
    Solve();
}

void DamageModel::Log(const std::string& line) {
    Debug::Log(line);
    lines.push_back(line);
}

void DamageModel::Solve() {
    Log("requiredDamage " + Number(kRequiredDamage));
    Log("playerDPS " + Number(kPlayerDPS));
    // The player kills the rows one after another; each deals damage from its reach time until it dies.
    auto damageOf = [this](float scale, std::vector<float>* each) {
        float killTime = 0, total = 0;
        for (const EnemyModel& row : rows) {
            // Kill times add up, since each enemy waits for those before it. At scale 0.9 this
            // room dies at 0.9, 1.8, 2.7, 4.5 and 6.3 seconds; the minigunners, active from second
            // 1 at 6 per second, deal 21 and 31.8.
            killTime += scale * row.baseHealth / kPlayerDPS;
            // An enemy killed before it reaches the player counts as zero rather than as negative
            // damage.
            const float dealt = std::max(0.0f, killTime - row.ReachTime()) * row.dps;
            if (each) each->push_back(dealt);
            total += dealt;
        }
        return total;
    };
    for (int i = 1; i <= kScaleSteps; ++i) {
        // Damage never falls as health rises, so the first scale over the limit is the smallest
        // one on the grid of 0.05 to 2.95. For the room from MakeRoom that is 0.9 at the latest,
        // where the minigunners alone deal 52.8.
        const float scale = float(i) * kScaleStep;
        const float total = damageOf(scale, nullptr);
        if (total <= kRequiredDamage) continue;
        Log("solution found");
        Log("healthScale " + Number(scale));
        Log("totalDamage " + Number(total));
        // A second run at the found scale collects the shares in row order, so each[r] belongs to
        // rows[r].
        std::vector<float> each;
        damageOf(scale, &each);
        for (size_t r = 0; r < rows.size(); ++r) Log(rows[r].Init(scale, each[r]));
        return;
    }
}

void ItemsTest::Start() {
    auto log = [this](const std::string& label, const std::string& value) {
        lines.push_back(label + value);
        Debug::Log(lines.back());
    };
    auto yes = [](bool b) { return std::string(b ? "True" : "False"); };
    ItemsCollection items;
    // Amounts of one type are expected to add up to 10, which covers a demand for 5 but not for
    // 15.
    items.Add(ItemType::xp, 5);
    items.Add(ItemType::xp, 5);
    log("true ", yes(items.Contains(ItemType::xp, 5)));
    log("false ", yes(items.Contains(ItemType::xp, 15)));
    log("false ", yes(items.Contains(ItemType::credits, 15)));
    log("0 ", std::to_string(items.AmountOf(ItemType::credits)));
    log("10 ", std::to_string(items.AmountOf(ItemType::xp)));
    // Merging into itself works on a copy of its entries, so every amount doubles.
    items.Add(items);
    log("20 ", std::to_string(items.AmountOf(ItemType::xp)));
    log("0 ", std::to_string(items.AmountOf(ItemType::xp)));
}

// ---- bench scene ----

namespace {

// Shows a bench's lines once it has run.
class BenchLines : public Behaviour {
public:
    Text* label = nullptr;
    const std::vector<std::string>* lines = nullptr;

protected:
    void Update() override {
        if (!label || !lines) return;
        std::string text;
        for (const auto& l : *lines) text += l + "\n";
        // The text is rebuilt every frame but assigned only when it differs, so an unchanged label
        // is left alone.
        if (label->text != text) label->text = text;
    }
};

} // namespace

void BuildDamageModelScene(Scene&) {
    using namespace UIKit;
    PrototypeStage stage = BuildPrototypeStage("DAMAGE MODEL AND ITEMS",
                                               "THE HEALTH SCALE AT WHICH A SMALL ROOM DEALS 50 DAMAGE");
    GameObject* benches = GameObject::Create("Benches");
    auto* model = benches->AddComponent<DamageModel>();
    auto* items = benches->AddComponent<ItemsTest>();
    benches->AddComponent<InstantWin>();
    benches->AddComponent<LevelController>();

    struct Column {
        const char* title;
        float x;
        const std::vector<std::string>* lines;
    };
    for (const Column c :
         {Column{"DAMAGE MODEL", -460, &model->lines}, Column{"ITEMS", 460, &items->lines}}) {
        Image* card = Panel(c.title, stage.canvas, At({0.5f, 0.5f}, {c.x, -40}, {860, 820}), Palette::Panel);
        Label("Title", card->transform(), At({0.5f, 1}, {0, -40}, {800, 50}), c.title, 30, Palette::Accent,
              TextAnchor::MiddleCenter, FontStyle::Bold);
        auto* shown = card->gameObject()->AddComponent<BenchLines>();
        // The pointer is to the bench's vector itself, not its elements, so it stays valid as
        // lines are added; the bench must outlive this display.
        shown->lines = c.lines;
        shown->label =
            Label("Lines", card->transform(), Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-60, -120}}, "",
                  26, Palette::Text, TextAnchor::UpperLeft);
    }
}

} // namespace Grimward
