#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

using namespace engine;

namespace {

// A panel at least this opaque hides what lies under it; a veil (a popup's shade over most of the
// screen) at least half opaque puts everything under it behind the popup.
constexpr float kOpaque = 0.9f;
// Over a veil only a solid panel hides a text: through anything less it shows as a ghost.
constexpr float kSolid = 0.99f;
constexpr float kVeilAlpha = 0.5f;
constexpr float kVeilShare = 0.5f;
// The root the engine's immediate-mode labels are drawn under.
constexpr const char* kImmediateLayer = "GUI/";

std::string RectString(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[x %.0f..%.0f, y %.0f..%.0f]", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return buf;
}

// The screen box of a local rectangle: straight from an overlay canvas, through the camera from a
// world-space one. Empty when a corner lies behind the camera.
std::optional<Rect> Box(const Matrix4x4& m, const Vector3& a, const Vector3& b, const Camera* camera) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : {Vector3(a.x, a.y, 0), Vector3(a.x, b.y, 0), Vector3(b.x, a.y, 0), Vector3(b.x, b.y, 0)}) {
        Vector3 w = m.MultiplyPoint3x4(p);
        if (camera) {
            w = camera->WorldToScreenPoint(w);
            if (w.z <= 0) return std::nullopt;
        }
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool Overlap(const Rect& a, const Rect& b, float tol) {
    const Rect over = Intersect(a, b);
    return over.width > tol && over.height > tol;
}

bool Contains(const Rect& outer, const Rect& inner, float tol) {
    return inner.xMin() >= outer.xMin() - tol && inner.xMax() <= outer.xMax() + tol &&
           inner.yMin() >= outer.yMin() - tol && inner.yMax() <= outer.yMax() + tol;
}

bool IsAncestorOf(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = go->parent())
        if (go == ancestor) return true;
    return false;
}

