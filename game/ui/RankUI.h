#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Grimward {

class Rank;

// The player's military rank: name, insignia and progress to the next rank, refreshed when shown.
class RankUI : public Behaviour {
public:
    Ref<Text> rank;
    Ref<Slider> progress;
    Ref<Image> image;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    std::shared_ptr<Rank> m_rank;
};

} // namespace Grimward
