#pragma once
#include "game/Prelude.h"

#include "game/foundation/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class BaseViravDailyActivity;
class Species;

enum class ViravBaseRoomType { Armory = 0, MedBay = 1, Enemy = 2 };
enum class ViravBaseRoomStatus { Locked = 0, Available = 1, Completed = 2, Skipped = 3 };

template <> struct EnumNames<ViravBaseRoomType> {
    static constexpr EnumMember<ViravBaseRoomType> members[] = {
        {ViravBaseRoomType::Armory, "Armory"},
        {ViravBaseRoomType::MedBay, "MedBay"},
        {ViravBaseRoomType::Enemy, "Enemy"},
    };
};

// One room of the Base Virav map; linked to the rooms of the line below it.
class ViravBaseRoom {
public:
    static constexpr float kHardDifficulty = 1.5f;
    static constexpr float kNormalDifficulty = 1.0f;

    // The line being played, shared by every room; 0 after a map build.
    static inline int currentLine = 0;

    ViravBaseRoom(BaseViravDailyActivity* baseVirav, int id, int line, int enemiesCount,
                  std::vector<ViravBaseRoom*> parent);

    int id = 0;
    int line = 0;
    ViravBaseRoomType roomType = ViravBaseRoomType::Enemy;
    std::vector<ViravBaseRoom*> parent;
    bool completed = false;
    std::vector<std::shared_ptr<Species>> roomSpecies;
    bool hard = false;

    float difficulty() const { return hard ? kHardDifficulty : kNormalDifficulty; }
    float recommendedPower() const { return difficulty() * 60 + 1; }
    ViravBaseRoomStatus status() const;

    void ExecuteRoom();
    void RoomCompleted();

private:
    BaseViravDailyActivity* m_baseVirav;
};

} // namespace Grimward
