#pragma once
// The object tree every model object lives in.
//
// Two relations, as in a component framework:
//  - the owner frees what it owns when it is destroyed (objects made "without owner" have none);
//  - the parent holds an ordered list of children and frees them when it is destroyed.
// Destroying an object detaches it from its parent and its owner first, so `delete` is always safe,
// whichever relation frees it. Adding and removing children goes through two virtual notifications
// (DoAddObject / DoRemoveObject) that subclasses can extend.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "framework/brush.h"
#include "framework/types.h"

class TFmxObject;

// The framework's invalid-cast error (a child of the wrong kind where a 3D node is required...).
class EInvalidCast : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A property reached by its path ("Position.X", "Opacity", "TextSettings.FontColor", "Fill.Gradient",
// "Tag"), as animations name them. Kind tells which accessor pair is filled.
struct TPropertyRef {
  enum class Kind { None, Float, Integer, Color, Gradient };
  Kind kind = Kind::None;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<TAlphaColor()> getColor;
  std::function<void(TAlphaColor)> setColor;
  std::function<TGradient()> getGradient;
  std::function<void(const TGradient&)> setGradient;
  explicit operator bool() const { return kind != Kind::None; }
  static TPropertyRef Float(std::function<float()> g, std::function<void(float)> s);
  static TPropertyRef Integer();
  static TPropertyRef Color(std::function<TAlphaColor()> g, std::function<void(TAlphaColor)> s);
  static TPropertyRef Grad(std::function<TGradient()> g, std::function<void(const TGradient&)> s);
};

class TControl3D;

class TFmxObject {
 public:
  explicit TFmxObject(TFmxObject* owner = nullptr);
  virtual ~TFmxObject();
  TFmxObject(const TFmxObject&) = delete;
  TFmxObject& operator=(const TFmxObject&) = delete;

  std::string Name;
  int Tag = 0;
  bool Stored = true;   // written into a saved form (informative only here)
  bool Locked = false;  // not selectable in a designer (informative only here)

  TFmxObject* Owner() const { return owner_; }
  TFmxObject* Parent() const { return parent_; }
  // Moves this object to the end of p's children (nullptr: detaches it). Goes through the
  // old parent's DoRemoveObject and the new parent's DoAddObject.
  void SetParent(TFmxObject* p);
  void AddObject(TFmxObject* child) { if (child) child->SetParent(this); }
  void RemoveObject(TFmxObject* child) { if (child && child->parent_ == this) child->SetParent(nullptr); }
  const std::vector<TFmxObject*>& Children() const { return children_; }
  int ChildrenCount() const { return int(children_.size()); }
  // Frees every child (last to first).
  void DeleteChildren();
  // Depth-first search of the children (and what this object owns) for a name; nullptr if absent.
  TFmxObject* FindObject(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const { return dynamic_cast<T*>(FindObject(name)); }

  // Whether the object is shown (controls and 3D nodes answer their own Visible flag): the
  // animations of a hidden object stand still. A virtual call, cheap enough for every timer firing.
  virtual bool IsShown() const { return true; }

  // The property at `path`, compared without regard to case; Kind::None when there is none.
  virtual TPropertyRef GetProperty(std::string_view path);

  // This object as a 3D node, or nullptr: what dynamic_cast<TControl3D*> gives, for the walks over
  // nodes that run at every timer firing (a virtual call costs a small part of a dynamic_cast).
  virtual TControl3D* AsControl3D() { return nullptr; }

  // Builds an object of class T owned by `owner` and parented to `parent` (either may be null).
  template <class T, class... A>
  static T* Make(TFmxObject* owner, TFmxObject* parent, std::string name = {}, A&&... args) {
    T* o = new T(owner, std::forward<A>(args)...);
    o->Name = std::move(name);
    if (parent) o->SetParent(parent);
    return o;
  }

  // Case-insensitive equality of ASCII names.
  static bool SameText(std::string_view a, std::string_view b);

 protected:
  // Inserts the child at the end of the children list. Overrides call the base first.
  virtual void DoAddObject(TFmxObject* child);
  // Takes the child out of the children list. Overrides call the base first.
  virtual void DoRemoveObject(TFmxObject* child);
  // Called on an object after its parent changed.
  virtual void ParentChanged() {}

 private:
  TFmxObject* owner_ = nullptr;
  TFmxObject* parent_ = nullptr;
  std::vector<TFmxObject*> children_;
  std::vector<TFmxObject*> owned_;
  bool destroying_ = false;
};
