/*
 * Places map objects on a grid and opens the way onward as blockers leave. A RoomObject registers
 * with its container when placed; Leave, reached at once or after a fade, unregisters it and has
 * the container check its state. When no blocker is left, Room unlocks its connectedRooms.
 * Registering and DestroyAllRoomObjects change the list without that check, so the result shows at
 * the next WalkIn, Open or departure.
 */
#include "game/devtools/Room.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Grimward {

void MapObject::InitMapObject(int cellX, int cellY, RectTransform* parent) {
    x = cellX;
    y = cellY;
    auto* rt = GetComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetLocalScale(Vector3(1, 1, 1));
    // Cell (2, 3) lands at (80, -144): rows count downwards while the interface's y axis points
    // up.
    rt->SetAnchoredPosition(Vector2(kCellWidth * x, -kCellHeight * y));
}

// ---- container ----

void RoomObjectContainer::RegisterRoomObject(RoomObject* ro) {
    roomObjects.emplace_back(ro);
}

void RoomObjectContainer::UnregisterRoomObject(RoomObject* ro) {
    auto it = std::find_if(roomObjects.begin(), roomObjects.end(),
                           [ro](const Ref<RoomObject>& r) { return r.get() == ro; });
    if (it == roomObjects.end()) return;
    roomObjects.erase(it);
    UpdateRoomContainerState();
}

bool RoomObjectContainer::PlayerBlocked() const {
    return std::any_of(roomObjects.begin(), roomObjects.end(),
                       [](const Ref<RoomObject>& r) { return r && r->blocksPlayer; });
}

void RoomObjectContainer::UpdateRoomContainerState() {
    // An empty list counts as not blocked, so when the last object leaves both hooks run, this one
    // first.
    if (!PlayerBlocked()) OnPlayerNotBlocked();
    if (roomObjects.empty()) OnNoRoomObjectsLeft();
}

void RoomObjectContainer::DestroyAllRoomObjects() {
    for (auto& ro : roomObjects)
        if (ro) Object::Destroy(ro->gameObject());
    roomObjects.clear();
}

// ---- dressing ----

namespace {

// A random sprite of the set, or the image hidden when the draw fails or the set is empty.
void Dress(Image* image, const std::vector<std::shared_ptr<Sprite>>& sprites, bool shown) {
    if (!image) return;
    image->gameObject()->SetActive(shown && !sprites.empty());
    if (shown && !sprites.empty()) image->sprite = sprites[Random::Range(0, int(sprites.size()))];
}

} // namespace

void RoomGenerator::Start() {
    Dress(line.get(), lineSprites, true);
    // An image shows when its draw beats the limit: with even draws from 0 to 1 that is decor in
    // about 80% of rooms, a corpse in 40% and a ceiling piece in 60%.
    Dress(decor.get(), decorSprites, Random::value() > 0.2f);
    Dress(corpse.get(), corpseSprites, Random::value() > 0.6f);
    Dress(ceil.get(), ceilSprites, Random::value() > 0.4f);
}

void RoomGenerator::LowerConnector() {
    if (lowerConnector) lowerConnector->gameObject()->SetActive(true);
}

void RoomGenerator::SetLeftWall(bool state) {
    if (leftWall) leftWall->gameObject()->SetActive(state);
}

void RoomGenerator::SetRightWall(bool state) {
    if (rightWall) rightWall->gameObject()->SetActive(state);
}

// ---- room ----

void Room::Add(RoomObject* roomObject) {
    if (!roomObject) return;
    RectTransform* anchor =
        mapObjectAnchors.empty() ? GetComponent<RectTransform>() : mapObjectAnchors[0].get();
    roomObject->InitRoomObject(anchor, this);
}

void Room::ReplaceRoomObjectWith(RoomObject* roomObject) {
    if (!roomObject) return;
    // The old objects go without a state check, so swapping one blocker for another does not
    // unlock the neighbours in between.
    DestroyAllRoomObjects();
    Add(roomObject);
}

void Room::WalkIn() {
    UpdateRoomContainerState();
}

void Room::Open() {
    if (RoomButton) RoomButton->gameObject()->SetActive(false);
    // A room that holds no blocker unlocks its neighbours right here; otherwise they wait until
    // the last blocker leaves.
    UpdateRoomContainerState();
}

void Room::Reset() {
    if (RoomButton) {
        RoomButton->gameObject()->SetActive(true);
        RoomButton->SetInteractable(false);
    }
    if (tapAvailable) tapAvailable->SetActive(false);
}

void Room::Unlock() {
    if (tapAvailable) tapAvailable->SetActive(true);
    // This only allows pressing; a button that Open has hidden stays hidden until Reset.
    if (RoomButton) RoomButton->SetInteractable(true);
}

void Room::InitAsLowerConnector() {
    connectedDown = true;
    if (roomGenerator) roomGenerator->LowerConnector();
}

void Room::InitAsUpperConnector() {
    connectedUp = true;
}

void Room::FirstRoom() {
    if (roomGenerator) roomGenerator->SetLeftWall(true);
}

void Room::LastRoom() {
    if (roomGenerator) roomGenerator->SetRightWall(true);
}

void Room::AddConnectedRoom(Room* room) {
    // The link runs one way: the other room needs its own call to unlock this one.
    connectedRooms.emplace_back(room);
}

void Room::DestroyGo() {
    Object::Destroy(gameObject());
}

void Room::OnPlayerNotBlocked() {
    for (auto& r : connectedRooms)
        if (r) r->Unlock();
}

// ---- room object ----

void RoomObject::InitRoomObject(RectTransform* parent, RoomObjectContainer* container) {
    auto* rt = GetComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetLocalScale(Vector3(1, 1, 1));
    rt->SetAnchoredPosition(Vector2(0, 0));
    room = container;
    if (container) container->RegisterRoomObject(this);
}

void RoomObject::InitRoomObject(RoomObject* parentRO) {
    if (!parentRO) return;
    auto* parent = dynamic_cast<RectTransform*>(parentRO->transform()->parent());
    // The new object becomes a sibling of parentRO and counts in the same container in its own
    // right.
    InitRoomObject(parent, parentRO->room.get());
}

void RoomObject::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    for (Image* i : {image.get(), highlighted.get()}) {
        if (!i) continue;
        i->sprite = sprite;
        i->SetNativeSize();
    }
}

void RoomObject::Leave() {
    // The flag is set only here, so a second fade can start while one is running; whichever gets
    // here later must not unregister again.
    if (m_leaving) return;
    m_leaving = true;
    // Unregistering re-evaluates the room, so a last blocker unlocks its neighbours here.
    if (room) room->UnregisterRoomObject(this);
    Object::Destroy(gameObject());
}

void RoomObject::DestroyRoomObject(bool immediate) {
    if (m_leaving) return;
    if (immediate) {
        Leave();
        return;
    }
    transform()->SetAsLastSibling();
    if (cg) cg->alpha = 1;
    if (highlightedCG) highlightedCG->alpha = 1;
    // The object stays registered while it fades, so a blocker keeps blocking until its alpha runs
    // out.
    StartCoroutine(FadeOut());
}

Routine RoomObject::FadeOut() {
    for (;;) {
        // At the default 0.1 seconds a frame of 0.02 takes off 0.2, so the fade lasts about five
        // frames. Without cg there is nothing to fade and the object leaves at once.
        if (cg) cg->alpha -= Time::deltaTime / fadeDuration;
        if (!cg || cg->alpha <= 0) break;
        co_await Wait::Frame();
    }
    Leave();
}

} // namespace Grimward
