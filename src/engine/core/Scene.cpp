/*
 * Owns a scene's object tree and runs the frame's passes over it. Components are gathered into a
 * list before any is called, so the calls may change the tree. Objects to destroy are marked
 * first; FlushDestroyed then notifies their components and the scene's systems, and deletes them
 * last. The same systems also hear of deactivation, moves and replacement.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Ids count up from 0 and index slots_, so a system type has the same slot in each scene.
std::size_t detail::NextSceneSystemId() {
    static std::size_t next = 0;
    return next++;
}

namespace {
std::uint64_t gNextSerial = 1;
}

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), serial_(gNextSerial++) {}

Scene::~Scene() {
    // Objects go before the systems that keep their sequences, tweens and bodies; the systems go
    // in the reverse order of their making.
    roots_.clear();
    // These are plain pointers into systems_, so they go first: a system's destructor that calls
    // FindSystem gets nullptr, not a deleted system.
    slots_.clear();
    while (!systems_.empty()) systems_.pop_back();
}

// "Canvas/Panel/Icon" splits into "Canvas" and "Panel/Icon". The first root with the matching name
// decides; a later namesake is not tried.
GameObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == first) return slash == std::string::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

GameObject* Scene::NewObject(const std::string& name, GameObject* parent, bool ui) {
    std::unique_ptr<GameObject> object(new GameObject(name, this, ui));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // The parent's scene wins over the one this was called on.
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->MoveToScene(this);
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise delete the object and its
    // children.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::SetRootIndex(GameObject* root, int index) {
    auto owned = ReleaseRoot(root);
    if (!owned) return;
    // The root is already out of the list, so the index counts among the others: of 4 roots 3
    // remain, and 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

namespace {
// Lists parents before children. An inactive or destroyed object hides its whole subtree.
void collect(GameObject* o, std::vector<Component*>& out, bool wantStarted) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    for (auto& c : o->components())
        if (c->enabled && c->isStarted() == wantStarted) out.push_back(c.get());
    for (int i = 0; i < o->childCount(); ++i) collect(o->child(i), out, wantStarted);
}

// Unlike collect, this also goes into inactive objects, since they need their OnDestroy too.
void collect_marked(GameObject* o, std::vector<GameObject*>& out) {
    if (o->isDestroyed() && !o->isDestroyNotified()) out.push_back(o);
    for (int i = 0; i < o->childCount(); ++i) collect_marked(o->child(i), out);
}

void prune(std::vector<std::unique_ptr<GameObject>>& list) {
    std::erase_if(list, [](const std::unique_ptr<GameObject>& o) { return o->isDestroyed(); });
}
}  // namespace

void Scene::StartNewComponents(const std::vector<Scene*>& scenes) {
    std::vector<Component*> fresh;
    for (Scene* scene : scenes)
        for (auto& r : scene->roots_) collect(r.get(), fresh, false);
    // The checks are repeated here because an earlier Start in the list may have switched off or
    // destroyed this one's object.
    for (Component* c : fresh)
        if (!c->started_ && c->isActiveAndEnabled() && !c->gameObject()->isDestroyed()) {
            c->started_ = true;
            c->Start();
        }
}

void Scene::UpdateComponents(const std::vector<Scene*>& scenes) {
    std::vector<Component*> live;
    for (Scene* scene : scenes)
        for (auto& r : scene->roots_) collect(r.get(), live, true);
    for (Component* c : live)
        if (c->isActiveAndEnabled() && !c->gameObject()->isDestroyed()) c->Update();
}

bool Scene::FlushDestroyed() {
    bool any = false;
    // OnDestroy may destroy further objects; notify until nothing new is marked.
    for (;;) {
        std::vector<GameObject*> doomed;
        for (auto& r : roots_) collect_marked(r.get(), doomed);
        if (doomed.empty()) break;
        any = true;
        for (GameObject* o : doomed) {
            // Set before the calls, so the next round does not collect this object again and the
            // loop can end.
            o->destroyNotified_ = true;
            // Indexed, with the size read anew each time, because an OnDestroy that adds a
            // component would invalidate an iterator.
            for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
            // A system made by an OnDestroy is told too.
            for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(*o);
        }
    }
    if (!any) return false;
    // Delete the marked objects, children with their parents.
    struct Walk {
        static void Run(std::vector<std::unique_ptr<GameObject>>& list) {
            // Pruning first means the walk below descends only into objects that stay.
            prune(list);
            for (auto& o : list) Run(o->children_);
        }
    };
    Walk::Run(roots_);
    return true;
}

void Scene::NotifyDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDeactivated(object);
}

void Scene::NotifyMoved(GameObject& root, Scene& to) {
    if (&to == this) return;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectMoved(root, to);
}

void Scene::NotifyReplaced(Scene& next) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneReplaced(next);
}

void Scene::DestroyAll() {
    for (auto& r : roots_) r->Destroy();
    FlushDestroyed();
    // Takes the roots an OnDestroy created during the flush, which were not marked.
    roots_.clear();
}

}  // namespace engine
