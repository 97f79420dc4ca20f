/*
 * Builds one battle per weapon tag, runs the chosen one through planning and fighting, and
 * replaces the whole set when the daily timer fires. StartMission records the slot and opens the
 * planning; its callback leads to StartSelectedLevel, which starts the fight, and the result comes
 * back through OnLevelCompleted. The slot index ties together the level, its tag and the last
 * loadout used there. The tier sets enemy health and part of the rewards, and it rises only when a
 * reset finds no battle left to win. Unlocking must come before loading, since a rejected save
 * falls back on the levels made then.
 */
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/foundation/JSONUtils.h"

#include "engine/core/Debug.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/arsenal/RewardContainer.h"
#include "game/foundation/Utils.h"
#include "game/foundation/ZVTimer.h"
#include "game/missions/activities/BattleScreens.h"
#include "game/missions/activities/ITimeToRewardConverter.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

#include <cmath>
#include <vector>

namespace Grimward {

namespace {
constexpr float kHealthGrowth = 1.027f;
constexpr int kRooms = 3;
constexpr float kIdleMinutes = 60;

struct ChallengeSlot {
    const char* uid;
    WeaponTag tag;
};
// A position here is also the levelId and the index into levels and m_lastSelectedWeapon. Saved
// levels are read back by position too, so reordering the rows would put a stored challenge in a
// slot meant for another tag.
constexpr ChallengeSlot kSlots[ChallengesDailyActivity::kChallenges] = {
    {"challenge1", WeaponTag::Impact},
    {"challenge2", WeaponTag::Puncture},
    {"challenge3", WeaponTag::Slash},
};
} // namespace

ChallengesDailyActivity::ChallengesDailyActivity(
    int unlockedLevel, std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter)
    : MapActivity(unlockedLevel), m_timeToRewardConverter(std::move(timeToRewardConverter)) {}

ChallengesDailyActivity::~ChallengesDailyActivity() = default;

// An empty slot counts as nothing to play, just like a completed one.
int ChallengesDailyActivity::availableCount() const {
    int count = 0;
    for (const auto& challenge : levels)
        if (challenge && !challenge->isCompleted()) ++count;
    return count;
}

std::string ChallengesDailyActivity::mapDescription() const {
    return std::to_string(availableCount()) + " MISSIONS AVAILABLE";
}

// Builds a full set at once, so the activity is playable without a save and LoadFromJSON has
// something to keep when the stored levels are unusable.
void ChallengesDailyActivity::OnUnlock() {
    timer = std::make_shared<DailyTimer>(1, [this] { Reset(); });
    CreateLevels();
    m_lastSelectedWeapon = {};
}

std::shared_ptr<Level> ChallengesDailyActivity::CreateLevel(const std::string& uid,
                                                            WeaponTag weaponTag) const {
    std::vector<std::shared_ptr<Reward>> candidates;
    // Both branches push credits first and weapon XP second, because the weights below are matched
    // by position. Without a converter the two entries stay in the draw with an amount of zero, so
    // the odds don't shift.
    if (m_timeToRewardConverter) {
        candidates.push_back(
            std::make_shared<BasicReward>(m_timeToRewardConverter->GetCreditsReward(kIdleMinutes)));
        candidates.push_back(
            std::make_shared<BasicReward>(m_timeToRewardConverter->GetWeaponXPReward(kIdleMinutes)));
    } else {
        candidates.push_back(std::make_shared<BasicReward>(ItemType::credits, 0));
        candidates.push_back(std::make_shared<BasicReward>(ItemType::weaponXP, 0));
    }
    candidates.push_back(std::make_shared<BasicReward>(ItemType::rareShards, 10));
    candidates.push_back(std::make_shared<BasicReward>(ItemType::eliteShards, 5));
    // Only crystals and metal grow with the tier: tier 1 offers 32 crystals or 22 metal, tier 10
    // offers 50 or 40.
    candidates.push_back(std::make_shared<BasicReward>(ItemType::crystals, 2 * tier + 30));
    candidates.push_back(std::make_shared<BasicReward>(ItemType::metal, 2 * tier + 20));
    // One weight per candidate, in the order pushed. They add up to 120, so credits have 30 in
    // 120, one chance in four, and metal 10 in 120. Adding a candidate needs a weight here as
    // well.
    static const std::vector<float> kWeights = {30, 30, 20, 20, 10, 10};
    auto picked = Utils::PickRandom(candidates, kWeights);

    RoomSpeciesList rooms;
    if (GameState::Species) rooms = GameState::Species->TakeRandom(kRooms);
    // The multiplier is 1.027 to the power of three times the tier: about 1.08 at tier 1 and about
    // 2.22 at tier 10.
    auto challenge = std::make_shared<Level>(
        uid, kTimeLimit, std::pow(kHealthGrowth, static_cast<float>(3 * tier)), std::move(rooms));
    challenge->name = "Challenge //";
    // The pick is empty only when the draw lands exactly on the weights' sum.
    if (picked) challenge->reward->AddReward(picked);
    challenge->requiredWeaponsTags = {weaponTag};
    return challenge;
}

void ChallengesDailyActivity::CreateLevels() {
    for (int slot = 0; slot < kChallenges; ++slot)
        levels[slot] = CreateLevel(kSlots[slot].uid, kSlots[slot].tag);
}

// Returns a reference, so the answer for an index out of range needs an object that outlives the
// call, hence the static empty pointer. A slot not yet played gives a null pointer as well.
const std::shared_ptr<WeaponSet>& ChallengesDailyActivity::lastSelectedWeapon(int levelId) const {
    static const std::shared_ptr<WeaponSet> kNone;
    return levelId >= 0 && levelId < kChallenges ? m_lastSelectedWeapon[levelId] : kNone;
}

void ChallengesDailyActivity::StartMission(int levelId) {
    if (levelId < 0 || levelId >= kChallenges || !levels[levelId]) return;
    // Must be set before the planning opens, since the callback finds its level through this field
    // and not through an argument.
    m_selectedLevelId = levelId;
    BattleScreens::Plan(
        levels[levelId],
        [this](std::shared_ptr<WeaponSet> set) { StartSelectedLevel(set ? *set : WeaponSet()); },
        m_lastSelectedWeapon[levelId], "");
}

// Relies on StartMission having checked the slot: the index is used here without a test. The
// loadout is remembered before the fight begins, so it is offered again even after a loss.
void ChallengesDailyActivity::StartSelectedLevel(WeaponSet weaponSet) {
    m_lastSelectedWeapon[m_selectedLevelId] = std::make_shared<WeaponSet>(weaponSet);
    EventManager::TriggerEvent(ZVEvent::ChallengeStarted);
    BattleScreens::Fight(levels[m_selectedLevelId], weaponSet, this);
}

void ChallengesDailyActivity::OnLevelCompleted(MissionResults results) {
    // Any other outcome leaves no trace here: no event and no save, and the challenge can be tried
    // again.
    if (results.status != MissionStatus::Win) return;
    EventManager::TriggerEvent(ZVEvent::ChallengeLevelCompleted);
    GameState::SaveProfile();
}

void ChallengesDailyActivity::Reset() {
    // Has to be counted before CreateLevels, which replaces the finished levels with new ones.
    // With one of three still open the tier stays; with all three won, tier 1 becomes 2 and the
    // new levels are built from it.
    if (availableCount() == 0) ++tier;
    CreateLevels();
    onReset();
}

void ChallengesDailyActivity::SaveToJSON(JSONNode& node) const {
    if (timer) node["challengeTimer"] = timer->GetObjectJSON();
    node["tier"] = tier;
    JSONNode array = JSONNode::Array();
    // Empty slots are left out, which makes the array shorter than three, and LoadFromJSON then
    // refuses it as a whole.
    for (const auto& challenge : levels)
        if (challenge) array.Add(challenge->GetLevelJSON());
    node["levels"] = array;
}

void ChallengesDailyActivity::LoadFromJSON(const JSONNode& node) {
    if (timer) timer->LoadObjectFromJSON(node["challengeTimer"]);
    tier = JSONUtils::SavedInt(node, "tier", 1, kMaxTier, 1);
    const JSONNode stored = node["levels"];
    // Everything is checked before any level is assigned, so a bad entry can't leave a mix of
    // stored and new challenges. The count comes first, which keeps the loop inside the array, and
    // the loop stops at the first entry that isn't an object.
    bool wellFormed = stored.IsArray() && stored.Count() == kChallenges;
    for (int i = 0; wellFormed && i < kChallenges; ++i) wellFormed = stored[i].IsObject();
    // Anything but three challenges keeps the ones the unlock made: a slot without a level has no screen.
    if (!wellFormed) {
        Debug::LogWarning("Challenges: stored levels are not three challenges; keeping today's");
        return;
    }
    for (int i = 0; i < kChallenges; ++i) levels[i] = std::make_shared<Level>(stored[i]);
}

} // namespace Grimward
