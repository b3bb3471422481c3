#include "sysdesc/general_line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/work_array.h"
#include "extlink/hla_objects.h"
#include "lines/catenary_test_line.h"
#include "lines/line_system_solver.h"
#include "runadmin/body_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::general_line_reader_test {
namespace {

namespace gl = sysdb::gline;
namespace sy = sysdb::isys;
namespace ns = ORVA_NAMESPACE;

constexpr char kSystem[] =
    "SYST DESC ORVA\nlines\nsecond line\nthird line\n"
    "m s Mg 9.81 1.025 0.00125 1.2177E-6 2.28E-8\n100. 0. 0.\n";

// One line system of two lines between three line nodes, one line type of one segment part
// and one cross section.
constexpr char kLines[] =
    "GENE LINE DATA\n"
    "LINE SYST DEFI\nLS1\nLINE TOPO DATA\nL1 T1 N1 N2\nL2 T1 N2 N3\n"
    "LINE NODE DEFI\nN1 FIXED GLOBAL 0 0 -100\nN2 body global 50 0 -50\n"
    "N3 FREE LOCAL 10 0 0 BARGE\n"
    "LINE TYPE DEFI\nT1\nsegment C1 100 10\n"
    "CROS SECT DEFI\nC1 0.1 2.0E8 0.5 0.6 0.87 1.2 0.1\n";

// A 700 m line of 35 elements from an anchor on a flat bed to the body BARGE 680 m off, its
// fairlead 100 m above the bed.
constexpr char kSeaBedLines[] =
    "GENE LINE DATA\n"
    "LINE SYST DEFI\nLS1\nLINE TOPO DATA\nL1 T1 N1 N2\n"
    "BOTT CONT DATA\n0 0 -100 0 0 1 1000 0.5 1.0 0.01 10\n"
    "LINE NODE DEFI\nN1 FIXED GLOBAL -680 0 -100\nN2 BODY LOCAL 0 0 0 BARGE\n"
    "LINE TYPE DEFI\nT1\nsegment C1 700 35\n"
    "CROS SECT DEFI\nC1 1.0 2.0E6 1.0 1.0 0.87 0 0 1\n";

// Reads a system of the given general line data (placed after the system group) with the
// reader frame; without a body the reading stops after the second scan, the data stored.
class GeneralLineReaderTest : public test_support::FolderConsoleTest {
 protected:
  std::int32_t read(const std::string& lines, std::int32_t ifile = 0, bool end = true,
                    const GroupReaders& readers = default_group_readers()) {
    write_file("sys.dat", std::string(kSystem) + lines + (end ? "END\n" : ""));
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 5, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers);
    return ierr;
  }
  layout::RecordOf<sy::kLayout, std::int32_t> isys() const {
    return layout::record_view(sy::kLayout, dms::array_view<std::int32_t>(wa_->all(), 11));
  }
  GeneralLineSections sections() const {
    return general_line_sections(dms::array_view<std::int32_t>(wa_->all(), 73).all(),
                                 isys()(sy::kGlOffsetWords),
                                 dms::array_view<std::int32_t>(wa_->all(), 74).all(),
                                 dms::array_view<float>(wa_->all(), 75).all());
  }
  View1<std::int32_t> a(layout::word_t<gl::kReaderIntSections> k) const {
    return View1<std::int32_t>(layout::record_view(gl::kReaderIntSections, View1{sect_.a})(k));
  }
  View1<float> b(layout::word_t<gl::kReaderRealSections> k) const {
    return View1<float>(layout::record_view(gl::kReaderRealSections, View1{sect_.b})(k));
  }
  // Reads with the data stored; false when the reading did not get to the body check.
  bool load(const std::string& lines, std::int32_t ifile = 0) {
    if (read(lines, ifile) != -1 || !shown("NO BODY HAS BEEN DEFINED")) return false;
    sect_ = sections();
    return true;
  }
  static std::string name(std::int32_t id, std::int32_t space) {
    FixedText t(8);
    std::int32_t ierr = 0;
    GET_CHID(id, t, space, ierr);
    return std::string(t.trimmed());
  }
  std::vector<std::int32_t> words(std::int32_t first, std::int32_t last) const {
    std::vector<std::int32_t> w;
    for (std::int32_t k = first; k <= last; ++k) w.push_back(isys().words()(k));
    return w;
  }