bool HasPart(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

Button* ButtonOf(const GameObject* go) {
    for (; go; go = go->parent())
        if (auto* b = go->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// One graphic as drawn: its order, alpha, clip and boxes in screen pixels.
struct Drawn {
    Graphic* g;
    int order;
    float alpha;
    Rect rect;  // its rectangle
    Rect ink;   // its mesh's box
    Rect shown; // the mesh box after clipping and the screen
    bool clipped;
    bool cutX, cutY; // the clip cuts its ink across an edge it does not scroll past
    bool world;      // on a world-space canvas: a view into a map that scrolls
    Button* owner;   // the nearest button at or above it
    std::vector<Rect> glyphs; // a text's glyph quads as shown: a box around lines of unequal
                              // length would claim the empty corners
    bool panel() const { return dynamic_cast<Image*>(g) || dynamic_cast<RawImage*>(g); }
};

struct VisibleButton {
    Button* button;
    Rect rect; // as shown (clipped)
    Rect full; // its whole rectangle
    int order; // of the first thing it draws
    bool clipped, world;
};

bool Touches(const Drawn& d, const Rect& r, float tol) {
    if (!Overlap(d.shown, r, tol)) return false;
    if (d.glyphs.empty()) return true;
    return std::any_of(d.glyphs.begin(), d.glyphs.end(), [&](const Rect& g) { return Overlap(g, r, tol); });
}

// Where two drawn things overlap: the first overlapping pair of glyph boxes, or of whole boxes.
std::optional<Rect> Overlapping(const Drawn& a, const Drawn& b, float tol) {
    if (!Overlap(a.shown, b.shown, tol)) return std::nullopt;
    const std::vector<Rect> one{a.shown}, other{b.shown};
    for (const Rect& x : a.glyphs.empty() ? one : a.glyphs)
        for (const Rect& y : b.glyphs.empty() ? other : b.glyphs)
            if (Overlap(x, y, tol)) return Intersect(x, y);
    return std::nullopt;
}

} // namespace

// The whole path from the root, which the intended table matches against.
std::string FullPathOf(const GameObject* go) {
    std::string out;
    for (; go; go = go->parent()) out = go->name + (out.empty() ? "" : "/" + out);
    return out;
}

std::string PathOf(const GameObject* go) {
    std::vector<std::string> names;
    for (; go; go = go->parent()) names.push_back(go->name);
    std::string out;
    const size_t keep = std::min<size_t>(names.size(), 5);
    if (names.size() > keep) out = ".../";
    for (size_t i = keep; i-- > 0;) {
        out += names[i];
        if (i) out += '/';
    }
    return out;
}

std::string LayoutFinding::Describe() const {
    std::string s = kind + ": " + a + " " + RectString(aRect);
    if (!b.empty()) s += " and " + b + " " + RectString(bRect);
    else s += " in " + RectString(bRect);
    return s;
}

std::vector<LayoutFinding> CheckLayout(const LayoutCheckOptions& options) {
    Canvas::ForceUpdateCanvases();
    const float tol = options.tolerance;
    const Rect screen(0, 0, float(Canvas::screenWidth()), float(Canvas::screenHeight()));
    const float screenArea = screen.width * screen.height;
    std::vector<Drawn> drawn;
    std::vector<VisibleButton> buttons;
    std::vector<LayoutFinding> lost;
    int order = 0;
    struct Frame {
        float alpha;
        std::optional<Rect> clip;
        bool scrollX = false, scrollY = false; // a clip above scrolls its content that way
    };

    // World-space canvases draw with their cameras, before the overlays.
    std::vector<Canvas*> roots;
    for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
        if (root->isOverlay()) continue;
        const Camera* cam = root->worldCamera.get();
        if (cam && cam->isActiveAndEnabled() && !cam->targetTexture) roots.push_back(root);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->worldCamera->depth < b->worldCamera->depth; });
    for (Canvas* root : Canvas::RootCanvasesInDrawOrder())
        if (root->isOverlay()) roots.push_back(root);

    for (Canvas* root : roots) {
        const Camera* camera = root->isOverlay() ? nullptr : root->worldCamera.get();
        auto walk = [&](auto&& self, GameObject* go, Frame f) -> void {
            if (!go->activeInHierarchy()) return;
            if (go != root->gameObject())
                if (auto* nested = go->GetComponent<Canvas>();
                    nested && nested->isActiveAndEnabled() && nested->overrideSorting)
                    return; // its own layer
            go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
                if (g->isActiveAndEnabled()) f.alpha = g->ignoreParentGroups ? g->alpha : f.alpha * g->alpha;
            });
            const Matrix4x4 world = go->transform()->localToWorldMatrix();
            auto* rt = dynamic_cast<RectTransform*>(go->transform());
            const Rect local = rt ? rt->rect() : Rect();
            const std::optional<Rect> own =
                Box(world, Vector3(local.xMin(), local.yMin(), 0), Vector3(local.xMax(), local.yMax(), 0), camera);
            std::optional<Rect> childClip = f.clip;
            bool childScrollX = f.scrollX, childScrollY = f.scrollY;
            bool hideOwn = false;
            go->ForEachComponent<RectMask2D>([&](RectMask2D* m) {
                if (!m->isActiveAndEnabled() || !own) return;
                const Vector4& p = m->padding;
                const std::optional<Rect> r = Box(world, Vector3(local.xMin() + p.x, local.yMin() + p.y, 0),
                                                  Vector3(local.xMax() - p.z, local.yMax() - p.w, 0), camera);
                if (!r) return;
                childClip = childClip ? Intersect(*r, *childClip) : *r;
                // The scroll view sits on the masked viewport or just above it.
                ScrollRect* scroll = go->GetComponent<ScrollRect>();
                if (!scroll && go->parent()) scroll = go->parent()->GetComponent<ScrollRect>();
                if (scroll && scroll->isActiveAndEnabled()) {
                    childScrollX = childScrollX || scroll->horizontal;
                    childScrollY = childScrollY || scroll->vertical;
                }
                if (auto* mask = dynamic_cast<Mask*>(m); mask && !mask->showMaskGraphic) hideOwn = true;
            });
            go->ForEachComponent<Graphic>([&](Graphic* g) {
                if (!g->isActiveAndEnabled() || hideOwn || !own) return;
                const VertexHelper& vh = g->GetMesh();
                if (vh.indices().empty()) return;
                const float alpha = f.alpha * g->canvasRendererColor().a * g->color.a;
                if (alpha <= 0.05f) return;
                const std::optional<Rect> ink = Box(world, g->meshMin(), g->meshMax(), camera);
                if (!ink) return;
                Rect shown = Intersect(*ink, screen);
                if (f.clip) shown = Intersect(shown, *f.clip);
                if (shown.width <= 0.5f || shown.height <= 0.5f) {
                    // A view at rest shows all of its labels: one wholly past the screen is lost.
                    if (auto* t = dynamic_cast<Text*>(g);
                        t && options.worldAtRest && camera && !f.clip && !Blank(t->text))
                        lost.push_back(
                            {"text leaves the screen (\"" + t->text + "\")", PathOf(go), "", *ink, screen});
                    return;
                }
                const bool cutX = f.clip && !f.scrollX &&
                                  (ink->xMin() < f.clip->xMin() - tol || ink->xMax() > f.clip->xMax() + tol);
                const bool cutY = f.clip && !f.scrollY &&
                                  (ink->yMin() < f.clip->yMin() - tol || ink->yMax() > f.clip->yMax() + tol);
                Drawn d{g, order++, alpha, *own, *ink, shown, f.clip.has_value(), cutX, cutY,
                        camera != nullptr, ButtonOf(go), {}};
                if (dynamic_cast<Text*>(g)) {
                    const auto& v = vh.vertices();
                    for (size_t q = 0; q + 3 < v.size(); q += 4) {
                        Vector3 lo = v[q].position, hi = v[q].position;
                        for (size_t k = q + 1; k < q + 4; ++k) {
                            lo = Vector3(std::min(lo.x, v[k].position.x), std::min(lo.y, v[k].position.y), 0);
                            hi = Vector3(std::max(hi.x, v[k].position.x), std::max(hi.y, v[k].position.y), 0);
                        }
                        if (const auto box = Box(world, lo, hi, camera)) {
                            const Rect cut = Intersect(*box, shown);
                            if (cut.width > 0.5f && cut.height > 0.5f) d.glyphs.push_back(cut);
                        }
                    }
                }
                drawn.push_back(std::move(d));
            });
            if (auto* b = go->GetComponent<Button>(); b && b->isActiveAndEnabled() && own) {
                Rect r = Intersect(*own, screen);
                if (f.clip) r = Intersect(r, *f.clip);
                // Visible when it or something under it draws: its order is that of its first graphic.
                if (r.width > 0.5f && r.height > 0.5f)
                    buttons.push_back({b, r, *own, order, f.clip.has_value(), camera != nullptr});
            }
            for (int i = 0; i < go->childCount(); ++i)
                self(self, go->GetChild(i), Frame{f.alpha, childClip, childScrollX, childScrollY});
        };
        walk(walk, root->gameObject(), Frame{1, std::nullopt, false, false});
    }
    if (options.within) {
        std::erase_if(drawn, [&](const Drawn& d) { return !IsAncestorOf(options.within, d.g->gameObject()); });
        std::erase_if(buttons,
                      [&](const VisibleButton& b) { return !IsAncestorOf(options.within, b.button->gameObject()); });
    }
    // A button counts when something of its own was drawn.
    std::erase_if(buttons, [&](const VisibleButton& vb) {
        for (const Drawn& d : drawn)
            if (d.order >= vb.order && IsAncestorOf(vb.button->gameObject(), d.g->gameObject())) return false;
        return true;
    });

    std::vector<LayoutFinding> out = std::move(lost);
    auto intended = [&](const std::string& a, const std::string& b, bool overText = false) {
        if (!options.intended) return false;
        for (const IntendedOverlap& i : *options.intended) {
            if (i.screen && *i.screen && options.screen != i.screen) continue;
            if (overText && !i.textsToo) continue;
            if ((HasPart(a, i.a) && HasPart(b, i.b)) || (HasPart(a, i.b) && HasPart(b, i.a))) return true;
        }
        return false;
    };
    auto isVeil = [&](const Drawn& d) {
        return d.panel() && d.alpha >= kVeilAlpha && d.shown.width * d.shown.height >= kVeilShare * screenArea;
    };
    // Whatever is drawn after `after` over the whole `area` hides it there: an opaque panel, or a
    // popup's veil.
    auto covered = [&](int after, const Rect& area, const GameObject* except = nullptr) {
        for (const Drawn& d : drawn) {
            if (d.order <= after || !d.panel()) continue;
            if (except && IsAncestorOf(except, d.g->gameObject())) continue;
            if ((d.alpha >= kOpaque || isVeil(d)) && Contains(d.shown, area, 0.5f)) return true;
        }
        return false;
    };
    auto textOf = [](const Drawn& d) { return static_cast<Text*>(d.g)->text; };

    // A button behind a popup's veil or under an opaque panel is out of reach, as its texts are.
    std::erase_if(buttons, [&](const VisibleButton& vb) { return covered(vb.order, vb.rect, vb.button->gameObject()); });

    std::vector<const Drawn*> texts;
    for (const Drawn& d : drawn) {
        auto* t = dynamic_cast<Text*>(d.g);
        if (!t || Blank(t->text) || covered(d.order, d.shown)) continue;
        texts.push_back(&d);
        const std::string path = PathOf(t->gameObject());
        const std::string size = " at " + std::to_string(t->cachedFontSize()) + " px";
        // The immediate-mode overlays (frame time, track, device id) set their font size to their
        // strip's height, so the line's descent runs under the strip: they keep to the screen and
        // to their strip's width, and must not meet each other.
        const bool strip = FullPathOf(t->gameObject()).rfind(kImmediateLayer, 0) == 0;
        const Rect own = strip ? Rect(d.rect.x, screen.y, d.rect.width, screen.height) : d.rect;
        if (!Contains(own, d.ink, tol))
            out.push_back({"text leaves its rectangle (\"" + t->text + "\"" + size + ")", path, "", d.ink, d.rect});
        else if (!d.clipped && (!d.world || options.worldAtRest) && !Contains(screen, d.ink, tol))
            out.push_back({"text leaves the screen (\"" + t->text + "\")", path, "", d.ink, screen});
        else if (d.cutX || d.cutY)
            out.push_back({"text cut by the edge of its view (\"" + t->text + "\")", path, "", d.ink, d.shown});
        const Rect r = t->rectTransform()->rect();
        const bool wrap = t->horizontalOverflow == HorizontalWrapMode::Wrap;
        if (t->verticalOverflow == VerticalWrapMode::Truncate &&
            t->Layout(r.width, 0, wrap, false, t->cachedFontSize()).glyphs.size() > t->cachedLayout().glyphs.size())
            out.push_back({"text has lines cut off (\"" + t->text + "\"" + size + ")", path, "", d.ink, d.rect});
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Drawn &a = *texts[i], &b = *texts[j];
            const std::optional<Rect> where = Overlapping(a, b, tol);
            if (!where || covered(std::max(a.order, b.order), *where)) continue;
            if (intended(FullPathOf(a.g->gameObject()), FullPathOf(b.g->gameObject()), true)) continue;
            const std::string pa = PathOf(a.g->gameObject()), pb = PathOf(b.g->gameObject());
            out.push_back({"texts overlap (\"" + textOf(a) + "\", \"" + textOf(b) + "\")", pa, pb, a.shown, b.shown});
        }
    // A popup's own panel must hide what its veil only dims: a text behind a see-through popup
    // shows through the popup's body as a ghost among its texts. With `slack`, a rim a few pixels
    // wide around a solid body counts as covered: it shows no ghost worth the name.
    auto solidOver = [&](int after, const Rect& area, float slack) {
        for (const Drawn& q : drawn)
            if (q.order > after && q.panel() && q.alpha >= kSolid && Contains(q.shown, area, slack))
                return true;
        return false;
    };
    for (const Drawn& d : drawn) {
        auto* t = dynamic_cast<Text*>(d.g);
        if (!t || Blank(t->text) || d.alpha < kVeilAlpha || !covered(d.order, d.shown)) continue;
        int veil = -1;
        for (const Drawn& p : drawn) {
            if (p.order <= d.order || !p.panel()) continue;
            if (isVeil(p)) {
                if (p.alpha >= kSolid && Contains(p.shown, d.shown, 0.5f)) break; // a solid backdrop
                if (veil < 0) veil = p.order;
                continue;
            }
            if (veil < 0 || p.order < veil || p.alpha < kVeilAlpha || p.alpha >= kSolid || !Touches(d, p.shown, tol))
                continue;
            if (solidOver(p.order, p.shown, 6) || solidOver(d.order, Intersect(d.shown, p.shown), 0.5f)) continue;
            if (intended(FullPathOf(t->gameObject()), FullPathOf(p.g->gameObject()), true)) continue;
            out.push_back({"text shows through a popup's panel (\"" + t->text + "\")", PathOf(t->gameObject()),
                           PathOf(p.g->gameObject()), d.shown, p.shown});
            break;
        }
    }
    // A panel drawn over part of a text: the text is cut by it (a label under a bar, a card over a
    // caption). Panels of buttons are left to the button rule below; a text's own button may draw
    // over it (a lock, a badge).
    for (const Drawn* t : texts)
        for (const Drawn& p : drawn) {
            if (p.order <= t->order || !p.panel() || p.alpha < kVeilAlpha || isVeil(p)) continue;
            if (p.owner || IsAncestorOf(t->g->gameObject(), p.g->gameObject())) continue;
            if (!Touches(*t, p.shown, tol)) continue;
            if (intended(FullPathOf(t->g->gameObject()), FullPathOf(p.g->gameObject()), true)) continue;
            const std::string pt = PathOf(t->g->gameObject()), pp = PathOf(p.g->gameObject());
            out.push_back({"text under a panel of another control (\"" + textOf(*t) + "\")", pt, pp, t->shown,
                           p.shown});
            break;
        }
    for (const VisibleButton& vb : buttons) {
        const std::string pb = PathOf(vb.button->gameObject());
        // Part of a button past the screen's edge: a card or a control a finger cannot reach whole.
        if (!vb.clipped && (!vb.world || options.worldAtRest) &&
            vb.full.width * vb.full.height < kVeilShare * screenArea && !Contains(screen, vb.full, tol))
            out.push_back({"button leaves the screen", pb, "", vb.full, screen});
        for (const Drawn* t : texts) {
            const GameObject* tgo = t->g->gameObject();
            if (IsAncestorOf(vb.button->gameObject(), tgo)) {
                // Its own label: the nearest button above the text is this one.
                if (t->owner != vb.button) continue;
                if (t->ink.xMin() < vb.full.xMin() - tol || t->ink.xMax() > vb.full.xMax() + tol)
                    out.push_back({"button narrower than its label (\"" + textOf(*t) + "\")", pb, PathOf(tgo),
                                   vb.full, t->ink});
                continue;
            }
            // A backdrop that closes a popup on a tap lies under everything by design.
            if (vb.rect.width * vb.rect.height >= kVeilShare * screenArea) continue;
            if (!Touches(*t, vb.rect, tol)) continue;
            if (covered(std::max(t->order, vb.order), Intersect(t->shown, vb.rect))) continue;
            if (intended(FullPathOf(tgo), FullPathOf(vb.button->gameObject()))) continue;
            const std::string pt = PathOf(tgo);
            out.push_back({"text over a button of another control (\"" + textOf(*t) + "\")", pt, pb, t->shown,
                           vb.rect});
        }
    }
    return out;
}

} // namespace Grimward
