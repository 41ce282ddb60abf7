#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

namespace {

template <class Handler>
bool Handles(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

// The first object from hit up through its parents with a component taking Handler.
template <class Handler>
GameObject* FindHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (o->activeInHierarchy() && Handles<Handler>(*o)) return o;
  }
  return nullptr;
}

// Calls every active, enabled Handler component of target, in component order. The
// components are gathered first, so that handlers may add or destroy components.
template <class Handler, class Fn>
void Execute(GameObject* target, Fn&& call) {
  if (!target || !target->activeInHierarchy()) return;
  Ref<Component> found[8];
  std::size_t count = 0;
  std::vector<Ref<Component>> more;
  for (const auto& c : target->components()) {
    if (!dynamic_cast<Handler*>(c.get())) continue;
    if (count < std::size(found)) {
      found[count++] = c.get();
    } else {
      more.emplace_back(c.get());
    }
  }
  auto deliver = [&](const Ref<Component>& r) {
    Component* c = r.Get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
  };
  for (std::size_t i = 0; i < count; ++i) deliver(found[i]);
  for (const auto& r : more) deliver(r);
}

// Whether a scroll view around object cuts the point away (it shows its content only
// inside its own rectangle).
bool ClippedAway(const GameObject& object, Vector2 point) {
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    const auto* scroll = o->GetComponent<ScrollRect>();
    if (scroll && scroll->isActiveAndEnabled() && !scroll->viewportRect().Contains(point)) return true;
  }
  return false;
}

bool IsSelfOrAncestorOf(const GameObject* candidate, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (o == candidate) return true;
  }
  return false;
}

// The place of a root among the loaded scenes' roots: scene index, then root index.
std::pair<int, int> RootPlace(const GameObject& root) {
  const SceneManager& scenes = SceneManager::Current();
  for (int s = 0; s < scenes.sceneCount(); ++s) {
    const Scene* scene = scenes.sceneAt(s);
    for (int r = 0; r < scene->rootCount(); ++r) {
      if (scene->rootAt(r) == &root) return {s, r};
    }
  }
  return {scenes.sceneCount(), 0};
}

int Depth(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

// Whether a comes after b in hierarchy order (the order of ForEachGameObject: scenes, their
// roots, then each object before its children, children in order). Allocates nothing.
bool ComesLaterInHierarchy(const GameObject& a, const GameObject& b) {
  const GameObject* x = &a;
  const GameObject* y = &b;
  int dx = Depth(a);
  int dy = Depth(b);
  while (dx > dy) {
    x = x->parent();
    --dx;
  }
  while (dy > dx) {
    y = y->parent();
    --dy;
  }
  if (x == y) return &a != x;  // one holds the other: the one inside comes later
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (const GameObject* parent = x->parent()) {
    for (const auto& child : parent->children()) {
      if (child.get() == y) return true;
      if (child.get() == x) return false;
    }
    return false;
  }
  return RootPlace(*x) > RootPlace(*y);
}

}  // namespace

UIEventSystem::~UIEventSystem() {
  for (Graphic* graphic : hitTargets_) graphic->hitList_ = nullptr;
}

void UIEventSystem::AddHitTarget(Graphic& graphic) {
  if (graphic.hitList_ == this) return;
  if (graphic.hitList_) graphic.hitList_->RemoveHitTarget(graphic);
  graphic.hitList_ = this;
  graphic.hitIndex_ = hitTargets_.size();
  hitTargets_.push_back(&graphic);
}

void UIEventSystem::RemoveHitTarget(Graphic& graphic) {
  if (graphic.hitList_ != this) return;
  // The last entry takes the place of the one leaving: the list has no order to keep.
  Graphic* last = hitTargets_.back();
  hitTargets_[graphic.hitIndex_] = last;
  last->hitIndex_ = graphic.hitIndex_;
  hitTargets_.pop_back();
  graphic.hitList_ = nullptr;
}

GameObject* UIEventSystem::Raycast(Vector2 screenPoint) {
  return HasCurrent() ? Current().HitTest(screenPoint) : nullptr;
}

GameObject* UIEventSystem::HitTest(Vector2 screenPoint) const {
  GameObject* best = nullptr;
  int bestOrder = std::numeric_limits<int>::min();
  for (const Graphic* graphic : hitTargets_) {
    if (!graphic->raycastTarget) continue;
    GameObject& o = *graphic->gameObject();
    if (!o.activeInHierarchy() || !graphic->Contains(screenPoint) || ClippedAway(o, screenPoint)) continue;
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    const int order = canvas ? canvas->sortingOrder : 0;
    // A tie goes to the one later in hierarchy order: it is drawn on top.
    if (order > bestOrder || (order == bestOrder && &o != best && ComesLaterInHierarchy(o, *best))) {
      bestOrder = order;
      best = &o;
    }
  }
  return best;
}

