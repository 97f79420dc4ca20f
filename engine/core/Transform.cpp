/*
 * Keeps a position, rotation and scale relative to the parent and works out world values on demand
 * by climbing the parent chain. World setters convert their argument into the parent's space and
 * end in the local setters, which store the value, stamp the change and then call the subtype
 * hook. Parent and child links belong to GameObject, so the hierarchy methods translate between
 * transforms and game objects. No matrix is cached here, so each world query costs more the deeper
 * the object sits.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Gives 0 instead of a huge or infinite quotient when the divisor is almost 0, as with a parent
// flattened on one axis.
float SafeDivide(float a, float b) {
    return std::fabs(b) < 1e-12f ? 0.0f : a / b;
}
} // namespace

namespace {
// Shared by all transforms. It is raised before being copied into a stamp, so the first change
// gets 1 and a stamp of 0 means no change has been recorded.
std::uint64_t g_transformChanges = 0;
}

std::uint64_t Transform::changeCount() {
    return g_transformChanges;
}

// Stamps this transform alone. Its descendants move in the world too but keep their stamps, so a
// cached world pose has to be checked against changeCount() or the stamps of the whole parent
// chain.
void Transform::MarkChanged() {
    hasChanged = true;
    m_changeStamp = ++g_transformChanges;
}

// The hook comes last so that an override already sees the new value and stamp.
void Transform::SetLocalPosition(const Vector3& value) {
    m_localPosition = value;
    MarkChanged();
    OnLocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Kept at unit length, so that products along the parent chain stay pure rotations.
    m_localRotation = value.normalized();
    MarkChanged();
    OnLocalChanged();
}

void Transform::SetLocalScale(const Vector3& value) {
    m_localScale = value;
    MarkChanged();
    OnLocalChanged();
}

Vector3 Transform::localEulerAngles() const {
    return m_localRotation.eulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

// Stores both values before notifying, so the hook runs once and never sees a half-updated pose.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    m_localPosition = position;
    m_localRotation = rotation.normalized();
    MarkChanged();
    OnLocalChanged();
}

// The parent's matrix alone is applied, since an object's own rotation and scale don't move its
// origin. With a parent at x = 10 and scale 2, local x = 1 gives world x = 12.
Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& value) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint3x4(value) : value);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& value) {
    const Transform* p = parent();
    // World rotation is parent * local, so local is the parent's inverse * world; the factors
    // can't be swapped.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

// The two steps don't disturb each other, as turning an object leaves its origin in place. Each
// one stamps and notifies separately.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a turned
// child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}
Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}
// The rotation is built from the world axis, not from the current pose, so any earlier roll around
// the new direction is lost. SetUp and SetForward behave alike.
void Transform::SetRight(const Vector3& d) {
    SetRotation(Quaternion::FromToRotation(Vector3::right, d));
}
void Transform::SetUp(const Vector3& d) {
    SetRotation(Quaternion::FromToRotation(Vector3::up, d));
}
void Transform::SetForward(const Vector3& d) {
    SetRotation(Quaternion::LookRotation(d));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    const Transform* p = parent();
    // The parent stands on the left, so a point passes through the local matrix first and then
    // through each ancestor up to the root.
    return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& t, Space relativeTo) {
    // Self follows this transform's rotation but not its scale, so t is a distance in world units
    // in both cases.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Translate(const Vector3& t, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes; on the left, about the world
    // axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: with the pivot at the origin, x = 1 turned 180 degrees
    // about y lands at x = -1. The same turn is then applied to the rotation, so the object keeps
    // facing the pivot as before.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == gameObject()->parent()) return;
    if (!worldPositionStays) {
        gameObject()->SetParentInternal(target, -1);
        return;
    }
    // The world pose has to be read before the move, because afterwards these calls would go
    // through the new parent.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    gameObject()->SetParentInternal(target, -1);
    if (gameObject()->parent() != target) return; // refused (a cycle)
    const Transform* p = parent();
    const Vector3 parentScale = p ? p->lossyScale() : Vector3::one;
    // Local scale is the old world scale divided by the new parent's: 6 under a parent of 2
    // becomes 3. It is written directly, as the two setters below do the stamping and notifying.
    m_localScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                    SafeDivide(scale.z, parentScale.z)};
    SetRotation(rot);
    SetPosition(pos);
}

Transform* Transform::root() const {
    const GameObject* go = gameObject();
    while (go->parent()) go = go->parent();
    return go->transform();
}

int Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject()->GetChild(index);
    return child ? child->transform() : nullptr;
}

// Returns a separate list, which lets DetachChildren reparent while looping over it.
std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> result;
    const GameObject* go = gameObject();
    result.reserve(static_cast<std::size_t>(go->childCount()));
    for (const auto& c : go->m_children) result.push_back(c->transform());
    return result;
}

// "Panel/Button" first picks the child Panel, then Button below it. The first live match at each
// level is final: a second Panel is not tried if the first has no Button. An empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& c : current->gameObject()->m_children) {
            if (!c->IsDestroying() && c->name == part) {
                next = c->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const GameObject* go = gameObject(); go; go = go->parent())
        if (go->transform() == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    for (Transform* child : children()) child->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    gameObject()->SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    gameObject()->SetSiblingIndex(std::numeric_limits<int>::max());
}

} // namespace engine
