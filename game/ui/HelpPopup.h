/*
 * Declares a popup whose title and body are set on each Show; unassigned labels are skipped.
 */
#pragma once
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

class HelpPopup : public PopupBase {
public:
    Ref<Text> subtitle;
    Ref<Text> title;
    Ref<Text> text;

    void Show(const std::string& titleText, const std::string& helpText);
};

} // namespace Grimward
