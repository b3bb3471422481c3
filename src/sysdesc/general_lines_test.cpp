/*
 * Checks the set-up of general line systems, from node numbering and area layout up to the first
 * call of the static solver. The plain tests feed small literal arrays to one helper each. The
 * fixture tests register names, fill the integer and real sections and run ESGLIN, which
 * overwrites the references in those sections with numbers and leaves key blocks, attachment
 * counts and work-area sizes behind. GLSINI can run only after that, because its arrays are
 * allocated from the sizes in isys and addressed through the starts in keys. Arrays here are
 * indexed from 0 but the words they hold are counted from 1, so ISYS word 206 is isys[205].
 */
#include "base/views.h"
#include "sysdesc/general_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "sysdesc/sysdb_storage.h"

namespace orva::general_lines_test {
namespace {

namespace ns = ORVA_NAMESPACE;
namespace gl = sysdb::gline;
// Words in one key block. A line has three blocks, so for the single line here they begin at
// keys[0], keys[19] and keys[38]; keys[38 + 5] is therefore word 6 of the third block.
constexpr std::int32_t kWidth = 19;
// Words per body in IKBDY and IRBDY. They must reach past KBDY word 145 and IRBDY word 45, which
// the tests read; otherwise one body's words would run into the next body's.
constexpr std::int32_t kNik = 200, kNir = 70;

// One line of one segment of line type LT1 (a cable section of 10 elements and a nodal
// component) from line node N1, attached to body BODY2 with coordinates in its axes, to the
// free node N2; two bodies, the first without lines.
class GeneralLinesTest : public test_support::FolderConsoleTest {
 protected:
  // Element k holds section A(k+1), so a[8] is A9; b is offset in the same way. ESGLIN writes
  // through spans into these vectors, which is how the tests see its results.
  std::array<std::vector<std::int32_t>, 15> a;
  std::array<std::vector<float>, 8> b;
  std::vector<std::int32_t> isys = std::vector<std::int32_t>(250, 0);
  std::vector<std::int32_t> ikbdy = std::vector<std::int32_t>(2 * kNik, 0);
  std::vector<std::int32_t> irbdy = std::vector<std::int32_t>(2 * kNir, 0);
  std::vector<std::int32_t> keys = std::vector<std::int32_t>(3 * kWidth, 0);
  std::vector<float> posini = {0, 0, 0, 0, 0, 0, 10, 20, -5, 0, 0, 1.5707963f};

  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t ierr = 0, id = 0;
    INIT_MAP(ns::kNamespaceCount, ierr);
    for (const std::int32_t n : {ns::kBodies, ns::kLineNodes, ns::kLineTypes, ns::kCrossSections,
                                 ns::kNodalComponents, ns::kLineReferences}) {
      INIT_NAMESPACE(n, 8, 2, 0, ierr);
    }
    for (const char* name : {"BODY1", "BODY2"}) ADD_ID(name, id, ns::kBodies, ierr);
    for (const char* name : {"N1", "N2"}) ADD_ID(name, id, ns::kLineNodes, ierr);
    ADD_ID("LT1", id, ns::kLineTypes, ierr);
    ADD_ID("CS1", id, ns::kCrossSections, ierr);
    ADD_ID("NC1", id, ns::kNodalComponents, ierr);
    // The order here gives the reference numbers 1 to 7 that the sections below use: a[3] = {2, 3}
    // means N1 and N2, and a[12] = {6, 7} means CS1 and NC1. Inserting a name before the end would
    // shift them all.
    for (const char* name : {"LT1", "N1", "N2", "BODY2", "", "CS1", "NC1"})
      ADD_ID(name, id, ns::kLineReferences, ierr);
    ASSERT_EQ(ierr, 0);
    a[0] = {6, 6, 1, 0};  // cross-section records of six words
    a[1] = std::vector<std::int32_t>(gl::kRecordWords, 0);
    a[1][0] = 1;
    a[1][1] = 1;
    a[2] = {1};
    a[3] = {2, 3};
    a[4] = {0, 0};
    a[5] = {0, 0};
    a[7] = {0};
    // Two words per line node: its kind, 0 for a free node, then whether its coordinates are in
    // body axes (1) or global (0). N1 has {1, 1} and N2 has {0, 0}.
    a[8] = {1, 1, 0, 0};
    a[9] = {4, 5};
    a[10] = {1, 2};
    // Two words per part of the line type: 1 and an element count of 10 for the cable section, 0
    // for the nodal component. Together they give the 11 elements expected after ESGLIN.
    a[11] = {1, 10, 0, 0};
    a[12] = {6, 7};
    a[14] = {77};
    b[1] = {1, 2, 3, 100, 0, -50};
    b[4] = {120, 0};
    b[5] = {5, 6};
    b[2] = {0.1f, 0.087f, 0.5f, 0.6f, 0.05f, 0.0f};  // one cross-section
    b[3] = {1.0e5f};                                  // its axial stiffness
    b[7] = {1.0e-3f, 1.0e-6f};                        // tolerances
    isys[200] = 1;  // g
  }
  // The spans are made anew for each call, because a test may first assign new contents to a
  // vector, which can move its storage and leave an older span dangling.
  GeneralLineSections sections() {
    GeneralLineSections s;
    for (std::size_t k = 0; k < a.size(); ++k) s.a[k] = a[k];
    for (std::size_t k = 0; k < b.size(); ++k) s.b[k] = b[k];
    return s;
  }
  // Meant to run once per fixture: the references are replaced in place and their namespace is
  // emptied, so a second run would take resolved numbers for references.
  void esglin(std::int32_t& ierr) {
    ESGLIN(isys, ikbdy, irbdy, sections(), keys, 2, kNik, kNir, 1, 2, 2, 1, 1, kWidth, 6, ierr);
  }
  std::int32_t kbdy(std::int32_t body, std::int32_t w) const {
    return View1{ikbdy}((body - 1) * kNik + w);
  }
};

TEST(GeneralLineNumbering, LocalNodesNumberedByIncreasingGlobalNumber) {
  // Nodes 2, 5 and 9 are in use and become 1, 2 and 3, so the list turns into {2, 1, 2, 3}. The
  // repeated 5 gets one number but counts twice in use[4].
  const std::vector<std::int32_t> glist = {5, 2, 5, 9};
  std::vector<std::int32_t> llist(4), use(10, 0), map(10, 0), used(3);
  std::int32_t nloc = 0;
  GL2LOCLNO(glist, 4, 10, llist, nloc, use, map);
  EXPECT_EQ(nloc, 3);
  EXPECT_EQ(llist, (std::vector<std::int32_t>{2, 1, 2, 3}));
  EXPECT_EQ(use[4], 2);
  std::vector<std::int32_t> use2(10, 0);
  LOC2GLLN(glist, 4, 10, 0, used, use2);
  EXPECT_EQ(used, (std::vector<std::int32_t>{2, 5, 9}));
}

TEST(GeneralLineNumbering, FreedomHelperFixesTheTranslationsOfNonFreeLineNodesOnly) {
  // Line nodes 1 (attached), 2 (free), 3 (kind -1) at finite-element nodes 1, 5, 3.
  const std::vector<std::int32_t> used = {1, 2, 3}, lnmap = {1, 5, 3}, a9 = {1, 0, 0, 0, -1, 0};
  std::vector<std::int32_t> mpndof, msc(30, 1), fixed(30, 0);
  // Six freedoms per node, so the first freedoms are 1, 7, 13, 19, 25 and 31. Node 1 gives 1 to 3
  // and node 3 gives 13 to 15, while the free line node at node 5 keeps 25 to 27.
  for (std::int32_t k = 1; k <= 6; ++k) mpndof.push_back(6 * (k - 1) + 1);
  EXPECT_EQ(fix_line_node_freedoms(used, lnmap, 3, a9, mpndof, msc, fixed), 6);
  EXPECT_EQ(std::vector<std::int32_t>(fixed.begin(), fixed.begin() + 6),
            (std::vector<std::int32_t>{1, 2, 3, 13, 14, 15}));
  std::vector<std::int32_t> expect(30, 1);
  for (const std::int32_t d : {1, 2, 3, 13, 14, 15}) View1{expect}(d) = 0;
  EXPECT_EQ(msc, expect);
}

TEST(GeneralLineLayout, KeyBlocksAndWorkTotals) {
  std::vector<std::int32_t> rec(gl::kRecordWords, 0);
  const std::array<std::pair<int, int>, 12> words = {{{2, 1},
                                                      {3, 2},
                                                      {4, 10},
                                                      {5, 0},
                                                      {6, 11},
                                                      {7, 66},
                                                      {8, 0},
                                                      {10, 500},
                                                      {11, 0},
                                                      {23, 0},
                                                      {24, 10},
                                                      {25, 20}}};
  for (const auto& [w, v] : words) View1{rec}(w) = v;
  // Only the spring table in the double area depends on g: it takes 2 * g words, so with g = 2 the
  // starts after word 6 of block 3 move up by 4, from 143 to 147 and so on.
  for (const std::int32_t g : {0, 2}) {
    std::vector<std::int32_t> keys(3 * kWidth, 0);
    std::int32_t ni = 0, nr = 0, nd = 0;
    gl_work_layout(rec, 1, 6, 1, g, keys, kWidth, ni, nr, nd);
    // Each word is the 1-based start of an area, and the next start minus this one is its length.
    // Equal neighbours, such as 173 and 173, mark an empty area.
    EXPECT_EQ(std::vector<std::int32_t>(keys.begin(), keys.begin() + 19),
              (std::vector<std::int32_t>{1, 1, 11, 21, 87, 153, 173, 173, 179, 179, 181, 183, 203,
                                         203, 214, 226, 292, 359, 409}));
    EXPECT_EQ(std::vector<std::int32_t>(keys.begin() + 19, keys.begin() + 29),
              (std::vector<std::int32_t>{1, 11, 12, 18, 78, 88, 96, 107, 118, 129}));
    const std::vector<std::int32_t> block3 =
        g == 0 ? std::vector<std::int32_t>{1, 34, 44, 44, 77, 143, 143, 209, 709, 775}
               : std::vector<std::int32_t>{1, 34, 44, 44, 77, 143, 147, 213, 713, 779};
    EXPECT_EQ(std::vector<std::int32_t>(keys.begin() + 38, keys.begin() + 48), block3);
    // A total is the last start plus the last length minus 1: 409 + 66 - 1 = 474 integers, 129 +
    // 11 - 1 = 139 reals and 775 + 66 - 1 = 840 doubles.
    EXPECT_EQ(ni, 474);
    EXPECT_EQ(nr, 139);
    EXPECT_EQ(nd, g == 0 ? 840 : 844);
  }
}

TEST(GeneralLineLayout, SectionsCutAtTheOffsetTables) {
  std::vector<std::int32_t> isys(250, 0);
  isys[193] = 1;   // lines
  isys[194] = 2;   // segments
  isys[195] = 3;   // line nodes
  isys[196] = 1;   // line types
  isys[197] = 2;   // items
  isys[198] = 1;   // e
  isys[199] = 0;   // f
  isys[200] = 2;   // g
  isys[203] = 15;  // table length
  std::vector<std::int32_t> table(30, 0);
  sysdb_storage::general_line_offsets(sysdb_storage::Counters{isys}, table);
  std::vector<std::int32_t> ints(100, 0);
  std::vector<float> reals(60, 0.0f);
  const GeneralLineSections s = general_line_sections(table, 15, ints, reals);
  // The lengths add up to 100, and those of the real sections to 60, which are the sizes of the
  // two arrays, so the last section ends exactly where its array does.
  const std::array<std::size_t, 15> ilen = {4, 25, 2, 4, 4, 4, 0, 1, 6, 3, 2, 4, 2, 0, 39};
  for (std::size_t k = 0; k < ilen.size(); ++k) EXPECT_EQ(s.a[k].size(), ilen[k]) << k;
  const std::array<std::size_t, 8> rlen = {12, 9, 6, 1, 2, 4, 2, 24};
  for (std::size_t k = 0; k < rlen.size(); ++k) EXPECT_EQ(s.b[k].size(), rlen[k]) << k;
}

TEST_F(GeneralLinesTest, UnresolvedLineTypeIsReported) {
  std::int32_t ierr = 0, id = 0;
  // The namespace is rebuilt without LT1, so the lookup itself works and merely finds no such
  // name, unlike the next test, where the namespace is left reset.
  RESET_NAMESPACE(ns::kLineTypes, ierr);
  INIT_NAMESPACE(ns::kLineTypes, 4, 2, 0, ierr);
  ADD_ID("OTHER", id, ns::kLineTypes, ierr);
  esglin(ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(),
            "     Reference to unspecified line type id:LT1      detected\n"
            "\n *** ERROR RETURN FROM ROUTINE - ESGLIN\n"
            " *** AT OR NEAR LABEL 1100, IERR =   -1   ***\n\n");
}

TEST_F(GeneralLinesTest, MapFailureIsReportedWithItsText) {
  std::int32_t ierr = 0;
  RESET_NAMESPACE(ns::kCrossSections, ierr);
  esglin(ierr);
  EXPECT_EQ(ierr, -11);
  EXPECT_EQ(output(),
            "ID_MAP: ILLEGAL_NS_STATE       \n"
            "\n *** ERROR RETURN FROM ROUTINE - ESGLIN\n"
            " *** AT OR NEAR LABEL 1400, IERR =  -11   ***\n\n");
}

TEST_F(GeneralLinesTest, LineWithoutCableElementIsRefused) {
  // With a first word of 0 both parts add no cable element. References 7 and 7 both name NC1, so
  // resolving succeeds and the refusal comes later, from the line's bookkeeping.
  a[11] = {0, 0, 0, 0};  // both parts of the type are nodal components
  a[12] = {7, 7};
  std::int32_t ierr = 0;
  esglin(ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(),
            "     *** ERROR: line number    1 has no cable element or an element range out of "
            "order\n"
            "\n *** ERROR RETURN FROM ROUTINE - ESGLIN\n"
            " *** AT OR NEAR LABEL 2000, IERR =   -1   ***\n\n");
  // The references were resolved before.
  EXPECT_EQ(a[2], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(a[3], (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(a[9], (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(a[12], (std::vector<std::int32_t>{1, 1}));
}

TEST_F(GeneralLinesTest, BookkeepingAttachmentsAndCounters) {
  std::int32_t ierr = 0;
  esglin(ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(output(), "");
  EXPECT_EQ(GET_NID(ns::kLineReferences), 0);
  const std::vector<std::int32_t>& rec = a[1];
  EXPECT_EQ(rec[2], 2);    // line nodes
  EXPECT_EQ(rec[3], 11);   // elements
  EXPECT_EQ(rec[4], 1);    // nodal components
  EXPECT_EQ(rec[5], 11);   // nodes
  EXPECT_EQ(rec[6], 66);   // freedoms
  // 11 nodes of 6 freedoms make 66; the attached node N1 loses its three translations, which
  // leaves 63.
  EXPECT_EQ(rec[8], 63);   // equations: three freedoms fixed
  EXPECT_EQ(rec[23], 10);  // cable elements
  EXPECT_EQ(rec[24], 21);
  EXPECT_EQ(a[5], (std::vector<std::int32_t>{1, 10}));
  EXPECT_EQ(a[4], (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(kbdy(1, 144), 0);
  EXPECT_EQ(kbdy(2, 144), 1);
  // Word 145 is where a body's attachments are placed. Body 1 has none and takes no room, so body
  // 2 has the same value.
  EXPECT_EQ(kbdy(1, 145), kbdy(2, 145));
  EXPECT_EQ(irbdy[kNir + 44], 1);
  EXPECT_EQ(irbdy[44], 0);
  EXPECT_EQ(isys[208], 1);
  EXPECT_GT(isys[205], 0);
  EXPECT_EQ(isys[207], keys[38 + 9] + 66 - 1);  // block 3 word 10 + M7 - 1
}

TEST_F(GeneralLinesTest, SetUpSolvesOnceWithTheBodiesStates) {
  std::int32_t ierr = 0;
  esglin(ierr);
  ASSERT_EQ(ierr, 0);
  // ISYS words 206 to 208 give the integer, real and double sizes. The attachment arrays have room
  // for exactly one attachment, at six integers and ten reals.
  std::vector<std::int32_t> iwork(static_cast<std::size_t>(isys[205]), 0), iatt(6, 0), ipelfo(14);
  std::vector<float> rwork(static_cast<std::size_t>(isys[206]), 0.0f), ratt(10, 0.0f),
      fbody(12, 0.0f), fout(1, 0.0f);
  std::vector<double> dwork(static_cast<std::size_t>(isys[207]), 0.0);
  const GeneralLineWork w{iwork, rwork, dwork, iatt, ratt, fbody, ipelfo, fout};
  const std::int32_t spring = keys[38 + 5];

  // The fixture's six freedoms per node make no cable model: the set-up is complete when the
  // line-system solver refuses it.
  GLSINI(isys, ikbdy, posini, sections(), keys, w, 2, kNik, 1, 2, 1, kWidth, isys[208], 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FEM routine failed to converge for line system number   1")) << output();
  EXPECT_TRUE(shown("FROM ROUTINE - GLSINI\n *** AT OR NEAR LABEL 5000, IERR =   -1"));
  EXPECT_EQ(iatt, (std::vector<std::int32_t>{1, 77, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<float>(ratt.begin() + 7, ratt.end()), (std::vector<float>{1, 2, 3}));
  // N1 in global axes: body 2 turned by 90 degrees about z.
  const std::size_t xln = static_cast<std::size_t>(keys[19 + 2] - 1);
  // A turn of 90 degrees takes (1, 2, 3) to (-2, 1, 3); adding the position of body 2 gives (8,
  // 21, -2).
  EXPECT_NEAR(rwork[xln], 10 - 2, 1e-5f);
  EXPECT_NEAR(rwork[xln + 1], 20 + 1, 1e-5f);
  EXPECT_NEAR(rwork[xln + 2], -5 + 3, 1e-5f);
  EXPECT_EQ(rwork[xln + 3], 100.0f);
  // The spring table in place; the eleven nodes on the chord from N1 to N2, 12 apart along the
  // line of 120, in the second coordinate area too.
  EXPECT_EQ(View1{dwork}(spring), 5.0);
  EXPECT_EQ(View1{dwork}(spring + 1), 6.0);
  const View1<double> x2 = View1{dwork}.part(keys[38 + 3], 33);
  const View1<float> p1 = View1{rwork}.part(keys[19 + 2], 6);
  for (std::int32_t node = 1; node <= 11; ++node) {
    for (std::int32_t c = 1; c <= 3; ++c) {
      const float along = (p1(c + 3) - p1(c)) * (12.0f * static_cast<float>(node - 1));
      // Same order of float operations as the exact comparison needs. Node 6 gets x = 8 + 92 * 60
      // / 120 = 54, and the last node takes the end point itself, free of rounding.
      const float expected = node == 11 ? p1(c + 3) : p1(c) + along / 120.0f;
      EXPECT_EQ(x2(3 * node - 3 + c), static_cast<double>(expected)) << node;
    }
  }
  take_output();

  // A further attachment than the body counted.
  std::int32_t natt = 1;
  // IGLBDY lowers ierr by one instead of setting it, so it must start from 0 for -1 to be the
  // result. The count goes from 1 to 2, above the one attachment in KBDY word 144.
  ierr = 0;
  IGLBDY(natt, 2, 1, sections(), keys, kWidth, ikbdy, kNik,
         std::span<const float>(posini).subspan(6), w, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(),
            "\n       ***ERROR ***\n       Mismatch between number of elements \n"
            "        attached to body no   :    2\n       general line system no :    1\n"
            "       ILGBDY  =    2\n       NEL2BDY =    1\n");
}

TEST_F(GeneralLinesTest, GlobalAttachmentPointTurnedIntoBodyAxes) {
  a[8][1] = 0;  // N1's coordinates are global
  std::int32_t ierr = 0;
  esglin(ierr);
  std::vector<std::int32_t> iwork(static_cast<std::size_t>(isys[205]), 0), iatt(6, 0), ipelfo(14);
  std::vector<float> rwork(static_cast<std::size_t>(isys[206]), 0.0f), ratt(10, 0.0f),
      fbody(12, 0.0f), fout(1, 0.0f);
  std::vector<double> dwork(static_cast<std::size_t>(isys[207]), 0.0);
  const GeneralLineWork w{iwork, rwork, dwork, iatt, ratt, fbody, ipelfo, fout};
  GLSINI(isys, ikbdy, posini, sections(), keys, w, 2, kNik, 1, 2, 1, kWidth, isys[208], 6, ierr);
  EXPECT_TRUE(shown("FEM routine failed to converge")) << output();
  // The axes flag of N1 is handed on in the sixth word. The offset from body 2 is (-9, -18, 8),
  // and turning it back by 90 degrees gives the body coordinates below.
  EXPECT_EQ(iatt[5], 0);
  // Body 2 at (10, 20, -5) turned by 90 degrees: (1, 2, 3) lies at (-18, 9, 8) in its axes.
  EXPECT_NEAR(ratt[7], -18.0f, 1e-4f);
  EXPECT_NEAR(ratt[8], 9.0f, 1e-4f);
  EXPECT_NEAR(ratt[9], 8.0f, 1e-4f);
  const std::size_t xln = static_cast<std::size_t>(keys[19 + 2] - 1);
  // Global coordinates reach the work area without any rotation, so they can be compared exactly.
  EXPECT_EQ(std::vector<float>(rwork.begin() + static_cast<std::ptrdiff_t>(xln),
                               rwork.begin() + static_cast<std::ptrdiff_t>(xln) + 3),
            (std::vector<float>{1, 2, 3}));
}

}  // namespace
}  // namespace orva::general_lines_test
