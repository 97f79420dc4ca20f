#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/Price.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// One row of the exchange history: the price paid, the amount received counting up, the bonus.
class ExchangeHistoryRecord : public Behaviour {
public:
    static constexpr float kCountUpSeconds = 0.75f;

    Ref<Image> priceItem;
    Ref<Text> priceAmount;
    Ref<Image> productItem;
    Ref<Text> productAmount;
    Ref<Text> bonusLabel;

    void Init(const Item& product, const Price& price, const std::string& bonusText);

private:
    Routine CountUp();

    int m_amount = 0;
    std::string m_bonus;
};

} // namespace Grimward
