// The protocol every class of the class library (geometry and body system) shares: a name and a
// description, and the nine operations SET_NAMEFROMCHAR, SET_NAMEFROMSTRING,
// SET_DESCRIPTIONFROMCHAR, SET_DESCRIPTIONFROMSTRING, DESTROY, SETEQUALTO,
// DEFAULT_INITFROMSINGLE, DEFAULT_INITFROMSINGLEWINAME and ISVALID.
//
// A class derives from KvorlinClass<Itself>. Its copy constructor and copy assignment are deep
// copies (every member is a value type), and SETEQUALTO is that copy. It overrides DESTROY to
// release what it owns (calling KvorlinObject::DESTROY for the name and description) and
// DEFAULT_INITFROMSINGLE to set its default name and whatever else it defaults. Calls between
// the operations of one object go through the virtual functions, so a derived class's own
// version is the one that runs.
#pragma once

#include <string_view>

#include "geometry/string_class.h"

namespace orva {

class KvorlinObject {
 public:
  virtual ~KvorlinObject() = default;

  // The name becomes the text without leading and trailing blanks.
  void SET_NAMEFROMCHAR(std::string_view text) { name_ = STRING::INIT(trim(text)); }
  // The name becomes a copy of the string stripped of leading and trailing blanks.
  void SET_NAMEFROMSTRING(const STRING& text) { name_ = text.STRIPSTRING(); }
  void SET_DESCRIPTIONFROMCHAR(std::string_view text) { description_ = STRING::INIT(trim(text)); }
  void SET_DESCRIPTIONFROMSTRING(const STRING& text) { description_ = text.STRIPSTRING(); }

  // Releases everything the object owns, here the name and the description.
  virtual void DESTROY() {
    name_.DESTROY();
    description_.DESTROY();
  }
  // Sets the class's default name (and what else the class defaults).
  virtual void DEFAULT_INITFROMSINGLE() = 0;
  // DEFAULT_INITFROMSINGLE, then the given name: an owner names its parts this way.
  void DEFAULT_INITFROMSINGLEWINAME(std::string_view name) {
    DEFAULT_INITFROMSINGLE();
    SET_NAMEFROMCHAR(name);
  }
  // True when the object has a name (a name of length 0 counts).
  bool ISVALID() const { return !name_.ISEMPTY(); }

  const STRING& name() const { return name_; }
  const STRING& description() const { return description_; }

 protected:
  KvorlinObject() = default;
  KvorlinObject(const KvorlinObject&) = default;
  KvorlinObject& operator=(const KvorlinObject&) = default;

 private:
  STRING name_;
  STRING description_;
};

template <class Derived>
class KvorlinClass : public KvorlinObject {
 public:
  // Deep copy: the target is destroyed, then every field is copied from the source. Copying an
  // object onto itself changes nothing.
  void SETEQUALTO(const Derived& source) {
    auto& self = static_cast<Derived&>(*this);
    if (&self == &source) return;
    self.DESTROY();
    self = source;
  }

 protected:
  KvorlinClass() = default;
};

}  // namespace orva
