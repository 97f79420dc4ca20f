#pragma once
#include "game/Prelude.h"
#include "game/meta/Special.h"

#include <functional>

namespace Grimward {

// The monthly and the deluxe pass: taken from their panel, each sends a welcome mail and then crystals
// by mail every day for 30 days.
class SpecialMonthlyPass : public Special {
public:
    enum class Pass { Monthly, Deluxe };

    static constexpr int kPassDays = 30;
    static constexpr int kMailExpiryDays = 7;

    bool monthlyPurchased = false;
    bool deluxePurchased = false;

    SpecialMonthlyPass();

    TimeSpan monthlyTimeRemaining() const;
    TimeSpan deluxeTimeRemaining() const;
    bool running(Pass pass) const { return pass == Pass::Monthly ? monthlyPurchased : deluxePurchased; }
    TimeSpan timeRemaining(Pass pass) const {
        return pass == Pass::Monthly ? monthlyTimeRemaining() : deluxeTimeRemaining();
    }

    void Update(bool forceNotify) override;
    void EnableSpecial(Pass pass, const std::function<void(bool)>& callback);

    // {"monthlyPurchased", "deluxePurchased", "monthlyEndDateTime" / "deluxeEndDateTime" while running}
    JSONNode GetSpecialJSON() const override;
    void LoadSpecialFromJSON(const JSONNode& node) override;

private:
    DateTime m_monthlyEndDateTime;
    DateTime m_deluxeEndDateTime;
};

} // namespace Grimward
