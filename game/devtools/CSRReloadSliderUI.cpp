/*
 * Drives one reload bar from the events of several weapons' reloaders. Init subscribes to them and
 * Dispose takes the same handlers off again; in between, a start event resets and shows the bar,
 * progress moves it, and an end or a cancel hides it.
 */
#include "game/devtools/CSRReloadSliderUI.h"

#include "game/devtools/CSRweapon.h"
#include "game/devtools/CSRweaponReloader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Grimward {

namespace {

// Switches the image's whole object; an unassigned image is skipped, so both marks are optional.
void Show(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

} // namespace

void CSRReloadSliderUI::Init(const std::vector<CSRweapon*>& list) {
    // Dispose walks only this list, so call it before a second Init replaces the weapons.
    weapons.assign(list.begin(), list.end());
    for (const Ref<CSRweapon>& w : weapons) {
        CSRweaponReloader* r = w ? w->GetComponent<CSRweaponReloader>() : nullptr;
        if (!r) continue;
        r->onReloadingStart.Add(this, &CSRReloadSliderUI::ReloadStart);
        r->onReloadProgressUpdate.Add(this, &CSRReloadSliderUI::UpdateSlider);
        r->onPerfectReload.Add(this, &CSRReloadSliderUI::FastReload);
        r->onReloadFailed.Add(this, &CSRReloadSliderUI::ReloadFailed);
        r->onReloadingEnd.Add(this, &CSRReloadSliderUI::ReloadEnd);
        // A cancelled reload hides the bar just as a finished one does.
        r->onReloadingCancel.Add(this, &CSRReloadSliderUI::ReloadEnd);
    }
}

void CSRReloadSliderUI::Dispose() {
    for (const Ref<CSRweapon>& w : weapons) {
        if (!w || !w->reloadable()) continue;
        CSRweaponReloader* r = w->GetComponent<CSRweaponReloader>();
        if (!r) continue;
        r->onReloadingStart.Remove(this, &CSRReloadSliderUI::ReloadStart);
        r->onReloadProgressUpdate.Remove(this, &CSRReloadSliderUI::UpdateSlider);
        r->onPerfectReload.Remove(this, &CSRReloadSliderUI::FastReload);
        r->onReloadFailed.Remove(this, &CSRReloadSliderUI::ReloadFailed);
        r->onReloadingEnd.Remove(this, &CSRReloadSliderUI::ReloadEnd);
        r->onReloadingCancel.Remove(this, &CSRReloadSliderUI::ReloadEnd);
    }
}

// Clears the last reload's value and marks before showing the bar, since ReloadEnd leaves them as
// they were.
void CSRReloadSliderUI::ReloadStart() {
    if (slider) slider->SetValue(0);
    Show(fastReload, false);
    Show(reloadFailed, false);
    gameObject()->SetActive(true);
}

void CSRReloadSliderUI::UpdateSlider(float value) {
    if (slider) slider->SetValue(value);
}

void CSRReloadSliderUI::FastReload() {
    Show(fastReload, true);
}

void CSRReloadSliderUI::ReloadFailed() {
    Show(reloadFailed, true);
}

void CSRReloadSliderUI::ReloadEnd() {
    gameObject()->SetActive(false);
}

} // namespace Grimward
