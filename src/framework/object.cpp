/*
 * Maintains the object tree and its two lifetimes, by parent and by owner, and supplies the
 * property references that GetProperty returns. Parent changes run through SetParent, which
 * updates the link and both child lists together. Destruction frees children, then remaining owned
 * objects, and last unlinks the object from its own parent and owner.
 */
#include "framework/object.h"

#include <algorithm>
#include <cctype>

TPropertyRef TPropertyRef::Float(std::function<float()> g, std::function<void(float)> s) {
  TPropertyRef r;
  r.kind = Kind::Float;
  r.getFloat = std::move(g);
  r.setFloat = std::move(s);
  return r;
}

TPropertyRef TPropertyRef::Integer() {
  // Carries only the kind; the accessors stay empty and must not be called.
  TPropertyRef r;
  r.kind = Kind::Integer;
  return r;
}

TPropertyRef TPropertyRef::Color(std::function<TAlphaColor()> g, std::function<void(TAlphaColor)> s) {
  TPropertyRef r;
  r.kind = Kind::Color;
  r.getColor = std::move(g);
  r.setColor = std::move(s);
  return r;
}

TPropertyRef TPropertyRef::Grad(std::function<TGradient()> g, std::function<void(const TGradient&)> s) {
  TPropertyRef r;
  r.kind = Kind::Gradient;
  r.getGradient = std::move(g);
  r.setGradient = std::move(s);
  return r;
}

TFmxObject::TFmxObject(TFmxObject* owner) : owner_(owner) {
  if (owner_) owner_->owned_.push_back(this);
}

TFmxObject::~TFmxObject() {
  destroying_ = true;
  DeleteChildren();
  // Free what is still owned (objects owned here but parented elsewhere, or without parent).
  while (!owned_.empty()) {
    TFmxObject* o = owned_.back();
    owned_.pop_back();
    // Cut before the delete, so the object's destructor does not go looking for itself in owned_.
    o->owner_ = nullptr;
    delete o;
  }
  if (parent_) {
    TFmxObject* p = parent_;
    // The derived parts of this object are already destroyed here, so an override of
    // DoRemoveObject may use the child only as a TFmxObject.
    p->DoRemoveObject(this);
    parent_ = nullptr;
  }
  if (owner_) {
    auto& v = owner_->owned_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    owner_ = nullptr;
  }
}

void TFmxObject::SetParent(TFmxObject* p) {
  // Setting the same parent again does nothing: no reordering and no ParentChanged.
  if (p == parent_) return;
  // Checked before anything is detached, so a throw leaves the tree as it was.
  for (TFmxObject* a = p; a; a = a->parent_)
    if (a == this) throw std::invalid_argument("an object cannot become a child of itself or of its descendant");
  if (parent_) {
    TFmxObject* old = parent_;
    old->DoRemoveObject(this);
    parent_ = nullptr;
  }
  if (p) {
    // Set before the notification, so overrides of DoAddObject already see the new parent.
    parent_ = p;
    p->DoAddObject(this);
  }
  ParentChanged();
}

void TFmxObject::DoAddObject(TFmxObject* child) { children_.push_back(child); }

void TFmxObject::DoRemoveObject(TFmxObject* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void TFmxObject::DeleteChildren() {
  while (!children_.empty()) {
    TFmxObject* c = children_.back();
    delete c;  // its destructor takes it out of children_
    // Ensures the loop advances even if the child is still listed; only the pointer is compared.
    if (!children_.empty() && children_.back() == c) children_.pop_back();
  }
}

TFmxObject* TFmxObject::FindObject(std::string_view name) const {
  for (TFmxObject* c : children_) {
    // Names match exactly, including case, and the first match in child order wins.
    if (c->Name == name) return c;
    if (TFmxObject* f = c->FindObject(name)) return f;
  }
  for (TFmxObject* o : owned_) {
    if (o->parent_) continue;  // parented objects were searched through the tree
    if (o->Name == name) return o;
    if (TFmxObject* f = o->FindObject(name)) return f;
  }
  return nullptr;
}

bool TFmxObject::SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

TPropertyRef TFmxObject::GetProperty(std::string_view path) {
  if (SameText(path, "Tag")) return TPropertyRef::Integer();
  return {};
}
