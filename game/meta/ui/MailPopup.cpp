/*
 * Shows the mailbox as a column of toggles with the selected mail beside it. Open creates a row
 * per mail and turns the first one on; the toggle's change runs MailToggle::OnTap, which calls
 * OnMailSelected to mark the mail read and redraw the details. m_selectedMessage is the shared
 * state: UpdateVisuals, Claim and Delete all work on it, and null means that nothing is selected.
 * Dispose destroys the rows that Open made, and BuildMailPopup lays out the popup and supplies the
 * row factory.
 */
#include "game/meta/ui/MailPopup.h"
#include "game/content/PlaceholderSprites.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ui/MailToggle.h"
#include "game/meta/ReceivedMail.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

// Accepts null so that callers can pass a view that the layout left out.
void SetShown(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

} // namespace

bool MailPopup::notify() const {
    return Mail::newMailAvailable();
}

void MailPopup::Open() {
    m_selectedMessage = nullptr;
    gameObject()->SetActive(true);
    // The template sits in the same list as the real rows and would otherwise show as an empty
    // mail.
    if (mailToggle) mailToggle->gameObject()->SetActive(false);
    const auto& box = Mail::mailBox();
    if (rowFactory && mailToggle) {
        Transform* parent = mailToggle->transform()->parent();
        // Walked from the back, so the mail added to the box last gets the first row and becomes
        // messages.front().
        for (auto it = box.rbegin(); it != box.rend(); ++it) {
            MailToggle* row = rowFactory(parent);
            row->Init(*it, this);
            messages.emplace_back(row);
            row->gameObject()->SetActive(true);
        }
    }
    // With no rows the selection is still null, so UpdateVisuals shows the "no messages" text.
    if (messages.empty())
        UpdateVisuals();
    else
        TurnFirstOn();
}

// Selects the first row by way of its toggle, so that the highlight, the read mark and the details
// all change as they would on a tap. OnTap ignores the switch to off, so the mail is opened once.
void MailPopup::TurnFirstOn() {
    if (messages.empty() || !messages.front()) return;
    MailToggle& first = *messages.front();
    m_selectedMessage = first.message();
    // Off and on again, so that its value change runs even when it was on.
    if (first.toggle) {
        first.toggle->SetIsOn(false);
        first.toggle->SetIsOn(true);
    } else {
        // A row without a toggle has no change event, so the handler is called directly.
        first.OnTap(true);
    }
}

void MailPopup::OnMailSelected(const std::shared_ptr<ReceivedMail>& mail) {
    m_selectedMessage = mail;
    if (mail) mail->SetRead();
    UpdateVisuals();
}

std::string MailPopup::BodyText(const ReceivedMail& mail) {
    // Rounded up, so a part of a day counts as a whole one: 1.2 days left reads "2 days" and 0.4
    // reads "1 day".
    const int daysLeft = static_cast<int>(std::ceil(mail.expiresIn().TotalDays()));
    return mail.mailMessage->message + "\n\n<i><size=26><color=#57A7DE>" +
           Mail::ShortDate(mail.receivedDateTime) + "\nExpires in " + std::to_string(daysLeft) +
           (daysLeft < 2 ? " day</color></size></i>" : " days</color></size></i>");
}

// Redraws the detail side from m_selectedMessage. CLAIM and DELETE are never shown together: a
// mail with an unclaimed reward offers CLAIM and its items, while one without a reward, or already
// claimed, offers DELETE.
void MailPopup::UpdateVisuals() {
    // The previous mail's reward items go first, whatever is shown next.
    if (itemsList) itemsList->Dispose();
    const bool empty = Mail::noMail() || !m_selectedMessage;
    SetShown(noMessages.get(), empty);
    SetShown(subj.get(), !empty);
    SetShown(message.get(), !empty);
    SetShown(claimButton.get(), !empty);
    SetShown(deleteButton.get(), !empty);
    SetShown(itemsList.get(), !empty);
    if (empty) return;
    const ReceivedMail& mail = *m_selectedMessage;
    if (subj) subj->text = mail.mailMessage->title;
    if (message) message->text = BodyText(mail);
    const bool rewardWaits = mail.mailMessage->hasReward && !mail.claimed;
    SetShown(itemsList.get(), rewardWaits);
    SetShown(claimButton.get(), rewardWaits);
    SetShown(deleteButton.get(), !rewardWaits);
    if (rewardWaits && itemsList) itemsList->Init(mail.mailMessage->reward);
}

void MailPopup::Claim() {
    if (!m_selectedMessage || m_selectedMessage->claimed || !m_selectedMessage->mailMessage->hasReward)
        return;
    m_selectedMessage->Claim();
    // Puts the three views in the state that UpdateVisuals gives a claimed mail, without
    // rebuilding the rest.
    SetShown(itemsList.get(), false);
    SetShown(claimButton.get(), false);
    SetShown(deleteButton.get(), true);
}

// Removes the selected mail from the list and the mailbox, then selects the first remaining row.
// With rows A, B and C, deleting B opens A.
void MailPopup::Delete() {
    if (!m_selectedMessage) return;
    // Rows are matched by the mail object itself, not its text, so two mails with the same content
    // stay distinct.
    auto it = std::find_if(messages.begin(), messages.end(), [this](const Ref<MailToggle>& row) {
        return row && row->message() == m_selectedMessage;
    });
    GameObject* row = nullptr;
    if (it != messages.end()) {
        // The object is fetched before erase, which drops the list's Ref and makes the iterator
        // invalid.
        row = (*it)->gameObject();
        messages.erase(it);
    }
    Mail::Remove(m_selectedMessage);
    if (row) Object::Destroy(row);
    if (Mail::noMail() || messages.empty()) {
        // Nothing is left to select, and clearing this makes UpdateVisuals show the empty state.
        m_selectedMessage = nullptr;
        UpdateVisuals();
    } else {
        TurnFirstOn();
    }
}

