#pragma once
#include "game/Prelude.h"
#include "game/hive/HiveHex.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

using HexEnterCallback = std::function<void(std::shared_ptr<HiveHex>)>;

// One tile of the hive map: room icon, frame tinted by state, room level, the cover of a hidden
// room and the help arrow. A tap on an available tile enters the room.
class HiveHexUI : public Behaviour {
public:
    static inline const Color kAvailableColor{1, 0.9215686f, 0.0156863f, 1};
    static inline const Color kCompletedColor{0, 1, 0, 1};
    static inline const Color kSkippedColor{0.5f, 0.5f, 0.5f, 1};

    std::shared_ptr<Sprite> BossSprite, EnemySprite, EliteSprite, ArmorySprite, LootSprite, UnknownSprite;
    Color bossColor{1, 1, 1, 1}, enemyColor{1, 1, 1, 1}, eliteColor{1, 1, 1, 1}, armoryColor{1, 1, 1, 1},
        lootColor{1, 1, 1, 1};
    Ref<Image> frame;
    Ref<Image> icon;
    Ref<Image> cover;
    Ref<Image> arrow;
    Ref<Text> label;
    // A short flash on tap: shown, then hidden after kFlashSeconds of real time.
    Ref<GameObject> tapHighlight;
    std::shared_ptr<AudioClip> onTapAudio;
    Ref<GameObject> activeHex;
    Color lockedColor{0, 1, 1, 1};
    int horizontalSpacing = 300;
    int verticalSpacing = 250;

    static constexpr float kFlashSeconds = 0.2f;

    const std::shared_ptr<HiveHex>& hex() const { return m_hex; }
    bool showHelp() const { return m_showhelp; }

    void Init(std::shared_ptr<HiveHex> hex, HexEnterCallback onHexEnter);
    void UpdateVisuals();
    void Press();
    void ShowHelp(bool state);
    // Puts the help arrow beyond the tile's top point (pointing down) or below its bottom point
    // (pointing up), on the side where no other room lies, so it is read as naming this one.
    void PlaceArrow(bool below);
    void ForceHideActiveState();
    void HideContent();
    void ShowContent();
    void SetContentVisibility(bool visible);

private:
    Routine Flash();

    std::shared_ptr<HiveHex> m_hex;
    HexEnterCallback m_onHexEnter;
    bool m_showhelp = false;
};

// Bobs a help arrow between its starting height and two units above it.
class HexArrowAnimation : public Behaviour {
public:
    float initPosition = 0;

protected:
    void Awake() override;
    void Update() override;
};

// A map tile like the template, under the given parent.
HiveHexUI* BuildHexTile(Transform* parent);

} // namespace Grimward
