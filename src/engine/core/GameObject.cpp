/*
 * Builds and edits the tree of scene objects, where the parent's child list, or the scene for a
 * root, holds the owning pointer. Changing parent therefore moves that pointer between lists and
 * updates the plain parent_ and scene_ links with it. Creation goes through the scene. Destruction
 * is split: Destroy() sets a flag down the subtree, and the destructor frees it later. The scene
 * is told when an object is switched off or its subtree changes scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, bool ui) : name_(std::move(name)), scene_(scene) {
    if (ui)
        transform_ = std::make_unique<RectTransform>(this);
    else
        transform_ = std::make_unique<Transform>(this);
}

GameObject::~GameObject() {
    // Children first, then the components, so nothing outlives what it points up to.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : SceneManager::creationScene();
    return scene->NewObject(name, parent, false);
}

GameObject* GameObject::CreateUI(const std::string& name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : SceneManager::creationScene();
    return scene->NewObject(name, parent, true);
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // The children keep their own flags; activeInHierarchy() finds the change by walking up.
    active_ = active;
    if (!active && scene_) scene_->NotifyDeactivated(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::MoveToScene(Scene* scene) {
    // What the old scene keeps for this subtree (sequences, tweens, bodies) moves along first.
    if (scene_ && scene && scene_ != scene) scene_->NotifyMoved(*this, *scene);
    SetSceneBelow(scene);
}

void GameObject::SetSceneBelow(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneBelow(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at parent itself, so an object cannot become its own parent either. A cycle
    // would make activeInHierarchy() loop for ever.
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot move " + name_ + " under its own descendant " + parent->name_);
            return;
        }
    const bool keepWorld = worldPositionStays && !transform_->isRect();
    // The world pose has to be read before parent_ changes, since it depends on the parents.
    const Vec3 worldPos = transform_->position();
    const float worldRot = transform_->rotationZ();
    const Vec2 worldScale = transform_->lossyScale();

    // Holds ownership between the two lists; without it, erasing the old entry would destroy this
    // object in mid-call.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->ReleaseRoot(this);
    }
    if (parent) {
        parent_ = parent;
        MoveToScene(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->Adopt(std::move(self));
    }
    if (keepWorld) {
        transform_->SetPosition(worldPos);
        // Takes out the new parent's share: world rotation 90 under a parent at 30 becomes 60, and
        // world scale 2 under 4 becomes 0.5. On an axis where the parent's scale is 0, the local
        // scale stays as it was.
        const float parentRot = parent ? parent->transform().rotationZ() : 0.f;
        const Vec2 parentScale = parent ? parent->transform().lossyScale() : Vec2{1, 1};
        transform_->localEulerAngles.z = worldRot - parentRot;
        if (parentScale.x != 0) transform_->localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) transform_->localScale.y = worldScale.y / parentScale.y;
    }
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::siblingIndex() const {
    if (parent_) {
        for (int i = 0; i < parent_->childCount(); ++i)
            if (parent_->child(i) == this) return i;
        return 0;
    }
    const auto& roots = scene_->roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) {
        scene_->SetRootIndex(this, index);
        return;
    }
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    siblings.erase(it);
    // The index counts without the object itself: moving A to 1 in A, B, C gives B, A, C. Values
    // out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* at = this;
    std::size_t begin = 0;
    // When no slash is left, min turns npos into the path's end, so begin then passes the size and
    // the loop stops. The first child with a matching name is followed, without trying a later
    // namesake. An empty path looks for a child with an empty name.
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string part = path.substr(begin, end - begin);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        begin = end + 1;
    }
    return const_cast<GameObject*>(at);
}

RectTransform* GameObject::rectTransform() {
    return transform_->isRect() ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Runs last, so that gameObject() works and the component is already listed when Awake looks
    // up others.
    c->Awake();
}

void GameObject::Destroy() {
    destroyed_ = true;
    for (auto& c : children_) c->Destroy();
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene* keep = SceneManager::persistentScene();
    if (root->scene_ == keep) return;
    keep->Adopt(root->scene_->ReleaseRoot(root));
}

}  // namespace engine
