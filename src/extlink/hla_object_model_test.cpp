/*
 * Holds the object model's tables against literal lists, then follows them into the handle store
 * and out through the federate's calls. Counts, orders and names are written out here instead of
 * being derived, so an edit to a table must be repeated in this test on purpose. The last test
 * puts a fake federation behind the bridge and inspects what it recorded, which makes the order
 * and the number of calls part of the expectation.
 */
#include "extlink/hla_object_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"

namespace orva::hla_object_model_test {
namespace {

using HlaObjectModelTest = test_support::FolderConsoleTest;

// Walks the class's range in table order, so the position in the result is the attribute's place
// within its class.
std::vector<std::string> names(HlaClass c) {
  std::vector<std::string> r;
  const HlaAttributeRange a = hla_attribute_range(c);
  for (std::int32_t i = a.first; i < a.first + a.count; ++i) {
    r.emplace_back(kHlaAttributes[static_cast<std::size_t>(i)].name);
  }
  return r;
}

TEST_F(HlaObjectModelTest, ClassesAttributesAndRolesAreTheFederationsModel) {
  // Attribute counts per class as the model lists them, 57 in all.
  const std::vector<std::pair<HlaClass, std::int32_t>> counts{
      {HlaClass::Body, 5}, {HlaClass::ExternalForce, 5}, {HlaClass::ReferencePoint, 3},
      {HlaClass::OneAxisControllable, 5}, {HlaClass::SlenderSystem, 8},
      {HlaClass::IncidentWave, 3}, {HlaClass::DiffractedWave, 13},
      {HlaClass::LongCrestedWave, 4}, {HlaClass::ControllableConnection, 3},
      {HlaClass::ConnectionPoint, 1}, {HlaClass::ConnectableLineEnd, 2},
      {HlaClass::ActivePipeRoute, 4}, {HlaClass::SimManager, 1}};
  // The sum guards the literal list itself: leaving a class out of it would give less than 57.
  std::int32_t total = 0;
  for (const auto& [c, n] : counts) {
    EXPECT_EQ(hla_attribute_range(c).count, n) << hla_class_index(c);
    total += n;
  }
  EXPECT_EQ(total, 57);
  EXPECT_EQ(kHlaAttributeCount, 57);
  EXPECT_EQ(names(HlaClass::Body), (std::vector<std::string>{"position", "velocity",
                                    "acceleration", "est_position", "est_velocity"}));
  // The numbered attributes follow the three named ones of the diffracted wave.
  const auto w = names(HlaClass::DiffractedWave);
  EXPECT_EQ(w[0], "iInfo");
  EXPECT_EQ(w[2], "position");
  // Three named attributes take places 0 to 2, so z1 is at 3 and z10 at 12.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(w[static_cast<std::size_t>(n + 2)], "z" + std::to_string(n));
  // Type codes and counts line up with the handle list of a class.
  EXPECT_EQ(std::vector<std::int32_t>(hla_type_codes(HlaClass::ExternalForce).begin(),
                                      hla_type_codes(HlaClass::ExternalForce).end()),
            (std::vector<std::int32_t>{3, 3, 1, 3, 4}));
  EXPECT_EQ(std::vector<std::int32_t>(hla_element_counts(HlaClass::OneAxisControllable).begin(),
                                      hla_element_counts(HlaClass::OneAxisControllable).end()),
            (std::vector<std::int32_t>{1, 2, 128, 4, 2}));
  EXPECT_EQ(hla_type_codes(HlaClass::SimManager)[0], kHlaInteger);

  const auto [pub, npub] = hla_class_order<false>();
  const auto [sub, nsub] = hla_class_order<true>();
  // Only SimManager has publication 0, which leaves 12 of 13. Four classes have subscription 0,
  // which leaves 9. These are ASSERTs because the counts bound the ranges copied below.
  ASSERT_EQ(npub, 12);
  ASSERT_EQ(nsub, 9);
  using C = HlaClass;
  const std::vector<C> pub_expected{C::Body, C::ReferencePoint, C::OneAxisControllable,
      C::ExternalForce, C::SlenderSystem, C::IncidentWave, C::DiffractedWave,
      C::LongCrestedWave, C::ControllableConnection, C::ConnectionPoint,
      C::ConnectableLineEnd, C::ActivePipeRoute};
  const std::vector<C> sub_expected{C::ExternalForce, C::ReferencePoint,
      C::OneAxisControllable, C::DiffractedWave, C::ControllableConnection,
      C::ActivePipeRoute, C::ConnectableLineEnd, C::Body, C::SimManager};
  // Only the first npub places are filled; the rest of the array holds no class and must not be
  // compared.
  EXPECT_EQ(std::vector<C>(pub.begin(), pub.begin() + npub), pub_expected);
  EXPECT_EQ(std::vector<C>(sub.begin(), sub.begin() + nsub), sub_expected);
}

TEST_F(HlaObjectModelTest, GetdifwattrWritesTheLetterAndOneOrTwoDigits) {
  // Covers both sides of each change of form: 9 to 10 adds a digit, and 99 to 100 drops the number
  // altogether.
  const std::vector<std::pair<std::int32_t, std::string>> cases{
      {1, "z1  "}, {9, "z9  "}, {10, "z10 "}, {99, "z99 "}, {100, "z   "}, {1234, "z   "}};
  for (const auto& [n, expected] : cases) {
    // Longer than the four-character field, so the comparison also shows that the old text is
    // replaced as a whole and no "x" remains.
    std::string name = "xxxxxxx";
    GETDIFWATTR(n, name);
    EXPECT_EQ(name, expected) << n;
  }
}

TEST_F(HlaObjectModelTest, NamedHandlesComeFromTheTableAndResetClearsTheState) {
  HlaObjects& o = hla_objects();
  for (std::int32_t i = 0; i < kHlaAttributeCount; ++i) {
    // Handle 500 + i reveals the table row it came from, so a wrong look-up shows which attribute
    // was taken instead.
    o.attribute_handles[static_cast<std::size_t>(i)] = 500 + i;
  }
  o.fill_named_attribute_handles();
  // Slender nodeCoordinates is the 20th attribute, ExternalForce attackPoint the 6th.
  EXPECT_EQ(o.attributes.node_coordinates, 519);
  EXPECT_EQ(o.attributes.element_results, 520);
  EXPECT_EQ(o.attributes.attack_point, 505);
  EXPECT_EQ(o.attributes.force, 506);
  EXPECT_EQ(o.attributes.reference_position, 510);
  EXPECT_EQ(o.attributes.reference_velocity, 511);
  // The last of the 57 rows, index 56.
  EXPECT_EQ(o.attribute_handle(HlaClass::SimManager, "stopRequested"), 556);
  EXPECT_EQ(o.attribute_handle(HlaClass::Body, "nothing"), -1);
  EXPECT_EQ(o.class_attribute_handles(HlaClass::Body).size(), 5u);
  EXPECT_EQ(o.class_attribute_handles(HlaClass::Body)[4], 504);
  reset_all_module_state();
  // After the reset everything is back at the defaults, so a handle from an earlier run cannot be
  // mistaken for a registered one.
  EXPECT_EQ(hla_objects().attribute_handles[0], -1);
  EXPECT_EQ(hla_objects().class_handle(HlaClass::SimManager), -1);
  EXPECT_EQ(hla_objects().sim_manager, -1);
  EXPECT_EQ(hla_objects().exported_bodies.at(1), -1);
}

// The federate's operations reach a test federation through the bridge table unchanged: texts
// trimmed, handles by the value rule, the two error texts of a refused call.
TEST_F(HlaObjectModelTest, TheFederateRunsAgainstAFakeFederationThroughTheBridgeTable) {
  hla_testing::FakeFederation fake;
  std::int32_t ierr = 9, cls = 0, attribute = 0;
  JOIN_FEDERATION("  host ", 8989, "fed", " me", 0.1, ierr);
  EXPECT_EQ(ierr, 0);
  GET_CLASS_HANDLE("QAV.Body", cls, ierr);
  GET_CLASS_ATTRIBUTE_HANDLE(cls, "position", attribute, ierr);
  // Join, class look-up and attribute look-up. It must hold before the entries are indexed, and it
  // makes the next recorded call the fourth.
  ASSERT_EQ(fake.calls.size(), 3u);
  EXPECT_EQ(fake.calls[0].texts, (std::vector<std::string>{"host", "fed", "me"}));
  EXPECT_EQ(fake.calls[0].ints[0], 8989);
  EXPECT_EQ(fake.calls[0].reals[0], 0.1);
  EXPECT_EQ(cls, 100);
  EXPECT_EQ(attribute, 1000);
  // Call 4 is the REGISTER_OBJECT below; the three before it were accepted.
  fake.refuse(4, -7, "bad", "very bad");
  std::int32_t object = 0;
  REGISTER_OBJECT("SHIP", cls, object, ierr);
  EXPECT_EQ(ierr, -7);
  // object was 0 before, so the refused call itself has written -1.
  EXPECT_EQ(object, -1);
  // The length of the string sets the width of the result: "bad" comes back with seven blanks, and
  // no "#" is left.
  std::string text(10, '#');
  GET_ERROR_MESSAGE(text, ierr);
  EXPECT_EQ(text, "bad       ");
  EXPECT_EQ(fake.error_reads, 1);
  {
    // Takes the fake's place until the end of the block and accepts the call.
    hla_testing::NullFederation null;
    GET_OBJECT("anything", cls, object, ierr);
    EXPECT_EQ(object, 1);
    EXPECT_EQ(ierr, 0);
  }
  // Still the join, the two look-ups and the refused registration: neither reading the error text
  // nor the GET_OBJECT above was recorded as a call.
  EXPECT_EQ(fake.calls.size(), 4u);
}

}  // namespace
}  // namespace orva::hla_object_model_test
