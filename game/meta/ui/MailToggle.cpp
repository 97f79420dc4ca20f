/*
 * Fills a mail row and reports its selection to the popup. Init must run before a tap, because
 * OnTap passes on the mail stored there, and it needs a non-null mail.
 */
#include "game/meta/ui/MailToggle.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ReceivedMail.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Grimward {

void MailToggle::Init(std::shared_ptr<ReceivedMail> receivedMail, MailPopup* mailPopup) {
    m_message = std::move(receivedMail);
    m_mailPopup = mailPopup;
    if (notification) notification->SetActive(!m_message->read);
    const MailMessage& content = *m_message->mailMessage;
    if (subj) subj->text = content.special ? "<color=yellow>" + content.title + "</color>" : content.title;
    if (date) date->text = Mail::ShortDate(m_message->receivedDateTime);
}

void MailToggle::OnTap(bool on) {
    // The toggle also reports being switched off, which must not open the mail again.
    if (!on) return;
    if (notification) notification->SetActive(false);
    if (m_mailPopup) m_mailPopup->OnMailSelected(m_message);
}

} // namespace Grimward