UIEventSystem::Pointer& UIEventSystem::Get(int id) {
  for (auto& p : pointers_) {
    if (p.data.pointerId == id) return p;
  }
  Pointer& p = pointers_.emplace_back();
  p.data.pointerId = id;
  return p;
}

void UIEventSystem::Process(const std::vector<PointerEvent>& events, Vector2 scrollDelta, Vector2 scrollPosition) {
  for (const PointerEvent& e : events) {
    Pointer& pointer = Get(e.id);
    switch (e.phase) {
      case PointerPhase::Down: Down(pointer, e.position); break;
      case PointerPhase::Move: Move(pointer, e.position); break;
      case PointerPhase::Up: Up(pointer, e.position); break;
    }
  }
  if (scrollDelta != Vector2(0.0f)) {
    PointerEventData data;
    data.position = scrollPosition;
    data.scrollDelta = scrollDelta;
    GameObject* target = FindHandler<IScrollHandler>(Raycast(scrollPosition));
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
  }
  // A pointer that is neither pressed nor over anything needs no record.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down && !p.hover; });
}

void UIEventSystem::Hover(Pointer& pointer, GameObject* hit) {
  GameObject* old = pointer.hover.Get();
  if (old == hit) return;
  pointer.hover = hit;
  // Exit the old object and its parents up to the first one that also holds the new
  // object; enter the new object and its parents up to the first that held the old one.
  for (GameObject* o = old; o && !IsSelfOrAncestorOf(o, hit); o = o->parent()) {
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
  }
  for (GameObject* o = hit; o && !IsSelfOrAncestorOf(o, old); o = o->parent()) {
    Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
  }
}

void UIEventSystem::Down(Pointer& pointer, Vector2 position) {
  pointer.data.position = position;
  pointer.data.pressPosition = position;
  pointer.data.delta = Vector2(0.0f);
  pointer.data.dragging = false;
  GameObject* hit = Raycast(position);
  Hover(pointer, hit);

  Ref<GameObject> press = FindHandler<IPointerDownHandler>(hit);
  Ref<GameObject> drag = FindHandler<IDragHandler>(hit);
  if (press) {
    Execute<IPointerDownHandler>(press.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
  } else {
    press = FindHandler<IPointerClickHandler>(hit);
  }
  pointer.down = true;
  pointer.press = std::move(press);
  pointer.drag = std::move(drag);
  pointer.eligibleForClick = true;
}

void UIEventSystem::Move(Pointer& pointer, Vector2 position) {
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  Hover(pointer, Raycast(position));
  if (!pointer.down || !pointer.drag) return;

  if (!pointer.data.dragging) {
    const Vector2 moved = position - pointer.data.pressPosition;
    if (glm::dot(moved, moved) < DRAG_THRESHOLD * DRAG_THRESHOLD) return;
    pointer.data.dragging = true;
    // A handler may leave the drag to the next drag handler above it.
    for (;;) {
      pointer.data.dragRefused = false;
      Execute<IBeginDragHandler>(pointer.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
      if (!pointer.data.dragRefused || !pointer.drag) break;
      GameObject* above = pointer.drag->parent();
      pointer.drag = above ? FindHandler<IDragHandler>(above) : nullptr;
      if (!pointer.drag) break;
    }
    pointer.data.dragRefused = false;
    if (pointer.press && pointer.press != pointer.drag) {
      // Another element takes the drag: the press ends here, without a click.
      Ref<GameObject> press = std::exchange(pointer.press, nullptr);
      Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
    }
    pointer.eligibleForClick = false;
  }
  Execute<IDragHandler>(pointer.drag.Get(), [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void UIEventSystem::Up(Pointer& pointer, Vector2 position) {
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  const Ref<GameObject> press = std::exchange(pointer.press, nullptr);
  const Ref<GameObject> drag = std::exchange(pointer.drag, nullptr);
  const bool wasDragging = pointer.data.dragging;
  const bool click = pointer.eligibleForClick;
  pointer.down = false;
  pointer.eligibleForClick = false;

  GameObject* hit = Raycast(position);
  Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
  if (click && press && FindHandler<IPointerClickHandler>(hit) == press.Get()) {
    Execute<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
  }
  if (wasDragging) {
    Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
  }
  pointer.data.dragging = false;
  Hover(pointer, nullptr);
}

}  // namespace platform
