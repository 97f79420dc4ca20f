#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace Grimward {

class MailPopup;
class ReceivedMail;

// One row of the mail popup: subject, date and an unread dot; selecting it opens the mail.
class MailToggle : public Behaviour {
public:
    Ref<Text> subj;
    Ref<Text> date;
    Ref<GameObject> notification;
    Ref<Toggle> toggle;

    void Init(std::shared_ptr<ReceivedMail> receivedMail, MailPopup* mailPopup);
    void OnTap(bool on);

    const std::shared_ptr<ReceivedMail>& message() const { return m_message; }

private:
    std::shared_ptr<ReceivedMail> m_message;
    Ref<MailPopup> m_mailPopup;
};

} // namespace Grimward
