/*
 * Pins down how game objects, transforms and components form a tree, and how that tree is searched
 * and changed. Lookups go by component type or interface, by name, path or tag, and through
 * children, parents and loaded scenes. The other tests move, reorder and replace transforms and
 * check the links, the order and the messages that result. Most of them share the EngineTest
 * fixture under the name Hierarchy, which supplies the frame stepping and the log; the layer test
 * needs neither.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

// An interface outside the component classes, used to check that lookups and Ref also work through
// a type that is not an engine object.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int hp() const = 0;
};

struct Enemy : Behaviour, IDamageable {
    int hp() const override { return 5; }
};
struct Crate : Behaviour {};

// A transform subtype, as the interface toolkit's rect transform is.
struct BoxTransform : Transform {
    float width = 100;
};

using Hierarchy = EngineTest;

// Lists the children by index, so a test can compare the whole sibling order in one step.
std::vector<std::string> ChildNames(GameObject* go) {
    std::vector<std::string> names;
    for (int i = 0; i < go->childCount(); ++i) names.push_back(go->GetChild(i)->name);
    return names;
}

TEST_F(Hierarchy, GetComponentByTypeAndInterface) {
    auto* go = GameObject::Create("e");
    auto* enemy = go->AddComponent<Enemy>();
    EXPECT_EQ(go->GetComponent<Enemy>(), enemy);
    EXPECT_EQ(go->GetComponent<IDamageable>(), enemy);
    EXPECT_EQ(go->GetComponent<Crate>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    IDamageable* d = nullptr;
    EXPECT_TRUE(enemy->TryGetComponent(d));
    EXPECT_EQ(d->hp(), 5);

    // Built from the interface pointer alone, the Ref must still notice when the component behind
    // it is destroyed.
    Ref<IDamageable> ref = d;
    EXPECT_TRUE(ref);
    Object::Destroy(go);
    StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Hierarchy, ComponentLookupsInChildrenAndParents) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", a->transform());
    // The tree is root with the children a and off, and b below a. Enemies sit on b and off, so a
    // search from root finds one, or two when inactive objects are included.
    auto* off = GameObject::Create("off", root->transform());
    auto* enemyB = b->AddComponent<Enemy>();
    auto* enemyOff = off->AddComponent<Enemy>();
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Enemy>(), enemyB);
    EXPECT_EQ(root->GetComponentsInChildren<Enemy>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Enemy>(true).size(), 2u);
    EXPECT_EQ(off->GetComponentInChildren<Enemy>(), nullptr); // inactive itself
    EXPECT_EQ(off->GetComponentInChildren<Enemy>(true), enemyOff);
    EXPECT_EQ(b->GetComponentInParent<Enemy>(), enemyB); // itself first

    auto* crate = root->AddComponent<Crate>();
    EXPECT_EQ(b->GetComponentInParent<Crate>(), crate);
    // The search starts at b itself: b, a and root have one transform each, which makes 3.
    EXPECT_EQ(b->GetComponentsInParent<Transform>().size(), 3u);
}

TEST_F(Hierarchy, FindAcrossLoadedScenesIncludingThePersistentOne) {
    SceneManager::CreateScene("second");
    auto* kept = GameObject::Create("kept");
    auto* enemy = kept->AddComponent<Enemy>();
    Object::DontDestroyOnLoad(kept);
    EXPECT_EQ(kept->scene(), SceneManager::persistentScene());
    EXPECT_EQ(Object::FindObjectOfType<Enemy>(), enemy);
    EXPECT_EQ(Object::FindObjectOfType<IDamageable>(), enemy);

    // An inactive second enemy separates the two forms of the search: 1 without the flag, 2 with
    // it.
    auto* hidden = GameObject::Create("hidden");
    auto* hiddenEnemy = hidden->AddComponent<Enemy>();
    hidden->SetActive(false);
    EXPECT_EQ(Object::FindObjectsOfType<Enemy>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<Enemy>(true).size(), 2u);

    // No frame is stepped after this, so the lookups below run while the destruction is still
    // pending.
    Object::Destroy(kept);
    EXPECT_EQ(Object::FindObjectOfType<Enemy>(), nullptr); // being destroyed counts as gone
    EXPECT_EQ(Object::FindObjectOfType<Enemy>(true), hiddenEnemy);
}

TEST_F(Hierarchy, FindByNamePathAndTag) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", canvas->transform());
    auto* button = GameObject::Create("Button", panel->transform());
    button->tag = "Player";
    button->layer = 5;
    // A bare name matches at any depth, while a name with a slash is a path from a root object.
    // Transform::Find instead starts from the transform's own children.
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr); // paths start at a root
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
    EXPECT_TRUE(button->CompareTag("Player"));
    // Canvas and Panel were given no tag and count as "Untagged"; Button has its own.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);
    // Button's own flag does not change, but it is now inactive through its parent, which is
    // enough to hide it from the global search.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform()); // finds inactive
}

TEST_F(Hierarchy, SiblingOrder) {
    auto* list = GameObject::Create("list");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, list->transform());
    auto* c = list->transform()->Find("c");
    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"c", "a", "b", "d"}));
    c->SetAsLastSibling();
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"a", "b", "d", "c"}));
    // The index is the place after the move: from a, b, d, c, moving c to 1 gives a, c, b, d.
    c->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(c->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, here 3 with four children.
    c->SetSiblingIndex(99);
    EXPECT_EQ(c->GetSiblingIndex(), 3);
}

TEST_F(Hierarchy, ReparentingRefusesCyclesAndKeepsOrder) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    // Would make a a child of its own child. The call is refused with a logged error, and both
    // objects keep their old parents.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "descendant"));
    EXPECT_TRUE(b->transform()->IsChildOf(a->transform()));
    EXPECT_EQ(b->transform()->root(), a->transform());
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(Hierarchy, TransformSubtypeReplacesTheTransformAndKeepsHierarchy) {
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("go", parent->transform());
    auto* child = GameObject::Create("child", go->transform());
    // Set before the transform is replaced, so the test can see that the value is carried over.
    go->transform()->SetLocalPosition({1, 2, 3});
    // Adding a subtype of Transform replaces the existing transform instead of adding a second
    // one. Code must read go->transform() again afterwards, and the links to parent and children
    // have to pass to the new one.
    auto* box = go->AddComponent<BoxTransform>();
    EXPECT_EQ(go->transform(), box);
    EXPECT_EQ(go->GetComponent<BoxTransform>(), box);
    EXPECT_EQ(box->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(box->parent(), parent->transform());
    EXPECT_EQ(child->transform()->parent(), box);
}

TEST_F(Hierarchy, NullRefDereferenceAbortsWithAMessage) {
    Ref<Crate> empty;
    // The statement runs in a child process, so the abort does not end the test run. The second
    // argument is matched against what that process writes to its error output.
    EXPECT_DEATH(empty->gameObject(), "Null Ref");
}

} // namespace

#include "engine/core/LayerMask.h"

namespace {

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Enemies"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "x"));
    // A layer is the bit with its number: Default is bit 0 and Enemies bit 9, giving 1 + 512 =
    // 513. The unknown name adds no bit and does not spoil the rest of the mask.
    const LayerMask mask = LayerMask::GetMask({"Default", "Enemies", "Nope"});
    EXPECT_EQ(mask.value, (1 << 0) | (1 << 9));
    EXPECT_TRUE(mask.Contains(9));
    EXPECT_FALSE(mask.Contains(5));
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemies");
}

} // namespace

namespace {

// Counts the two hierarchy messages, so the test can tell who hears of a move and how often.
struct HierarchyListener : Behaviour {
    int parentChanged = 0, childrenChanged = 0;
    void OnTransformParentChanged() override { ++parentChanged; }
    void OnTransformChildrenChanged() override { ++childrenChanged; }
};

TEST_F(Hierarchy, ParentAndChildrenChangeMessages) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* moved = GameObject::Create("moved");
    auto* below = GameObject::Create("below", moved->transform());
    auto* la = a->AddComponent<HierarchyListener>();
    auto* lb = b->AddComponent<HierarchyListener>();
    auto* lm = moved->AddComponent<HierarchyListener>();
    auto* lbelow = below->AddComponent<HierarchyListener>();

    moved->transform()->SetParent(a->transform());
    // A move between parents is one parent change for moved and for below, but a children change
    // for both a, which loses a child, and b, which gains one.
    moved->transform()->SetParent(b->transform());
    EXPECT_EQ(lm->parentChanged, 2);
    EXPECT_EQ(lbelow->parentChanged, 2); // descendants hear it too
    EXPECT_EQ(la->childrenChanged, 2);   // gained, then lost
    EXPECT_EQ(lb->childrenChanged, 1);
    // Creating an object directly under a parent notifies that parent as a later SetParent would.
    GameObject::Create("new", b->transform());
    EXPECT_EQ(lb->childrenChanged, 2);
    // moved stood before "new", so this changes the order; a reorder alone counts as a children
    // change.
    moved->transform()->SetAsLastSibling();
    EXPECT_EQ(lb->childrenChanged, 3);
}

} // namespace
