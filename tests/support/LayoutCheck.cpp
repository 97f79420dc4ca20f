#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

using namespace engine;

namespace {

std::string RectString(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[x %.0f..%.0f, y %.0f..%.0f]", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return buf;
}

Rect Box(const Matrix4x4& m, const Vector3& a, const Vector3& b) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : {Vector3(a.x, a.y, 0), Vector3(a.x, b.y, 0), Vector3(b.x, a.y, 0), Vector3(b.x, b.y, 0)}) {
        const Vector3 w = m.MultiplyPoint3x4(p);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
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

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// One graphic as drawn: its order, alpha, clip and boxes in screen pixels.
struct Drawn {
    Graphic* g;
    int order;
    float alpha;
    Rect rect;   // its rectangle
    Rect ink;    // its mesh's box
    Rect shown;  // the mesh box after clipping and the screen
    bool clipped;
};

} // namespace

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
    return s;
}

std::vector<LayoutFinding> CheckLayout(const LayoutCheckOptions& options) {
    Canvas::ForceUpdateCanvases();
    const float tol = options.tolerance;
    const Rect screen(0, 0, float(Canvas::screenWidth()), float(Canvas::screenHeight()));
    std::vector<Drawn> drawn;
    std::vector<std::pair<Button*, Rect>> buttons;
    int order = 0;
    struct Frame {
        float alpha;
        std::optional<Rect> clip;
    };
    for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
        if (!root->isOverlay()) continue;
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
            std::optional<Rect> childClip = f.clip;
            bool hideOwn = false;
            go->ForEachComponent<RectMask2D>([&](RectMask2D* m) {
                if (!m->isActiveAndEnabled()) return;
                const Rect r = m->canvasRect();
                childClip = childClip ? Intersect(r, *childClip) : r;
                if (auto* mask = dynamic_cast<Mask*>(m); mask && !mask->showMaskGraphic) hideOwn = true;
            });
            auto* rt = dynamic_cast<RectTransform*>(go->transform());
            const Rect own = rt ? Box(world, Vector3(rt->rect().xMin(), rt->rect().yMin(), 0),
                                      Vector3(rt->rect().xMax(), rt->rect().yMax(), 0))
                                : Rect();
            go->ForEachComponent<Graphic>([&](Graphic* g) {
                if (!g->isActiveAndEnabled() || hideOwn) return;
                const VertexHelper& vh = g->GetMesh();
                if (vh.indices().empty()) return;
                const float alpha = f.alpha * g->canvasRendererColor().a * g->color.a;
                if (alpha <= 0.05f) return;
                const Rect ink = Box(world, g->meshMin(), g->meshMax());
                Rect shown = Intersect(ink, screen);
                if (f.clip) shown = Intersect(shown, *f.clip);
                if (shown.width <= 0.5f || shown.height <= 0.5f) return;
                drawn.push_back({g, order++, alpha, own, ink, shown, f.clip.has_value()});
            });
            if (auto* b = go->GetComponent<Button>(); b && b->isActiveAndEnabled()) {
                Rect r = Intersect(own, screen);
                if (f.clip) r = Intersect(r, *f.clip);
                if (r.width > 0.5f && r.height > 0.5f) buttons.push_back({b, r});
            }
            for (int i = 0; i < go->childCount(); ++i) self(self, go->GetChild(i), Frame{f.alpha, childClip});
        };
        walk(walk, root->gameObject(), Frame{1, std::nullopt});
    }

    std::vector<LayoutFinding> out;
    auto intended = [&](const std::string& a, const std::string& b) {
        if (!options.intended) return false;
        for (const IntendedOverlap& i : *options.intended) {
            if (i.screen && *i.screen && options.screen != i.screen) continue;
            if ((EndsWith(a, i.a) && EndsWith(b, i.b)) || (EndsWith(a, i.b) && EndsWith(b, i.a))) return true;
        }
        return false;
    };
    // Whatever opaque is drawn after `after` and covers `area` hides it there.
    auto covered = [&](int after, const Rect& area, const Graphic* except) {
        for (const Drawn& d : drawn) {
            if (d.order <= after || d.g == except || d.alpha < 0.99f) continue;
            if (!dynamic_cast<Image*>(d.g) && !dynamic_cast<RawImage*>(d.g)) continue;
            if (Contains(d.shown, area, 0.5f)) return true;
        }
        return false;
    };
    auto buttonShown = [&](Button* b) {
        for (const Drawn& d : drawn)
            if (d.g->gameObject() == b->gameObject() && !dynamic_cast<Text*>(d.g)) return &d;
        return static_cast<const Drawn*>(nullptr);
    };

    std::vector<const Drawn*> texts;
    for (const Drawn& d : drawn) {
        auto* t = dynamic_cast<Text*>(d.g);
        if (!t || Blank(t->text) || covered(d.order, d.shown, nullptr)) continue;
        texts.push_back(&d);
        const std::string path = PathOf(t->gameObject());
        if (!Contains(d.rect, d.ink, tol))
            out.push_back({"text leaves its rectangle (\"" + t->text + "\" at " +
                               std::to_string(t->cachedFontSize()) + " px)",
                           path, "", d.ink, d.rect});
        else if (!d.clipped && !Contains(screen, d.ink, tol))
            out.push_back({"text leaves the screen (\"" + t->text + "\")", path, "", d.ink, screen});
        const Rect r = t->rectTransform()->rect();
        const bool wrap = t->horizontalOverflow == HorizontalWrapMode::Wrap;
        if (t->verticalOverflow == VerticalWrapMode::Truncate &&
            t->Layout(r.width, 0, wrap, false, t->cachedFontSize()).glyphs.size() > t->cachedLayout().glyphs.size())
            out.push_back({"text has lines cut off (\"" + t->text + "\" at " +
                               std::to_string(t->cachedFontSize()) + " px)",
                           path, "", d.ink, d.rect});
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Drawn &a = *texts[i], &b = *texts[j];
            const Rect over = Intersect(a.shown, b.shown);
            if (over.width <= tol || over.height <= tol) continue;
            if (covered(std::min(a.order, b.order), over, nullptr)) continue;
            const std::string pa = PathOf(a.g->gameObject()), pb = PathOf(b.g->gameObject());
            if (intended(pa, pb)) continue;
            out.push_back({"texts overlap (\"" + static_cast<Text*>(a.g)->text + "\", \"" +
                               static_cast<Text*>(b.g)->text + "\")",
                           pa, pb, a.shown, b.shown});
        }
    const float screenArea = screen.width * screen.height;
    for (const auto& [button, rect] : buttons) {
        const Drawn* face = buttonShown(button);
        if (!face) continue;
        const std::string pb = PathOf(button->gameObject());
        for (const Drawn* t : texts) {
            const GameObject* tgo = t->g->gameObject();
            if (IsAncestorOf(button->gameObject(), tgo)) {
                // Its own label: the nearest button above the text is this one.
                if (tgo->GetComponentInParent<Button>() != button) continue;
                if (t->ink.xMin() < rect.xMin() - tol || t->ink.xMax() > rect.xMax() + tol)
                    out.push_back({"button narrower than its label (\"" + static_cast<Text*>(t->g)->text + "\")",
                                   pb, PathOf(tgo), rect, t->ink});
                continue;
            }
            // A backdrop that closes a popup on a tap lies under everything by design.
            if (rect.width * rect.height >= 0.5f * screenArea) continue;
            const Rect over = Intersect(t->shown, rect);
            if (over.width <= tol || over.height <= tol) continue;
            if (covered(std::min(t->order, face->order), over, nullptr)) continue;
            const std::string pt = PathOf(tgo);
            if (intended(pt, pb)) continue;
            out.push_back({"text over a button of another control (\"" + static_cast<Text*>(t->g)->text + "\")",
                           pt, pb, t->shown, rect});
        }
    }
    return out;
}

} // namespace Grimward
