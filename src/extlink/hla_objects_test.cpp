/*
 * Tests the handle tables, the order in which a slender system is published, and the answers given
 * when no sender functions are set. The publishing test puts two recorders into the shared
 * HlaObjects state; both append to one list, so the order of its entries is the order of the
 * calls. That list and the attribute to refuse are globals, so they are set again before each
 * publication.
 */
#include "extlink/hla_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "extlink/java_bridge.h"

namespace orva::hla_objects_test {
namespace {

using HlaObjectsTest = test_support::FolderConsoleTest;

TEST_F(HlaObjectsTest, TablesHoldMinusOneUntilAnObjectIsSetAndRefuseOutsideTheirSize) {
  HlaObjects& o = hla_objects();
  EXPECT_EQ(o.HLA_FORCE_FACTOR, 0.0f);
  EXPECT_EQ(o.couplings.at(1), -1);
  o.positioning.size(0, 0);  // a zero count still gives one entry
  EXPECT_EQ(o.positioning.rows(), 1);
  EXPECT_EQ(o.positioning.columns(), 1);
  o.thrusters.size(2, 3);
  EXPECT_TRUE(o.thrusters.set(2, 3, 17));
  EXPECT_TRUE(o.thrusters.set(1, 2, 5));
  EXPECT_EQ(o.thrusters.at(2, 3), 17);
  EXPECT_EQ(o.thrusters.at(1, 2), 5);
  EXPECT_EQ(o.thrusters.at(2, 2), -1);
  // Indices count from 1, so these pairs step just past each edge of the 2 by 3 table: column 0,
  // row 3, row 0 and column 4.
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{0, 1}, {3, 1}, {1, 0}, {1, 4}}) {
    EXPECT_EQ(o.thrusters.at(r, c), -1);
    EXPECT_FALSE(o.thrusters.set(r, c, 9));
  }
  o.HLA_FORCE_FACTOR = 1000.0f;
  reset_all_module_state();
  EXPECT_EQ(hla_objects().HLA_FORCE_FACTOR, 0.0f);
  EXPECT_EQ(hla_objects().thrusters.at(2, 3), -1);
}

struct Sent {
  std::int32_t object, attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
std::int32_t failing_attribute = 0;

void record_update(std::int32_t object, std::int32_t attribute, std::span<const double> values,
                   std::int32_t& ierr) {
  // The values are copied because a span does not own the numbers it views.
  sent.push_back({object, attribute, {values.begin(), values.end()}});
  // On success ierr keeps the value the caller passed in.
  if (attribute == failing_attribute) ierr = -2;
}
void record_send(std::int32_t object, std::int32_t& ierr) {
  // Attribute 0 with no values marks a send; the updates in this test carry 11 or 12.
  sent.push_back({object, 0, {}});
  ierr = 0;
}

TEST_F(HlaObjectsTest, ASlenderSystemSendsItsPointsThenItsValuesThenTheObject) {
  HlaObjects& o = hla_objects();
  o.attributes.node_coordinates = 11;
  o.attributes.element_results = 12;
  o.senders = {record_update, record_send};
  const std::vector<double> points = {1, 2, 3, 4, 5, 6}, values = {7};
  sent.clear();
  failing_attribute = 0;
  std::int32_t ierr = 0;
  hla_publish_slender(4, points, values, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].attribute, 11);
  EXPECT_EQ(sent[0].values, points);
  EXPECT_EQ(sent[1].attribute, 12);
  EXPECT_EQ(sent[1].values, values);
  EXPECT_EQ(sent[2].object, 4);
  EXPECT_EQ(sent[2].attribute, 0);

  // A refused update stops the publication with its status.
  sent.clear();
  failing_attribute = 11;
  hla_publish_slender(4, points, values, ierr);
  EXPECT_EQ(ierr, -2);
  // The recorder stores a call before refusing it, so the one entry is the refused update itself.
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(HlaObjectsTest, WithoutRecordersTheFederateItselfAnswers) {
  // No ambassador in this process: the federate's operations refuse with -2.
  std::int32_t ierr = 0;
  hla_update(1, 1, std::vector<double>{1.0}, ierr);
  EXPECT_EQ(ierr, -2);
  hla_send(1, ierr);
  EXPECT_EQ(ierr, -2);
}

}  // namespace
}  // namespace orva::hla_objects_test
