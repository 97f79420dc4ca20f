#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class CodexEntry;
class ItemUI;
class Species;
class SpeciesInfo;
class UI;

// The species codex: one unlocked species at a time with its model, its info panel and, until
// claimed, its one-time reward. Its badge is on while a reward waits.
class WikiScreen : public ScreenBase, public INotifier {
public:
    static constexpr const char* kNextLocked = "Next codex entry is locked";
    static constexpr const char* kTotalEntries = "032"; // fixed text

    Ref<Text> subtitle;
    Ref<Button> NextButton, PrevButton;
    Ref<GameObject> nextArrow, nextLocked;
    Ref<SpeciesInfo> infoPanel;
    Ref<ItemUI> reward;
    Ref<Button> claimButton;
    // Where the model copy is shown; the scene's stage.
    Ref<Transform> modelAnchor;
    std::vector<std::shared_ptr<Species>> unlockedSpecies;

    void Show();
    void Show(const std::shared_ptr<Species>& species);
    void ShowCodexEntry();
    void Next();
    void Prev();
    void Claim();
    bool notify() const override;

    int index() const { return m_index; }
    CodexEntry* codexEntry() const { return m_codexEntry.get(); }
    static std::string Subtitle(int index);

protected:
    void Init() override;
    void Dispose() override;

private:
    int m_index = 0;
    Ref<CodexEntry> m_codexEntry;
};

// Builds the codex screen with its species stage and registers it as UI::wikiScreen.
WikiScreen* BuildCodexScreen(Transform* screens, UI& ui);

} // namespace Grimward