// Clears what Open created, so that the next Open starts from an empty list. The template isn't in
// messages and survives for reuse.
void MailPopup::Dispose() {
    if (itemsList) itemsList->Dispose();
    for (const auto& row : messages)
        if (row) Object::Destroy(row->gameObject());
    messages.clear();
}

// --- Builder -------------------------------------------------------------------------------------

namespace {

using namespace UIKit;

const Color kRow(0.08f, 0.1f, 0.13f, 1);
const Color kClaim(0.55f, 0.38f, 0.08f, 1);

// Builds one row, used both for the hidden template and for each mail. The texts stay blank until
// MailToggle::Init fills them. The shared group ties the rows together so that turning one on
// turns the others off.
MailToggle* BuildRow(Transform* parent, ToggleGroup* group) {
    BuildScope scope;
    Image* plate = Panel("MailToggle", parent, At({0.5f, 1}, {0, 0}, {500, 96}), kRow);
    auto* row = plate->gameObject()->AddComponent<MailToggle>();
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    Image* on = Panel("Selected", plate->transform(), Fill(3), Color(0.30f, 0.85f, 0.95f, 0.25f), false);
    // The highlight covers the row, so it must not take the taps meant for the plate.
    on->raycastTarget = false;
    toggle->graphic = on;
    toggle->SetGroup(group);
    toggle->onValueChanged.Add(row, &MailToggle::OnTap);
    row->toggle = toggle;
    row->subj = Label("Subject", plate->transform(), At({0, 0.5f}, {250, 16}, {440, 40}), "", 28,
                      Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    row->date = Label("Date", plate->transform(), At({0, 0.5f}, {250, -24}, {440, 32}), "", 22, Palette::Dim);
    Image* dot = Icon(plate->transform(), At({1, 1}, {-20, -20}, {22, 22}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    row->notification = dot->gameObject();
    return row;
}

} // namespace

MailPopup* BuildMailPopup(Transform* parent) {
    BuildScope scope;
    GameObject* root = nullptr;
    // Modal also fills in root. The component goes on root and the content on the panel, so hiding
    // the popup's object hides everything.
    Image* panel = Modal("MailPopup", parent, {1560, 780}, root);
    auto* popup = root->AddComponent<MailPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0, 1}, {300, -50}, {520, 56}), "MAIL", 40, Palette::Accent, TextAnchor::MiddleLeft,
          FontStyle::Bold);
    ButtonParts close = MakeButton("Close", t, At({1, 1}, {-56, -50}, {72, 64}), "X");
    close.button->onClick.Add(popup, &PopupBase::Close);

    // The rows, newest on top.
    Image* view = Panel("Rows", t, {{0, 0}, {0, 1}, {0, 0.5f}, {40, -40}, {540, -180}},
                        Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    const UIKit::ScrollList rows = UIKit::VerticalScrollList(view, 10, 16);
    RectTransform* list = rows.list;
    auto* group = list->gameObject()->AddComponent<ToggleGroup>();
    // Lets TurnFirstOn switch off the only selected row before switching it on again.
    group->allowSwitchOff = true;
    popup->rowsGroup = group;
    popup->rowFactory = [group](Transform* rows) { return BuildRow(rows, group); };
    popup->mailToggle = BuildRow(list, group);
    popup->mailToggle->gameObject()->SetActive(false);

    // The selected mail.
    Image* detail =
        Panel("Detail", t, {{0, 0}, {1, 1}, {1, 0.5f}, {-40, -40}, {-660, -180}}, Palette::PanelLight);
    detail->raycastTarget = false;
    Transform* d = detail->transform();
    popup->subj = Label("Subject", d, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-60, 60}}, "", 36,
                        Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    popup->message = Label("Message", d, {{0, 0}, {1, 1}, {0.5f, 1}, {0, -100}, {-60, -300}}, "", 30,
                           Palette::Text, TextAnchor::UpperLeft);
    popup->message->horizontalOverflow = HorizontalWrapMode::Wrap;
    popup->itemsList = BuildItemsList(d, At({0.5f, 0}, {-160, 140}, {520, 150}));
    ButtonParts claim = MakeButton("Claim", d, At({1, 0}, {-190, 70}, {300, 84}), "CLAIM", kClaim, 32);
    claim.label->color = Palette::Ink;
    claim.button->onClick.Add(popup, &MailPopup::Claim);
    popup->claimButton = claim.button;
    ButtonParts del =
        MakeButton("Delete", d, At({1, 0}, {-190, 70}, {300, 84}), "DELETE", Palette::Button, 30);
    del.button->onClick.Add(popup, &MailPopup::Delete);
    popup->deleteButton = del.button;
    // Fills the same area as the details but is a child of the panel, and it appears when they are
    // blank.
    popup->noMessages = Label("NoMessages", t, {{0, 0}, {1, 1}, {1, 0.5f}, {-40, -40}, {-660, -180}},
                              "NO MESSAGES", 36, Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);

    root->SetActive(false);
    return popup;
}

} // namespace Grimward