  // The stored line systems solved again as the force routines solve them (analysis mode,
  // program, the export gate open), from the bodies' initial positions moved by dx.
  std::int32_t solve_again(std::int32_t mode, std::int32_t iopt, std::int32_t export_all,
                           float dx = 0.0f) {
    namespace ip = sysdb::ipdms;
    const auto s = isys();
    const GeneralLineSections sect = sections();
    const auto ints = [&](std::int32_t a) { return dms::array_view<std::int32_t>(wa_->all(), a).all(); };
    const auto reals = [&](std::int32_t a) { return dms::array_view<float>(wa_->all(), a).all(); };
    const View1<const float> posini = dms::array_view<float>(wa_->all(), ip::POSINI);
    std::vector<double> states(body_state::kWords * static_cast<std::size_t>(s(sy::NBDY)), 0.0);
    for (std::int32_t j = 1; j <= s(sy::NBDY); ++j)
      for (std::int32_t c = 1; c <= 6; ++c)
        body_state::of(View1{states}, j).at(body_state::kX, c - 1) =
            posini(6 * (j - 1) + c) + (c == 1 ? dx : 0.0f);
    std::array<std::int32_t, 2> allocation = {0, 0};
    std::array<std::int32_t, 4> spare = {export_all, 0, 0, 0};
    std::int32_t ierr = 0;
    DP_CABLE_SOLVER(
        mode, iopt, 1.0f, 0.1f, 1, 0, s(sy::ICUSTA), s(sysdb::isys_reader::kHlaLinked),
        s(sy::NLGEN), s(sy::kGlCountF),
        layout::record_view(gl::kHeaderLayout, View1{sect.a[0]})(gl::kCrossSectionRecordLength),
        s(sy::kGlCountE), s(sy::kGlKeyBlockWidth), s(sy::NBDY), s(sy::kGlAttachments), states,
        allocation, ints(ip::KBDY), s(sy::NIKBDY), sect.a[1], sect.a[6], sect.a[7], sect.b[0],
        sect.b[2], sect.b[3], sect.b[7], ints(ip::kGlKeyBlocks), ints(96), reals(97),
        dms::array_view<double>(wa_->all(), 98).all(), ints(77), reals(78), reals(76),
        ints(ip::IPELFO), reals(ip::kForceOutput), spare, 6, ierr);
    return ierr;
  }

  // Stage integer n of line system 1 as its last solution left it.
  std::int32_t stage_integer(std::int32_t n) const {
    const View1<const std::int32_t> keys =
        dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::kGlKeyBlocks);
    const std::int32_t first = keys(static_cast<std::int32_t>(
        gl::key_word(1, 1, gl::kStageIntegers.position(), isys()(sy::kGlKeyBlockWidth))));
    return dms::array_view<std::int32_t>(wa_->all(), 96)(first + n - 1);
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
  GeneralLineSections sect_;
};

