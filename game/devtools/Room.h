#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace Grimward {

class RoomObject;

// An interface element placed on the room grid: cells are 40 wide and 48 tall, y growing down.
class MapObject : public Behaviour {
public:
    static constexpr float kCellWidth = 40, kCellHeight = 48;
    int x = 0, y = 0;

    void InitMapObject(int x, int y, RectTransform* parent);
};

// A map object holding room objects; a room is evaluated whenever one of them leaves.
class RoomObjectContainer : public MapObject {
public:
    std::vector<Ref<RoomObject>> roomObjects;

    void RegisterRoomObject(RoomObject* ro);
    void UnregisterRoomObject(RoomObject* ro);
    void UpdateRoomContainerState();
    void DestroyAllRoomObjects();
    bool PlayerBlocked() const;

    virtual void OnPlayerNotBlocked() {}
    virtual void OnNoRoomObjectsLeft() {}
};

// A room's random dressing: floor line, decor, a body, a ceiling piece; walls and the connector.
class RoomGenerator : public Behaviour {
public:
    Ref<Image> line, decor, corpse, ceil, leftWall, rightWall, lowerConnector;
    std::vector<std::shared_ptr<Sprite>> lineSprites, decorSprites, corpseSprites, ceilSprites;

    void LowerConnector();
    void SetLeftWall(bool state);
    void SetRightWall(bool state);

protected:
    void Start() override;
};

class Room : public RoomObjectContainer {
public:
    std::vector<Ref<RectTransform>> mapObjectAnchors;
    Ref<Button> RoomButton;
    Ref<GameObject> tapAvailable;
    bool connectedUp = false;
    bool connectedDown = false;
    Ref<RoomGenerator> roomGenerator;
    std::vector<Ref<Room>> connectedRooms;

    void Add(RoomObject* roomObject);
    void ReplaceRoomObjectWith(RoomObject* roomObject);
    void WalkIn();
    void Open();
    void Reset();
    void Unlock();
    void InitAsLowerConnector();
    void InitAsUpperConnector();
    void FirstRoom();
    void LastRoom();
    void AddConnectedRoom(Room* room);
    void DestroyGo();

    void OnPlayerNotBlocked() override;
};

// Something standing in a room; tapping it is its kind's business.
class RoomObject : public Behaviour, public IPointerClickHandler {
public:
    bool blocksPlayer = true;
    Ref<Image> image, highlighted;
    Ref<CanvasGroup> cg, highlightedCG;
    float fadeDuration = 0.1f;
    Ref<RoomObjectContainer> room;

    virtual void OnTap() = 0;

    void InitRoomObject(RectTransform* parent, RoomObjectContainer* room);
    void InitRoomObject(RoomObject* parentRO);
    void DestroyRoomObject(bool immediate);
    void SetSprite(const std::shared_ptr<Sprite>& sprite);

    void OnPointerClick(PointerEventData&) override { OnTap(); }

private:
    Routine FadeOut();
    void Leave();
    bool m_leaving = false;
};

} // namespace Grimward
