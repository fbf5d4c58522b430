/*
 * Turns the scene trees into flat lists for the backend and for touch routing. Collect walks both
 * scenes depth first, handing canvas order, mask and group down the tree, then sorts the items it
 * found. Build takes that order without colliders, makes a command of each item that would show,
 * and notes which groups' commands stayed side by side. Hidden walks the active scene separately
 * for pictures that are not showing, and neither sorts nor clips them. Nothing is kept between
 * calls, so each result reflects the scenes as they stand at that moment.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The masks met on the way down: whether there is one, and the rectangle they leave.
struct Clip {
    bool on = false;
    Rect rect{};
};

// The context arguments are passed by value, so what one object changes reaches its own subtree
// and never its siblings. The items come out parent first, which puts children in front of their
// parent when sorting orders are equal.
void walk(GameObject* o, int canvasOrder, GameObject* group, bool withColliders, Clip clip,
          std::vector<DrawItem>& out) {
    // Returning here drops the whole subtree, so children of an inactive object need no check of
    // their own.
    if (!o->activeSelf() || o->isDestroyed()) return;
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled)
        canvasOrder = canvas->sortingOrder;
    if (auto* mask = o->GetComponent<RectMask>(); mask && mask->enabled && o->rectTransform()) {
        const Rect r = mask->canvasClip();
        // Nested masks can only narrow the clip: x from 0 to 100 under a mask from 60 to 200
        // leaves 60 to 100. The first mask is taken as it is, because the default rectangle is no
        // real limit to intersect with.
        clip = {true, clip.on ? Rect::Intersect(clip.rect, r) : r};
    }
    // An apart object clears the group for itself and everything below, until a deeper enabled
    // RenderGroup sets a new one.
    if (auto* g = o->GetComponent<RenderGroup>(); g && g->enabled) group = g->apart ? nullptr : o;
    for (auto& c : o->components()) {
        if (!c->enabled) continue;
        Component* comp = c.get();
        if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
            out.push_back({DrawItem::Kind::Sprite, o, comp, sr->sortingOrder, false, {}, group});
        } else if (dynamic_cast<Image*>(comp) && o->rectTransform()) {
            out.push_back({DrawItem::Kind::Image, o, comp, canvasOrder, clip.on, clip.rect, group});
        } else if (dynamic_cast<Text*>(comp) && o->rectTransform()) {
            out.push_back({DrawItem::Kind::Text, o, comp, canvasOrder, clip.on, clip.rect, group});
        } else if (withColliders && dynamic_cast<BoxCollider2D*>(comp)) {
            auto* sr = o->GetComponentInChildren<SpriteRenderer>();
            out.push_back({DrawItem::Kind::Collider, o, comp, sr ? sr->sortingOrder : 0, false, {}, group});
        }
    }
    for (int i = 0; i < o->childCount(); ++i) walk(o->child(i), canvasOrder, group, withColliders, clip, out);
}

// Pictures not shown this frame below `o`: those faded out to nothing (to `clear`) and those
// switched off (to `off`, all of them once `inactive`).
void walk_hidden(GameObject* o, bool inactive, bool faded, const Camera* camera,
                 std::vector<DrawCommand>& clear, std::vector<DrawCommand>& off);

// The axis-aligned box a command covers.
Rect bounds_of(const DrawCommand& cmd) {
    // A negative scale gives a negative size, and the half extents must stay positive for the box
    // to be valid.
    const float hw = std::fabs(cmd.size.x) * 0.5f, hh = std::fabs(cmd.size.y) * 0.5f;
    const float a = Deg2Rad(cmd.rotation), cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // Half extents of the turned rectangle: 100 by 40 at 90 degrees gives ex = 20 and ey = 50, so
    // the box is 40 by 100.
    const float ex = hw * cs + hh * sn, ey = hw * sn + hh * cs;
    return {cmd.center.x - ex, cmd.center.y - ey, 2 * ex, 2 * ey};
}

// Cuts a command to its masks; false when nothing of it is left to draw.
bool apply_clip(const DrawItem& item, DrawCommand& cmd) {
    if (!item.clipped) return true;
    const Rect box = bounds_of(cmd);
    if (!item.clip.Overlaps(box)) return false;
    // A picture wholly inside needs no cut; a label's lines may run past its box, so it keeps it.
    if (cmd.kind != DrawCommand::Kind::Text && item.clip.ContainsRect(box)) return true;
    cmd.clipped = true;
    cmd.clip = item.clip;
    return true;
}

// The rectangle's centre in canvas space, its drawn size and turn.
void place(GameObject* o, DrawCommand& cmd) {
    // Callers must have checked that the object has a RectTransform; walk does so before it adds
    // an Image or Text item.
    RectTransform& rt = *o->rectTransform();
    const Vec2 s = rt.size();
    // The offset from pivot to centre is taken before scale and turn, which TransformPoint then
    // applies. With size 100 by 40 a pivot of (0, 0) gives (50, 20), and a pivot of (0.5, 0.5)
    // gives no offset.
    cmd.center = rt.TransformPoint({(0.5f - rt.pivot.x) * s.x, (0.5f - rt.pivot.y) * s.y});
    const Vec2 k = rt.lossyScale();
    cmd.size = {s.x * k.x, s.y * k.y};
    cmd.rotation = rt.rotationZ();
}

// The canvas point a group's object turns about: a UI object's pivot, or a world object's
// position seen through the camera.
Vec2 pivot_of(GameObject* o, const Camera* camera) {
    if (o->rectTransform()) return o->rectTransform()->position().xy();
    return camera ? camera->WorldToCanvas(o->transform().position().xy()) : o->transform().position().xy();
}
void walk_hidden(GameObject* o, bool inactive, bool faded, const Camera* camera,
                 std::vector<DrawCommand>& clear, std::vector<DrawCommand>& off) {
    if (o->isDestroyed()) return;
    // Unlike walk, this goes on below an inactive object, since those pictures are wanted here.
    // Both flags only ever turn on along the way down.
    inactive = inactive || !o->activeSelf();
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled && g->alpha <= 0) faded = true;
    for (auto& c : o->components()) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Sprite;
        bool hidden = inactive || faded || !c->enabled;
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->sprite && o->rectTransform()) {
            place(o, cmd);
            cmd.sprite = img->sprite;
            cmd.preserveAspect = img->preserveAspect;
            cmd.color = img->color;
            // A picture cleared to nothing comes back in its own colours.
            if (img->color.a <= 0) {
                hidden = true;
                // Transparent black says nothing about the later tint, so white is assumed; a
                // colour such as (1, 0.5, 0.5, 0) keeps its red, green and blue.
                if (img->color.r <= 0 && img->color.g <= 0 && img->color.b <= 0) cmd.color = Color::White();
            }
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->sprite && camera) {
            const Transform& t = o->transform();
            cmd.sprite = sr->sprite;
            cmd.center = camera->WorldToCanvas(t.position().xy());
            const Vec2 k = t.lossyScale();
            cmd.size = {sr->size.x * k.x * camera->unitsToCanvas(),
                        sr->size.y * k.y * camera->unitsToCanvas()};
            cmd.rotation = t.rotationZ();
            cmd.color = sr->color;
        } else {
            continue;
        }
        // Being switched off wins over being faded: a picture that is both goes to the later list.
        if (hidden) (inactive || !c->enabled ? off : clear).push_back(std::move(cmd));
    }
    for (int i = 0; i < o->childCount(); ++i) walk_hidden(o->child(i), inactive, faded, camera, clear, off);
}
}  // namespace

DrawList DrawOrder::Hidden() {
    // What is faded out is likelier to come back soon than what is switched off: it goes first.
    DrawList out;
    // One walk meets both kinds mixed together, so the switched-off ones are held aside and
    // appended at the end.
    std::vector<DrawCommand> off;
    if (Scene* scene = SceneManager::activeScene())
        for (auto& r : scene->roots()) walk_hidden(r.get(), false, false, Camera::main(), out.commands, off);
    for (DrawCommand& c : off) out.commands.push_back(std::move(c));
    return out;
}

std::vector<DrawItem> DrawOrder::Collect(bool withColliders) {
    std::vector<DrawItem> items;
    for (Scene* scene : {SceneManager::activeScene(), SceneManager::persistentScene()}) {
        if (!scene) continue;
        for (auto& r : scene->roots()) walk(r.get(), 0, nullptr, withColliders, Clip{}, items);
    }
    // The sort must be stable, because ties keep the order of the walk: orders 5, 0, 5 become 0,
    // then the first 5, then the second.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    return items;
}

DrawList DrawOrder::Build() {
    DrawList list;
    const Camera* camera = Camera::main();
    if (camera) list.clearColor = camera->backgroundColor;
    // Each group's commands, while they keep coming one after the other.
    struct Run {
        GameObject* object = nullptr;
        std::size_t first = 0, count = 0;
        bool broken = false;
    };
    std::vector<Run> runs;
    for (const DrawItem& item : Collect(false)) {
        DrawCommand cmd;
        switch (item.kind) {
            case DrawItem::Kind::Sprite: {
                // The cast relies on walk having set the kind from a dynamic_cast of this same
                // component.
                auto* sr = static_cast<SpriteRenderer*>(item.component);
                // A world sprite needs a camera to be seen, and a picture.
                if (!camera || !sr->sprite) continue;
                const Transform& t = item.object->transform();
                cmd.kind = DrawCommand::Kind::Sprite;
                cmd.sprite = sr->sprite;
                cmd.center = camera->WorldToCanvas(t.position().xy());
                const Vec2 k = t.lossyScale();
                const float u = camera->unitsToCanvas();
                cmd.size = {sr->size.x * k.x * u, sr->size.y * k.y * u};
                cmd.rotation = t.rotationZ();
                cmd.color = sr->color;
                break;
            }
            case DrawItem::Kind::Image: {
                auto* img = static_cast<Image*>(item.component);
                place(item.object, cmd);
                cmd.kind = img->sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
                cmd.sprite = img->sprite;
                cmd.preserveAspect = img->preserveAspect;
                cmd.color = img->color;
                cmd.color.a *= CanvasGroup::EffectiveAlpha(item.object);
                break;
            }
            case DrawItem::Kind::Text: {
                auto* txt = static_cast<Text*>(item.component);
                if (txt->text.empty()) continue;
                place(item.object, cmd);
                const Vec2 k = item.object->rectTransform()->lossyScale();
                // Text has a single scale, so the smaller axis decides: a scale of (2, 0.5) draws
                // it at 0.5.
                cmd.textScale = std::min(std::fabs(k.x), std::fabs(k.y));
                // Text shrunk to nothing is not seen.
                if (cmd.textScale <= 0) continue;
                cmd.kind = DrawCommand::Kind::Text;
                cmd.text = txt->text;
                cmd.fontSize = txt->fontSize;
                cmd.font = txt->font;
                cmd.align = txt->alignment;
                cmd.color = txt->color;
                cmd.color.a *= CanvasGroup::EffectiveAlpha(item.object);
                break;
            }
            case DrawItem::Kind::Collider:
                continue;
        }
        // Fully transparent commands cost the backend without showing anything.
        if (cmd.color.a <= 0) continue;
        // Items dropped here or earlier never reach the run count below, so an unseen item of
        // another group cannot break a run.
        if (!apply_clip(item, cmd)) continue;
        if (item.group) {
            auto run =
                std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.object == item.group; });
            if (run == runs.end()) {
                runs.push_back({item.group, list.commands.size(), 0, false});
                // The push may have moved the vector's storage, so the iterator is taken anew.
                run = runs.end() - 1;
            }
            // A run is unbroken while its end meets the end of the list: first 3 and count 2 fit a
            // list of 5, but at 6 a foreign command has come between. Once broken it stays so, and
            // the group is left out while its commands are still drawn singly.
            if (run->first + run->count != list.commands.size()) run->broken = true;
            ++run->count;
        }
        list.commands.push_back(std::move(cmd));
    }
    for (const Run& r : runs)
        if (!r.broken)
            list.groups.push_back(
                {r.first, r.count, pivot_of(r.object, camera), r.object->transform().rotationZ()});
    return list;
}

}  // namespace engine