TEST_F(GeneralLineReaderTest, CountsLayoutAndStoredRecords) {
  ASSERT_TRUE(load(kLines));
  EXPECT_EQ(words(194, 203), (std::vector<std::int32_t>{1, 2, 3, 1, 1, 1, 0, 0, 60, 31}));
  EXPECT_EQ(GET_NID(ns::kLineReferences), 10);
  EXPECT_EQ(GET_NID(ns::kNodalComponents), 0);
  const std::vector<std::int32_t> header(a(gl::kHeaderSection).begin(),
                                         a(gl::kHeaderSection).end());
  EXPECT_EQ(header, (std::vector<std::int32_t>{6, 3, 6, 2}));
  const View1<std::int32_t> sys = a(gl::kLineSystemSection);
  EXPECT_EQ(sys(1), 1);
  EXPECT_EQ(sys(2), 2);
  // Without the sub-groups: the default analysis parameters, no bottom contact, no export.
  for (std::int32_t w = 13; w <= 20; ++w)
    EXPECT_EQ(sys(w), (std::array{0, 1, 100, 5, 2, 2, 1, 100}[w - 13]));
  EXPECT_EQ(layout::record_view(gl::kRecordLayout, sys)(gl::kHlaExport), 0);
  EXPECT_EQ(a(gl::kBottomFlagSection)(1), 0);
  EXPECT_FLOAT_EQ(b(gl::kToleranceSection)(1), 0.001f);
  EXPECT_FLOAT_EQ(b(gl::kToleranceSection)(2), 0.0001f);
  // Lines: numbers, and the names they refer to in the reference pool.
  EXPECT_EQ(a(gl::kLineNumberSection)(2), 2);
  EXPECT_EQ(name(a(gl::kLineTypeRefSection)(2), ns::kLineReferences), "T1");
  EXPECT_EQ(name(a(gl::kEndRefSection)(3), ns::kLineReferences), "N2");
  EXPECT_EQ(name(a(gl::kEndRefSection)(4), ns::kLineReferences), "N3");
  EXPECT_EQ(name(2, ns::kLines), "L2");
  // Nodes: type and frame codes, coordinates, the body or "DUMMY".
  const std::vector<std::int32_t> codes(a(gl::kNodeSection).begin(), a(gl::kNodeSection).end());
  EXPECT_EQ(codes, (std::vector<std::int32_t>{-1, 0, 1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(b(gl::kNodeCoordinateSection)(6), -50.0f);
  EXPECT_EQ(name(a(gl::kNodeBodyRefSection)(1), ns::kLineReferences), "DUMMY");
  EXPECT_EQ(name(a(gl::kNodeBodyRefSection)(2), ns::kLineReferences), "DUMMY");
  EXPECT_EQ(name(a(gl::kNodeBodyRefSection)(3), ns::kLineReferences), "BARGE");
  // Line type and its part.
  EXPECT_EQ(a(gl::kLineTypeSection)(1), 1);
  EXPECT_EQ(a(gl::kLineTypeSection)(2), 1);
  EXPECT_EQ(a(gl::kPartSection)(1), 1);
  EXPECT_EQ(a(gl::kPartSection)(2), 10);
  EXPECT_EQ(name(a(gl::kPartRefSection)(1), ns::kLineReferences), "C1");
  EXPECT_FLOAT_EQ(b(gl::kSegmentLengthSection)(1), 100.0f);
  // The cross section's derived values.
  const std::array<float, 6> derived = {0.6f, 0.078f, 0.0615f, 0.005125f, 0.1f, 1.0f};
  for (std::int32_t w = 1; w <= 6; ++w)
    EXPECT_FLOAT_EQ(b(gl::kCrossSectionSection)(w), View1{derived}(w));
  EXPECT_NEAR(b(gl::kAxialStiffnessSection)(1), 785398.2f, 0.1f);
  // The cross section is echoed with the print amount 0.
  EXPECT_TRUE(shown("     CROSS SECTION ID:   C1"));
  EXPECT_FALSE(shown("GENERAL LINE DATA SPECIFICATION"));
}

TEST_F(GeneralLineReaderTest, LinesAreNumberedOverAllSystems) {
  const std::string lines =
      std::string(kLines) +
      "LINE SYST DEFI\nLS2\nLINE TOPO DATA\nL3 T1 N1 N2\nL4 T1 N1 N2\nL5 T1 N1 N3\n";
  ASSERT_TRUE(
      load(std::string(lines).insert(std::string(kLines).find("LINE NODE"), "L2B T1 N3 N1\n")));
  const View1<std::int32_t> sys = a(gl::kLineSystemSection);
  EXPECT_EQ(sys(1), 1);
  EXPECT_EQ(sys(2), 3);
  EXPECT_EQ(sys(26), 4);
  EXPECT_EQ(sys(27), 3);
  EXPECT_EQ(name(6, ns::kLines), "L5");
  EXPECT_EQ(a(gl::kLineNumberSection)(6), 6);
}

TEST_F(GeneralLineReaderTest, AnalysisParametersAndBottomContactAreCorrected) {
  struct Case {
    std::string analysis, bottom;
    std::array<std::int32_t, 8> words;
    std::array<float, 2> tolerances;
    std::array<float, 3> lumping;  // RLFAC0, RLFACF, MAXLUMP
  };
  const Case cases[] = {{"1 3 0 -1 1 0 -2 0 -1 -5",
                         "0 0 -100 0 0 1 1000 0.5 0.5 0.8 0",
                         {0, 2, 100, 5, 1, 2, 1, 100},
                         {0.001f, 0.0001f},
                         {0.5f, 0.5f, 100.0f}},
                        {"0 1 3 10 2 4 9 0.01 0.002 50",
                         "0 0 -100 0 0 1 1000 0.5 1.5 0.2 7",
                         {0, 1, 3, 3, 2, 4, 4, 50},
                         {0.01f, 0.002f},
                         {1.0f, 0.2f, 7.0f}},
                        {"/",
                         "0 0 -100 0 0 1 1000 0.5 / -1",
                         {0, 1, 100, 5, 2, 2, 1, 100},
                         {0.001f, 0.0001f},
                         {1.0f, 0.01f, 100.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analysis);
    restart();
    const std::string lines = std::string(kLines).insert(
        std::string(kLines).find("LINE NODE"),
        "ADVA ANAL PARA\n" + c.analysis + "\nBOTT CONT DATA\n" + c.bottom + "\n");
    ASSERT_TRUE(load(lines));
    const View1<std::int32_t> sys = a(gl::kLineSystemSection);
    for (std::int32_t w = 13; w <= 20; ++w) EXPECT_EQ(sys(w), c.words[w - 13]) << w;
    EXPECT_FLOAT_EQ(b(gl::kToleranceSection)(1), c.tolerances[0]);
    EXPECT_FLOAT_EQ(b(gl::kToleranceSection)(2), c.tolerances[1]);
    EXPECT_EQ(a(gl::kBottomFlagSection)(1), 1);
    const auto bot = layout::record_view(gl::kBottomLayout, b(gl::kBottomSection));
    EXPECT_FLOAT_EQ(bot(gl::ZBOT), -100.0f);
    EXPECT_FLOAT_EQ(bot(gl::BOTSTIF), 1000.0f);
    EXPECT_FLOAT_EQ(bot(gl::kBottomZero), 0.0f);
    EXPECT_FLOAT_EQ(bot(gl::RLFAC0), c.lumping[0]);
    EXPECT_FLOAT_EQ(bot(gl::RLFACF), c.lumping[1]);
    EXPECT_FLOAT_EQ(bot(gl::MAXLUMP), c.lumping[2]);
  }
}

TEST_F(GeneralLineReaderTest, NodalComponentsFillTheSpringTablesWithoutOverlap) {
  const std::string with = std::string(kLines) +
                           "NODA COMP DEFI\nB1 3\n1 2 3\n4 5 6\n7 8 9\n"
                           "NODA COMP DEFI\nB2 2\n10 11 12\n13 14 15\n";
  ASSERT_TRUE(load(with));
  EXPECT_EQ(words(200, 201), (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(isys().words()(203), 31 + 15);
  for (const auto section : {gl::kComponentSection, gl::kComponentCopySection}) {
    const std::vector<std::int32_t> rec(a(section).begin(), a(section).end());
    EXPECT_EQ(rec, (std::vector<std::int32_t>{3, 0, 2, 3}));
  }
  // Per component its forces (value 1), then its coordinates (value 2); value 3 apart.
  const std::vector<float> table(b(gl::kSpringTableSection).begin(),
                                 b(gl::kSpringTableSection).end());
  EXPECT_EQ(table, (std::vector<float>{1, 4, 7, 2, 5, 8, 10, 13, 11, 14}));
  const std::vector<float> third(b(gl::kThirdValueSection).begin(),
                                 b(gl::kThirdValueSection).end());
  EXPECT_EQ(third, (std::vector<float>{3, 6, 9, 12, 15}));
  EXPECT_EQ(name(2, ns::kNodalComponents), "B2");
}

TEST_F(GeneralLineReaderTest, PartsAreNumberedOverAllLineTypes) {
  const std::string lines = std::string(kLines) +
                            "LINE TYPE DEFI\nT2\nNODAL B1\nSEGMENT C1 50.5 4\n"
                            "NODA COMP DEFI\nB1 1\n100 0 0\n";
  ASSERT_TRUE(load(lines, 2));
  EXPECT_EQ(a(gl::kLineTypeSection)(3), 2);
  EXPECT_EQ(a(gl::kLineTypeSection)(4), 2);
  const std::vector<std::int32_t> parts(a(gl::kPartSection).begin(), a(gl::kPartSection).end());
  EXPECT_EQ(parts, (std::vector<std::int32_t>{1, 10, 0, 0, 1, 4}));
  EXPECT_FLOAT_EQ(b(gl::kSegmentLengthSection)(2), 0.0f);
  EXPECT_FLOAT_EQ(b(gl::kSegmentLengthSection)(3), 50.5f);
  EXPECT_EQ(name(a(gl::kPartRefSection)(2), ns::kLineReferences), "B1");
  // The echo with print amount 2.
  for (const char* text :
       {"\n     =====================================\n"
        "     =====================================\n"
        "     == GENERAL LINE DATA SPECIFICATION ==\n",
        "     +--------------------------------------------+\n"
        "     ! LINESYS  1  -   IDENTIFIER : LS1         !\n",
        "      LINE      1        ID:   L1\n        TYPE: T1\n        END1: N1       END2: N2\n",
        "     LINE NODE:      3\n       ID:      N3\n       TYPE:    FREE\n"
        "       COORD. REFERENCE: LOCAL\n",
        "       BODY            : BARGE\n", "       BODY            : DUMMY\n",
        "      LINE TYPE ID: T2\n                LINE PART TYPE:    NODAL\n"
        "                LINE PART ID:      B1\n                LINE PART TYPE:    SEGMENT\n",
        "                SEGMENT LENGTH:      50.500\n"
        "                NO. OF SEGMENTS:          4\n"}) {
    EXPECT_TRUE(shown(text)) << text;
  }
}

TEST_F(GeneralLineReaderTest, EchoOfTheLineSystemSubGroups) {
  const std::string lines = std::string(kLines).insert(
      std::string(kLines).find("LINE TOPO"),
      "HLA EXPO\nexport_name\nADVA ANAL PARA\n1 1 10 2 2 3 1 0.01 0.001 20\n");
  ASSERT_TRUE(load(lines, 2));
  EXPECT_EQ(layout::record_view(gl::kRecordLayout, a(gl::kLineSystemSection))(gl::kHlaExport), 1);
  EXPECT_TRUE(shown("     HLA Name GenLineData - CHGHLA:\n     export_name\n \n"));
  EXPECT_TRUE(shown("      ADVANCED ANALYSIS PARAMETERS\n      -----------\n"));
  EXPECT_TRUE(shown("INCREMENTATION METHOD DYNAMIC"));
  EXPECT_TRUE(shown("FINAL TOLERANCE NORM"));
  // The export name lies behind the texts of the other objects: 1250 system words and
  // 1250 per body (none here).
  const View1<std::int32_t> texts = dms::array_view<std::int32_t>(wa_->all(), 13);
  EXPECT_EQ(unpack_text(texts.span(1251, 3), 11), "export_name");
}

TEST_F(GeneralLineReaderTest, TheExportNameLiesBehindTheDistributedElementGroupsTwoBlocks) {
  // A system whose bodies hold one distributed-element group: its description and its own
  // export name take one block of 30 words each, so the line system's name starts at
  // 1251 + 2 x 30 and the group's export-name block stays as it was.
  GroupReaders readers = default_group_readers();
  readers.general_line = [](ReaderContext& ctx, std::int32_t number, std::int32_t& size) {
    layout::record_view(sy::kLayout,
                        ctx.ints(sysdb::ipdms::ISYS))(sysdb::isys_reader::kSlenderGroupCount) = 1;
    default_group_readers().general_line(ctx, number, size);
  };
  const std::string lines = std::string(kLines).insert(std::string(kLines).find("LINE TOPO"),
                                                       "HLA EXPO\nexport_name\n");
  ASSERT_EQ(read(lines, 0, true, readers), -1);
  const View1<std::int32_t> texts = dms::array_view<std::int32_t>(wa_->all(), 13);
  EXPECT_EQ(unpack_text(texts.span(1311, 3), 11), "export_name");
  EXPECT_NE(unpack_text(texts.span(1281, 3), 11), "export_name");
}

TEST_F(GeneralLineReaderTest, IncompleteGroupStopsTheFirstScan) {
  const std::string lines = std::string(kLines).substr(0, std::string(kLines).find("CROS"));
  EXPECT_EQ(read(lines), -1);
  EXPECT_TRUE(
      shown("\n \n \n *** ERROR ***  GENERAL LINE DATA\n"
            "                INCOMPLETE SPECIFICATION!\n"
            "                Total number of line systems . . . :      1\n"
            "                Total number of lines  . . . . . . :      2\n"
            "                Total number of line nodes . . . . :      3\n"
            "                Total number of line types . . . . :      1\n"
            "                Total number of line parts . . . . :      1\n"
            "                Total number of line cross sections:      0\n"));
  EXPECT_TRUE(shown("REGLIN"));
  EXPECT_TRUE(shown("7400"));
  EXPECT_FALSE(shown("NO BODY"));
}

TEST_F(GeneralLineReaderTest, ErrorsEndTheGroup) {
  const std::string k(kLines);
  const auto at = [&](std::string_view before, std::string_view text) {
    return std::string(k).insert(k.find(before), text);
  };
  struct Case {
    std::string lines;
    std::string message;
  };
  const Case cases[] = {
      {"GENE LINE DATA\nHLA EXPO\nname\n" + k.substr(15),
       " *** ERROR ***  MISPLACED DATA GROUP: HLA EXPORT        \n"
       "                WITHIN    DATA GROUP: GENERAL LINE DATA\n"},
      {"GENE LINE DATA\nADVA ANAL PARA\n1\n" + k.substr(15),
       " *** ERROR ***  MISPLACED DATA GROUP: ADVANCED ANALYSIS PARAMETERS "
       "               WITHIN    DATA GROUP: GENERAL LINE DATA\n"},
      {"GENE LINE DATA\nBOTT CONT DATA\n1\n" + k.substr(15),
       "MISPLACED DATA GROUP: BOTTON CONTACT DATA\n"},
      {at("LINE TOPO", "ADVA ANAL PARA\n1\nADVA ANAL PARA\n2\n"),
       " *** ERROR ***  MULTIPLE DATA GROUP IDENTIFIER: ADVANCED ANALYSIS PARAMETERS \n"
       "                DEFINED FOR LINE SYSTEM       : LS1"},
      {at("LINE TOPO", "ADVA ANAL PARA\nLINE TOPO DATA\n"),
       " *** ERROR ***  MISSING ADVANCED ANALYSIS  PARAMETERS  FOR LINE SYSTEM: LS1"},
      {at("LINE TOPO", "HLA EXPO\nLINE TOPO DATA\n"),
       " *** ERROR ***  MISSING HLA IDENTIFIER FOR LINE SYSTEM: LS1"},
      {at("LINE NODE", "BOTT CONT DATA\nLINE NODE DEFI\n"),
       " *** ERROR ***  MISSING BOTTOM DATA FOR LINE SYSTEM: LS1"},
      {at("LINE TOPO", "L0 T1 N1 N2\n"),
       " *** ERROR ***  MISSING DATA GROUP: LINE TOPOLOGY DATA\n"
       "                FOR LINE SYSTEM   : LS1"},
      {at("LS1", "LINE NODE DEFI\n"), " *** ERROR ***  EXPECTED DATA GROUP IDENTIFIER NOT FOUND"},
      {at("N3 FREE", "N4 TENSION GLOBAL 0 0 0\n"),
       " *** ERROR ***  COORDINATE REFERENCE\n                NOT IMPLEMENTED:TENSION "},
      {at("N3 FREE", "N4 FREE BODY 0 0 0\n"),
       " *** ERROR ***  ILLEGAL COORDINATE REFERENCE:\n " + std::string(44, ' ') + "BODY"},
      {at("N3 FREE", "N2 FREE GLOBAL 0 0 0\n"),
       " *** ERROR ***  LINE-NODE-ID NOT UNIQUE\n"
       "                MULTIPLE SPECIFICATION:N2      \n"},
      {at("segment", "SEGMENT C1 0 10\n"), " *** ERROR ***  ZERO OR NEGATIVE SEGMENT LENGTH"},
      {at("segment", "SEGMENT C1 10 0\n"), " *** ERROR ***  ZERO OR NEGATIVE NUMBER OF ELEMENTS"},
      {at("T1\nseg", "LINE NODE DEFI\n"), " *** ERROR ***  Expected line type id not found"},
      {k + "CROS SECT DEFI\nC1 0.2 1 1 1 1 1 1\n",
       " *** ERROR ***  CROSS-ID NOT UNIQUE\n                MULTIPLE SPECIFICATION:C1"},
      {k + "CROS SECT DEFI\n", " *** ERROR ***  MISSING CROSS SECTION DATA"},
      {k + "NODA COMP DEFI\n", " *** ERROR ***  NODAL COMPONENT DATA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    restart();
    const std::int32_t ierr = read(c.lines);
    EXPECT_LT(ierr, 0);
    EXPECT_NE(ierr, -999);
    EXPECT_TRUE(shown(c.message)) << output();
    EXPECT_TRUE(shown("REGLIN"));
    // The top-level reader goes on at END: nothing else is reported as an illegal group.
    EXPECT_FALSE(shown("ILLEGAL MAIN DATA GROUP"));
  }
}

TEST_F(GeneralLineReaderTest, EndOfFileInsideTheGroup) {
  for (const char* lines : {"GENE LINE DATA\nLINE NODE DEFI\nN1 FREE GLOBAL 0 0 0\n",
                            "GENE LINE DATA\nNODA COMP DEFI\nB1 3\n1 2 3\n"}) {
    restart();
    EXPECT_EQ(read(lines, 0, false), -999);
    EXPECT_TRUE(shown("REGLIN"));
  }
}

TEST_F(GeneralLineReaderTest, TheSetUpAfterReadingResolvesTheNames) {
  // A body named BARGE, as the body reader would leave it.
  GroupReaders readers = default_group_readers();
  readers.body = [](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 2) {
      std::int32_t status = 0, id = 0;
      INIT_NAMESPACE(ns::kBodies, 1, 2, 0, status);
      ADD_ID("BARGE", id, ns::kBodies, status);
    }
    ReaderContext::skip_to_next_group();
  };
  std::string lines(kLines);
  lines.replace(lines.find("N2 body"), 7, "N2 FREE");
  lines.replace(lines.find("N3 FREE"), 7, "N3 BODY");
  EXPECT_EQ(read("BODY DATA SPEC\n1\n" + lines, 0, true, readers), 0) << output();
  EXPECT_FALSE(shown("Reference to unspecified"));
  // The finite-element model is built and solved once.
  EXPECT_FALSE(shown("FROM ROUTINE - GLSINI"));
  sect_ = sections();
  EXPECT_EQ(a(gl::kLineTypeRefSection)(2), 1);
  const std::vector<std::int32_t> ends(a(gl::kEndRefSection).begin(), a(gl::kEndRefSection).end());
  EXPECT_EQ(ends, (std::vector<std::int32_t>{1, 2, 2, 3}));
  const std::vector<std::int32_t> bodies(a(gl::kNodeBodyRefSection).begin(),
                                         a(gl::kNodeBodyRefSection).end());
  EXPECT_EQ(bodies, (std::vector<std::int32_t>{0, 0, 1}));
  EXPECT_EQ(a(gl::kPartRefSection)(1), 1);
}

// A 700 m chain (0.87 kN/m submerged: WATFAC times the weight in air, the cable solver taking
// the stored (1 - WATFAC) UWIA as buoyancy; EA 1.5708E6 kN) from an anchor on a flat bed to a body
// 680 m off with its fairlead 100 m above the bed, solved once at set-up with the bed load
// brought down from lump factor 1 to 0.01: the closed-form elastic catenary with seabed contact
// pulls the body with 534.5 kN, 447.5 kN of it horizontally.
TEST_F(GeneralLineReaderTest, SetUpSolvesALineOnTheSeaBed) {
  GroupReaders readers = default_group_readers();
  readers.body = [](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 2) {
      std::int32_t status = 0, id = 0;
      INIT_NAMESPACE(ns::kBodies, 1, 2, 0, status);
      ADD_ID("BARGE", id, ns::kBodies, status);
    }
    ReaderContext::skip_to_next_group();
  };
  const std::string lines = kSeaBedLines;
  ASSERT_EQ(read("BODY DATA SPEC\n1\n" + lines, 0, true, readers), 0) << output();
  const auto ratt =
      layout::record_view(gl::kConnectionResultLayout, dms::array_view<float>(wa_->all(), 78));
  EXPECT_NEAR(ratt(gl::kEndTension), 534.5f, 5.345f);
  EXPECT_NEAR(std::fabs(ratt(gl::kBodyEndForce)), 447.5f, 4.475f);
  EXPECT_LT(ratt(gl::kBodyEndForce), 0.0f);  // towards the anchor
}

// A 100 m chain of 50 elements (1.0 kN/m in air, WATFAC 0.87, EA 1.5708E6 kN) hanging in
// still water between a fixed point and a body's fairlead 80 m off at the same height: the
// end tension, its vertical part (half the submerged weight) and the sag at mid-span all on
// the elastic catenary in closed form within 0.1 %. Had the weight in water been taken for the
// buoyancy, the chain would weigh 0.13 kN/m and everything would be off by far more.
TEST_F(GeneralLineReaderTest, AHangingChainIsTheElasticCatenary) {
  GroupReaders readers = default_group_readers();
  readers.body = [](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 2) {
      std::int32_t status = 0, id = 0;
      INIT_NAMESPACE(ns::kBodies, 1, 2, 0, status);
      ADD_ID("BARGE", id, ns::kBodies, status);
    }
    ReaderContext::skip_to_next_group();
  };
  const std::string lines =
      "GENE LINE DATA\n"
      "LINE SYST DEFI\nLS1\nLINE TOPO DATA\nL1 T1 N1 N2\n"
      "LINE NODE DEFI\nN1 FIXED GLOBAL -80 0 0\nN2 BODY LOCAL 0 0 0 BARGE\n"
      "LINE TYPE DEFI\nT1\nsegment C1 100 50\n"
      "CROS SECT DEFI\nC1 1.0 2.0E6 1.0 1.0 0.87 0 0 1\n";
  ASSERT_EQ(read("BODY DATA SPEC\n1\n" + lines, 0, true, readers), 0) << output();
  // The closed form: from the lowest point (mid-span) to an end, over the unstretched half
  // length s = 50 with horizontal tension H, x = H/w asinh(w s/H) + H s/EA and
  // z = H/w (sqrt(1 + (w s/H)^2) - 1) + w s^2/(2 EA); H from the half span 40.
  constexpr double w = 0.87, EA = 2.0e6 * 0.7853982, s = 50.0;
  const double H = test_support::bisect(
      [&](double h) { return h / w * std::asinh(w * s / h) + h * s / EA - 40.0; }, 1.0, 1.0e5);
  const double sag = H / w * (std::hypot(1.0, w * s / H) - 1.0) + w * s * s / (2.0 * EA);
  const double tension = std::hypot(H, w * s);
  const auto ratt =
      layout::record_view(gl::kConnectionResultLayout, dms::array_view<float>(wa_->all(), 78));
  EXPECT_NEAR(ratt(gl::kEndTension), tension, 0.001 * tension);
  EXPECT_NEAR(std::fabs(ratt(gl::kBodyEndForce)), H, 0.001 * H);
  EXPECT_NEAR(std::fabs(ratt.at(gl::kBodyEndForce, 2)), w * s, 0.001 * w * s);
  // The nodes as the dynamic program exports them: the middle one is the lowest.
  clear_output();
  HlaObjects& hla = hla_objects();
  hla.HLA_FORCE_FACTOR = 1.0f;
  hla.line_systems.size(1);
  hla.line_systems.set(1, 1, 7);
  hla.line_nodes.assign(3 * 51, 0.0);
  hla.line_results.assign(50, 0.0);
  hla.senders.update_dp = [](std::int32_t, std::int32_t, std::span<const double>,
                             std::int32_t& ierr) { ierr = 0; };
  hla.senders.send = [](std::int32_t, std::int32_t& ierr) { ierr = 0; };
  ASSERT_EQ(solve_again(1, 3, 1), 0) << output();
  const View1<const double> nodes(hla.line_nodes);
  double lowest = 0.0;
  for (std::int32_t n = 1; n <= 51; ++n) lowest = std::min(lowest, nodes(3 * n));
  EXPECT_NEAR(nodes(3 * 26), lowest, 1e-9);
  EXPECT_NEAR(-lowest, sag, 0.001 * sag);
}

// The same line system solved again in the force evaluations: only the dynamic program
// exports it, and an export that fails stops the evaluation instead of leaving the bodies
// without line forces.
TEST_F(GeneralLineReaderTest, OnlyTheDynamicProgramExportsAndAFailedExportStops) {
  GroupReaders readers = default_group_readers();
  readers.body = [](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 2) {
      std::int32_t status = 0, id = 0;
      INIT_NAMESPACE(ns::kBodies, 1, 2, 0, status);
      ADD_ID("BARGE", id, ns::kBodies, status);
    }
    ReaderContext::skip_to_next_group();
  };
  ASSERT_EQ(read("BODY DATA SPEC\n1\n" + std::string(kSeaBedLines), 0, true, readers), 0)
      << output();
  clear_output();
  HlaObjects& hla = hla_objects();
  hla.HLA_FORCE_FACTOR = 1.0f;
  hla.line_systems.size(1);
  hla.line_systems.set(1, 1, 7);
  hla.line_nodes.assign(3 * 36, 0.0);
  hla.line_results.assign(71, 0.0);  // one per element: 35 cable elements, 36 bottom nodes
  static std::int32_t updates = 0, sends = 0, send_status = 0;
  updates = sends = 0;
  hla.senders.update_dp = [](std::int32_t, std::int32_t, std::span<const double>,
                             std::int32_t& ierr) { ++updates, ierr = 0; };
  hla.senders.send = [](std::int32_t, std::int32_t& ierr) { ++sends, ierr = send_status; };
  const View1<float> fbody = dms::array_view<float>(wa_->all(), 76);
  // The static program never exports, whatever the gates say.
  EXPECT_EQ(solve_again(0, 2, 1), 0) << output();
  EXPECT_EQ(updates + sends, 0);
  EXPECT_NEAR(fbody(1), -447.5f, 4.475f);
  // The dynamic program exports nodes and tensions, then sends the object.
  EXPECT_EQ(solve_again(1, 3, 1), 0) << output();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(sends, 1);
  // The tensions grow from the horizontal one at the anchor on the bed towards the fairlead,
  // where the line pulls with 534.5.
  const double top = *std::max_element(hla.line_results.begin(), hla.line_results.begin() + 35);
  EXPECT_NEAR(top, 534.5, 0.04 * 534.5);
  EXPECT_NEAR(hla.line_results[0], 447.5, 4.475);
  // A send that fails: -1 and the report, never zero forces passed on as a result.
  send_status = 3;
  EXPECT_EQ(solve_again(1, 3, 1), -1);
  send_status = 0;
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - DP_CABLE_SOLVER")) << output();
  // Without the export flags nothing is sent.
  clear_output();
  EXPECT_EQ(solve_again(1, 3, 0), 0) << output();
  EXPECT_EQ(output(), "");
}

// A large step of the body with few iterations allowed: the adaptive method (2) makes one more
// try with 100 small increments and succeeds; the constant method (1) fails at once.
TEST_F(GeneralLineReaderTest, DynamicRecoveryOnlyForTheAdaptiveMethod) {
  GroupReaders readers = default_group_readers();
  readers.body = [](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 2) {
      std::int32_t status = 0, id = 0;
      INIT_NAMESPACE(ns::kBodies, 1, 2, 0, status);
      ADD_ID("BARGE", id, ns::kBodies, status);
    }
    ReaderContext::skip_to_next_group();
  };
  for (const std::int32_t method : {2, 1}) {
    restart();
    ASSERT_EQ(read("BODY DATA SPEC\n1\n" + std::string(kSeaBedLines), 0, true, readers), 0)
        << output();
    clear_output();
    const auto rec = layout::record_view(gl::kRecordLayout, View1<std::int32_t>(sections().a[1]));
    rec(gl::kIterationLimit) = 6;
    rec(gl::INCMET_DYN) = method;
    // The body 6 m further off in one step.
    const std::int32_t ierr = solve_again(1, 3, 0, 6.0f);
    if (method == 2) {
      EXPECT_EQ(ierr, 0) << output();
      // The first try fails (the dynamic analysis reports it), the retry solves the step with
      // constant increments under convergence control on all but the last.
      EXPECT_TRUE(shown("     ** Error in routine ORVA_CASANA **\n"));
      EXPECT_FALSE(shown("FEM routine failed to converge"));
      EXPECT_EQ(stage_integer(3), 1);
      EXPECT_EQ(stage_integer(2), 99);
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_TRUE(shown("\n       FEM routine failed to converge for line system number   1\n"
                        "\n *** ERROR RETURN FROM ROUTINE - DP_CABLE_SOLVER\n"))
          << output();
    }
  }
}

TEST_F(GeneralLineReaderTest, LineForcesOnABody) {
  std::int32_t ierr = 0, id = 0;
  INIT_MAP(ns::kNamespaceCount, ierr);
  for (const std::int32_t space : {ns::kBodies, ns::kLineSystems, ns::kLines})
    INIT_NAMESPACE(space, 2, 2, 0, ierr);
  ADD_ID("BARGE", id, ns::kBodies, ierr);
  ADD_ID("LS1", id, ns::kLineSystems, ierr);
  for (const char* line : {"L1", "L2"}) ADD_ID(line, id, ns::kLines, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<std::int32_t> ikbdy(200, 0);
  const auto kbdy = layout::record_view(sysdb::kbdy::kLayout, View1{ikbdy});
  kbdy(sysdb::kbdy::kLineEnds) = 1;
  kbdy(sysdb::kbdy::kFirstLineEnd) = 2;
  const std::vector<std::int32_t> igl = {1, 1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0};
  std::vector<float> rgl(20, 0.0f);
  for (std::size_t k = 0; k < 4; ++k) rgl[10 + k] = 100.0f * static_cast<float>(k + 1);
  PRT_GENLIN(1, 0, igl, rgl, ikbdy, 200, 6, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(
      shown("     GENERAL LINE FORCES\n"
            "     Forces acting on BODY NO:   1 BODY_ID: BARGE   from individual lines\n"
            "     (Force components referred in global system)\n"));
  EXPECT_TRUE(
      shown("     LS1          L2        0.10000E+03  0.20000E+03  0.30000E+03  0.40000E+03\n"));
  EXPECT_FALSE(shown(" L1 "));
  // An unknown line: the lookup fails and the print ends.
  clear_output();
  const std::vector<std::int32_t> bad = {1, 1, 0, 0, 0, 0, 1, 9, 0, 0, 0, 0};
  PRT_GENLIN(1, 0, bad, rgl, ikbdy, 200, 6, 6, ierr);
  EXPECT_LT(ierr, 0);
  EXPECT_TRUE(shown("PRT_GENLIN"));
}

}  // namespace
}  // namespace orva::general_line_reader_test
