#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class ItemsListUI;
class MailToggle;
class ReceivedMail;

// The mailbox: one row per mail, newest on top, and the selected mail with its dates, its reward and
// the buttons to claim it or delete the mail. A badge pointed at it shows while a mail is unread.
class MailPopup : public PopupBase, public INotifier {
public:
    Ref<MailToggle> mailToggle;
    Ref<Text> subj;
    Ref<Text> message;
    Ref<Text> noMessages;
    Ref<ItemsListUI> itemsList;
    Ref<Button> claimButton;
    Ref<Button> deleteButton;
    Ref<ToggleGroup> rowsGroup;
    // Builds one row under the list: the copy of the inactive row template.
    std::function<MailToggle*(Transform*)> rowFactory;

    std::vector<Ref<MailToggle>> messages;

    void Open();
    void TurnFirstOn();
    void OnMailSelected(const std::shared_ptr<ReceivedMail>& mail);
    void UpdateVisuals();
    void Claim();
    void Delete();
    void DeleteAll() {}
    void Dispose() override;
    bool notify() const override;

    // The body, then the received date and "Expires in N day(s)" in the mail's own small blue print.
    static std::string BodyText(const ReceivedMail& mail);
    const std::shared_ptr<ReceivedMail>& selected() const { return m_selectedMessage; }

private:
    std::shared_ptr<ReceivedMail> m_selectedMessage;
};

// Builds the mail popup inside `parent` (the hub); it starts closed.
MailPopup* BuildMailPopup(Transform* parent);

} // namespace Grimward
