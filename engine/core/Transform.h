#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. The hierarchy itself lives
// on GameObject; the parent/child operations here are the usual way to reach it.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& value);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const; // rotation only
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const; // rotation and scale
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Transform* relativeTo);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    // Hierarchy.
    Transform* parent() const;
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    std::vector<Transform*> children() const;
    // A child by name, or a path of names below this transform ("Panel/Button").
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Set on every change of this transform's values or parent; cleared by its readers.
    bool hasChanged = true;
    // Counts changes of any transform: caches of world poses compare it to know they are current.
    static std::uint64_t changeCount();
    // The changeCount() of this transform's last change (its own values or parent).
    std::uint64_t changeStamp() const { return m_changeStamp; }
    // A RectTransform: interface code asks this often, so it is a flag, not a cast.
    bool isRectTransform() const { return m_isRect; }

protected:
    bool m_isRect = false;

    // For subtypes (RectTransform): the parent or the children changed.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    // Local values changed (position, rotation or scale).
    virtual void OnLocalChanged() {}

private:
    friend class GameObject;
    void MarkChanged();

    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation = Quaternion::identity;
    Vector3 m_localScale{1, 1, 1};
    std::uint64_t m_changeStamp = 0;
};

} // namespace engine
