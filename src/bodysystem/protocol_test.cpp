// The common class protocol over the body-system classes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "bodysystem/body.h"
#include "bodysystem/body_system.h"
#include "bodysystem/compartment.h"
#include "bodysystem/compartment_system.h"
#include "bodysystem/drag_force.h"
#include "bodysystem/hull.h"
#include "bodysystem/hydrostatic.h"
#include "bodysystem/tdm_force_model.h"

namespace orva::protocol_test {
namespace {

using ProtocolTest = test_support::FolderConsoleTest;

// One class of the table: a new object, its default name, and the names its owned parts get.
struct ClassCase {
  // The name DEFAULT_INITFROMSINGLE must give the object; it also labels the trace of a failing
  // case.
  const char* default_name;
  // Gives a new object for each call. The base-class pointer limits the test to the common
  // protocol; the part lists cast back to the concrete class themselves.
  std::function<std::unique_ptr<KvorlinObject>()> make;
  // The names of the owned parts ("-": unnamed), and what the default initialisation names them.
  std::function<std::vector<std::string>(const KvorlinObject&)> part_names;
  // Compared as a whole with what part_names returns, so both must list the parts in the same
  // order.
  std::vector<std::string> default_part_names;
};

// Keeps two states apart: an object that is not valid gives "-", while a valid one with a blank
// name gives "".
std::string name_of(const KvorlinObject& o) { return o.ISVALID() ? o.name().TOCHARS() : "-"; }

// The reference form of dynamic_cast throws std::bad_cast on a mismatch, so a row that pairs a
// part list with the wrong class fails at once.
template <class T>
const T& as(const KvorlinObject& o) {
  return dynamic_cast<const T&>(o);
}

// A row whose part list is empty checks the object's own name, description and validity, and
// nothing about parts.
std::vector<ClassCase> classes() {
  return {
      {"hydrostatic",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_HYDROSTATIC>(); },
       [](const KvorlinObject& o) {
         return std::vector<std::string>{
             name_of(as<KVORLIN_FORCEMODEL_HYDROSTATIC>(o).hullSystem())};
       },
       {"hullSystem"}},
      {"hull",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_HULL>(); },
       [](const KvorlinObject& o) {
         // Two levels are checked: initialising the outer object must reach the geometry and,
         // through it, the mesh.
         const auto& geometry = as<KVORLIN_FORCEMODEL_HULL>(o).geometry();
         return std::vector<std::string>{name_of(geometry), name_of(geometry.mesh())};
       },
       {"geometry", "trimesh"}},
      {"hullSystem",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_HULLSYSTEM>(); },
       [](const KvorlinObject&) { return std::vector<std::string>{}; },
       {}},
      {"dragForce",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_DRAGFORCE>(); },
       [](const KvorlinObject&) { return std::vector<std::string>{}; },
       {}},
      {"compartment",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_COMPARTMENT>(); },
       [](const KvorlinObject& o) {
         const auto& geometry = as<KVORLIN_FORCEMODEL_COMPARTMENT>(o).geometry();
         return std::vector<std::string>{name_of(geometry), name_of(geometry.mesh())};
       },
       {"geometry", "trimesh"}},
      {"compartmentSystem",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM>(); },
       [](const KvorlinObject&) { return std::vector<std::string>{}; },
       {}},
      {"tdm",
       [] { return std::make_unique<KVORLIN_FORCEMODEL_TDM>(); },
       [](const KvorlinObject& o) {
         return std::vector<std::string>{
             name_of(as<KVORLIN_FORCEMODEL_TDM>(o).compartmentSystem())};
       },
       {"compartmentSystem"}},
      {"body",
       [] { return std::make_unique<KVORLIN_ENTITY_BODY>(); },
       [](const KvorlinObject& o) {
         const auto& body = as<KVORLIN_ENTITY_BODY>(o);
         // The force models carry the names the body gives them ("tdmForceModel", not the class
         // default "tdm"), while the parts one level down keep the names their own model gives.
         return std::vector<std::string>{name_of(body.hydrostaticForceModel()),
                                         name_of(body.hydrostaticForceModel().hullSystem()),
                                         name_of(body.windForceModel()),
                                         name_of(body.currentForceModel()),
                                         name_of(body.tdmForceModel()),
                                         name_of(body.tdmForceModel().compartmentSystem())};
       },
       {"hydrostaticForceModel", "hullSystem", "windForceModel", "currentForceModel",
        "tdmForceModel", "compartmentSystem"}},
      {"bodySystem",
       [] { return std::make_unique<KVORLIN_NEWORVA_BODYSYSTEM>(); },
       [](const KvorlinObject&) { return std::vector<std::string>{}; },
       {}},
  };
}

// Takes each object through one life: new, default name, given name, description, destroyed,
// renamed. The order matters, because each step is checked against the state the one before it
// left.
TEST_F(ProtocolTest, DefaultNamesPartsAndValidity) {
  for (const ClassCase& c : classes()) {
    SCOPED_TRACE(c.default_name);
    const auto object = c.make();
    EXPECT_FALSE(object->ISVALID());
    for (const std::string& part : c.part_names(*object)) EXPECT_EQ(part, "-");
    object->DEFAULT_INITFROMSINGLE();
    EXPECT_EQ(name_of(*object), c.default_name);
    EXPECT_EQ(c.part_names(*object), c.default_part_names);
    // Outer blanks are dropped and inner ones kept, so "  given  name " becomes "given  name". The
    // given name replaces the object's own default; the parts still get their default names.
    object->DEFAULT_INITFROMSINGLEWINAME("  given  name ");
    EXPECT_EQ(name_of(*object), "given  name");
    EXPECT_EQ(c.part_names(*object), c.default_part_names);
    object->SET_DESCRIPTIONFROMCHAR(" text ");
    EXPECT_EQ(object->description().TOCHARS(), "text");
    // Destruction must clear the description as well as the name, and must reach the nested parts
    // too.
    object->DESTROY();
    EXPECT_FALSE(object->ISVALID());
    EXPECT_TRUE(object->description().ISEMPTY());
    for (const std::string& part : c.part_names(*object)) EXPECT_EQ(part, "-");
    // A blank name is stored as the empty string and still makes the destroyed object valid again:
    // validity means that a name was set, not that it has characters.
    object->SET_NAMEFROMCHAR("   ");
    EXPECT_TRUE(object->ISVALID());
    EXPECT_EQ(object->name().TOCHARS(), "");
  }
}

}  // namespace
}  // namespace orva::protocol_test
