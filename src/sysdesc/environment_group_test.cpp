/*
 * Reads complete system files through REASYS and checks the returned status, the words stored in
 * the data base and the printed text of the environment group. Each test puts its cards between a
 * fixed system group and a body group handled by a stub, and the reading leaves its work array in
 * the fixture for the accessor helpers. A new reading replaces that work array, so stored words
 * must be checked before the next one. Printed text is searched separately, and clear_output is
 * called where a message of an earlier reading could satisfy or spoil a later check.
 */
#include "sysdesc/environment_group.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/work_array.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_system.h"
#include "signal/wave_spectra.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::environment_group_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// The cards in front of the environment group, ending just before its identifier card, so that a
// test can append the group directly.
constexpr char kSystem[] =
    "SYST DESC ORVA\na\nb\nc\nm s Mg 9.81 1.025 0.00125 1.188E-6 1.824E-5\n100. 0. 0.\n";
constexpr char kBodyAndEnd[] = "BODY DATA SPEC\n1\nEND\n";

// Reads a system of the system group, `groups` and one body whose cards are passed over.
class EnvironmentTest : public test_support::FolderConsoleTest {
 protected:
  // Every call starts from a new work array and a zeroed pointer table, so no state of an earlier
  // reading can satisfy a check. An ifile of 2 turns on the echo that several tests look for; 1
  // leaves it out. The result is the shared error count: 0, minus the number of input errors, or
  // -999 when the reading was stopped.
  std::int32_t read_system(const std::string& text, std::int32_t ifile) {
    write_file("sys.dat", text);
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    GroupReaders readers = default_group_readers();
    // The body is named, as the echo after reading looks it up.
    readers.body = [](ReaderContext& ctx, std::int32_t, std::int32_t& size) {
      size = 0;
      // The name is registered in the second scan only. Both scans must still pass over the body's
      // cards, or the END card would not be reached.
      if (ctx.scan == 2) {
        std::int32_t status = 0, id = 0;
        INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 1, 2, 0, status);
        ADD_ID("B1", id, ORVA_NAMESPACE::kBodies, status);
      }
      ReaderContext::skip_to_next_group();
    };
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers);
    return ierr;
  }
  // The environment group of three text lines and `states`.
  std::int32_t read(const std::string& states, std::int32_t ifile = 1) {
    return read_system(std::string(kSystem) + "ENVI DATA SPEC\nt1\nt2\nt3\n" + states + kBodyAndEnd,
                       ifile);
  }
  // Array 11 is the system control record. This overload takes a plain word number, for checks on
  // the position in the record; the next one takes a named word of the layout.
  std::int32_t word(std::int32_t w) { return dms::array_view<std::int32_t>(wa_->all(), 11)(w); }
  std::int32_t word(layout::word_t<sy::kLayout> w) {
    return layout::record_view(sy::kLayout, dms::array_view<std::int32_t>(wa_->all(), 11))(w);
  }
  View1<std::int32_t> ints(std::int32_t array) {
    return dms::array_view<std::int32_t>(wa_->all(), array);
  }
  // Copies n words starting at word first, counted from 1. The copy stays valid after the next
  // reading has replaced the work array.
  std::vector<float> reals(std::int32_t array, std::int32_t first, std::int32_t n) {
    const View1<float> v = dms::array_view<float>(wa_->all(), array);
    return {v.ptr(first), v.ptr(first + n)};
  }
  // Counts the places where the text occurs in the captured output. It serves checks on how often
  // a message is printed, since a message given in both scans appears twice.
  std::int32_t count(std::string_view text) const {
    std::int32_t n = 0;
    for (std::size_t p = output().find(text); p != std::string::npos;
         p = output().find(text, p + 1)) {
      ++n;
    }
    return n;
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

// The size check ends the helper before the loop could index past the shorter vector. The
// tolerance is absolute: above 2, neighbouring floats lie at least 2.4e-7 apart, so larger values
// such as 1200 must match exactly.
void expect_values(const std::vector<float>& got, const std::vector<float>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 2e-7f) << k;
}

TEST_F(EnvironmentTest, TheSharedFixtureLoads) {
  const std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  // Only the part of the shared file before its body group is used; the stubbed body and the END
  // card take the place of the rest.
  EXPECT_EQ(read_system(text.substr(0, text.find("BODY DATA SPEC")) + kBodyAndEnd, 2), 0);
  std::vector<std::int32_t> words;
  for (std::int32_t w : {65, 66, 67, 68, 69, 70, 71, 72, 90, 91, 92, 93, 94, 235}) {
    words.push_back(word(w));
  }
  // Words 65-68 show one state of each kind. The 3 is the number of wind sea spectrum words, and
  // each 8 is two regular components or two current levels of 4 words. Word 90 stays 0 because the
  // sea state is selected before the regular waves; the 11 is the direction count of that sea
  // state.
  EXPECT_EQ(words, (std::vector<std::int32_t>{1, 1, 1, 1, 3, 0, 8, 8, 0, 1, 1, 1, 11, 16}));
  const float c45 = std::cos(0.7853982f), s45 = std::sin(0.7853982f);
  // The values are stored by column, not by component: two amplitudes, two periods, two phases and
  // two directions. The angles are given in degrees and stored in radians, so 90 becomes 1.5707963
  // and 30 becomes 0.5235988, while the echo checked below shows degrees again.
  expect_values(reals(ip::RREWAV, 1, 8), {1.0f, 0.5f, 10.0f, 8.0f, 0.0f, 1.5707963f, 0.0f,
                                          0.5235988f});
  EXPECT_EQ(ints(ip::IREWAV)(5), 2);
  EXPECT_EQ(ints(ip::IREWAV)(6), 1);
  const View1<std::int32_t> sea = ints(ip::IIRWAV);
  EXPECT_EQ((std::array{sea(5), sea(6), sea(7), sea(8), sea(11), sea(13)}),
            (std::array{23, 1, 0, 0, 1, 11}));
  expect_values(reals(ip::WAVSP1, 1, 3), {4.0f, 10.0f, 3.3f});
  expect_values(reals(ip::WADRP1, 1, 2), {0.0f, 2.0f});
  EXPECT_EQ(ints(ip::IWINPA)(5), 5);
  const std::vector<float> wind = reals(ip::RWINPA, 1, 6);
  expect_values({wind[0], wind[1], wind[2], wind[3], wind[5]},
                {3.1415927f, 10.0f, 0.11f, 15.0f, 0.002f});
  const View1<std::int32_t> cur = ints(ip::ICURPA);
  EXPECT_EQ((std::array{cur(5), cur(6), cur(7)}), (std::array{2, 1, 0}));
  // Again by column: levels, x components, y components and directions. Speeds of 0.5 and 1 at 45
  // degrees give 0.5 * c45 and c45 in x, and the same pattern with the sine in y.
  expect_values(reals(ip::RCURPA, 1, 8),
                {-50.0f, 0.0f, 0.5f * c45, c45, 0.5f * s45, s45, 0.7853982f, 0.7853982f});
  // The echo.
  EXPECT_TRUE(shown("     == ENVIRONMENT DATA SPECIFICATION ==\n"));
  EXPECT_TRUE(shown("     ENVIRONMENT DESCRIPTION TEXT - TXENV\n"));
  EXPECT_TRUE(shown("     REGULAR WAVE IDENTIFIER . . . . . . - CHREWA = REG1\n"));
  EXPECT_TRUE(shown("     WAVAMP       WAVPER       PHASE        DIR\n"));
  EXPECT_TRUE(shown("\n     0.1000E+01   0.1000E+02   0.0000E+00   0.0000E+00\n"
                    "     0.5000E+00   0.8000E+01   0.9000E+02   0.3000E+02\n"));
  EXPECT_TRUE(shown("WIND SEA SPECTRUM CODE"));
  EXPECT_TRUE(shown("JONSWAP - 3 PAR."));
  EXPECT_TRUE(shown("     WIND IDENTIFIER . . . . . . . . . . - CHWIND = WND1\n"));
  EXPECT_TRUE(shown("NPD"));
  EXPECT_TRUE(shown("     CURRENT IDENTIFIER  . . . . . . . . - CHCURR = CUR1\n"));
  EXPECT_TRUE(shown("     0.1000E+01   0.4500E+02   0.0000E+00\n"));
}

TEST_F(EnvironmentTest, StatesAreSelectedAndSeaStatesGoFirst) {
  const std::string regular = "REGU WAVE SPEC\nR1\n2\n1 8 0 0\n1 12 0 0\n";
  const std::string regular2 = "REGU WAVE SPEC\nR2\n1\n1 8 0 0\n";
  const std::string sea = "IRRE WAVE SPEC\nS1\n11 1 0 0\nWAVE SPEC WIND\n4\n"
                          "WAVE DIRE PARA\n0 2 7\n";
  // The regular groups stand on both sides of the sea state, which shows that each kind is counted
  // on its own and that the order of the cards does not decide the selection.
  EXPECT_EQ(read(regular + sea + regular2), 0);
  EXPECT_EQ(word(sy::NREW), 2);
  EXPECT_EQ(word(sy::NIRW), 1);
  EXPECT_EQ(word(sy::IIRW), 1);
  EXPECT_EQ(word(sy::IREW), 0);
  EXPECT_EQ(word(sy::NDIRWA), 7);
  EXPECT_EQ(read(regular + regular2), 0);
  EXPECT_EQ(word(sy::IREW), 1);
  // Without a sea state the first regular group is selected, and its 2 components give the
  // direction count; the second group has only 1.
  EXPECT_EQ(word(sy::NDIRWA), 2);
  EXPECT_EQ(ints(ip::IREWAV)(7 + 6), 9);  // the second group after the first's 8 words
  // Only the text: nothing counted, nothing selected.
  EXPECT_EQ(read(""), 0);
  for (std::int32_t w : {65, 66, 67, 68, 90, 91, 92, 93, 94}) EXPECT_EQ(word(w), 0) << w;
}

TEST_F(EnvironmentTest, RegularComponentsAreOrderedByDecreasingPeriod) {
  EXPECT_EQ(read("REGU WAVE SPEC\nR1\n3\n1 8 10 90\n2 12 20 180\n3 10 30 0\n", 2), 0);
  // Whole components are moved, not just the periods: periods 8, 12, 10 become 12, 10, 8, and the
  // amplitudes 1, 2, 3 follow as 2, 3, 1. Phases and directions follow in the same way.
  expect_values(reals(ip::RREWAV, 1, 12),
                {2, 3, 1, 12, 10, 8, 0.34906584f, 0.5235988f, 0.17453292f, 3.1415927f, 0,
                 1.5707963f});
  EXPECT_TRUE(shown("     0.2000E+01   0.1200E+02   0.2000E+02   0.1800E+03\n"));
  // A component with the amplitude alone has period 0: an error, stored all the same.
  EXPECT_EQ(read("REGU WAVE SPEC\nR1\n1\n1.5\n"), -1);
  EXPECT_TRUE(shown("\n *** ERROR, WAVE PERIOD SHOULD BE POSITIVE\n"));
  EXPECT_EQ(read("REGU WAVE SPEC\nR1\n0\n"), -1);
  EXPECT_TRUE(shown("NUMBER OF REGULAR WAVES"));
  // Words beyond 32 bits are refused in the first scan.
  EXPECT_EQ(read("REGU WAVE SPEC\nR1\n1000000000\n"), -1);
  EXPECT_TRUE(shown("*** ERROR ***  TOO MANY ENVIRONMENT DATA FOR THE WORK ARRAY"));
}

TEST_F(EnvironmentTest, ARepeatedIdentifierStopsTheReading) {
  // The repeated identifier gives the fatal status -999 and not a count of -1, although the cards
  // of both groups are otherwise valid.
  EXPECT_EQ(read("REGU WAVE SPEC\nREG1\n1\n1 8 0 0\nREGU WAVE SPEC\nREG1\n1\n1 8 0 0\n"), -999);
  EXPECT_TRUE(shown(" \n \n *** ERROR ***  MULTIPLE USE OF REGULAR WAVE IDENTIFIER : REG1\n"));
  EXPECT_TRUE(shown("8050"));
  clear_output();
  EXPECT_EQ(read("WIND SPEC\nWND1\n1\n0 10 0.11 20\nWIND SPEC\nWND1\n1\n0\n"), -999);
  EXPECT_TRUE(shown(" \n \n     *** ERROR ***  MULTIPLE USE OF WIND IDETNIFIER : WND1\n"));
  clear_output();
  EXPECT_EQ(read("CURR SPEC\nC1\n1\n1 0 0\nCURR SPEC\nC1\n1\n1 0 0\n"), -999);
  EXPECT_TRUE(shown(" *** ERROR ***  MULTIPLE USE OF CURRENT IDENTIFIER : C1\n"));
}

TEST_F(EnvironmentTest, SpectrumParametersTakeTheirDefaults) {
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n21 1 0 0\nWAVE SPEC WIND\n0.6 0.0081\n"
                 "WAVE DIRE PARA\n30 4 9\n"),
            0);
  // Two of the six parameters are on the card; the last four come from the defaults.
  expect_values(reals(ip::WAVSP1, 1, 6), {0.6f, 0.0081f, 1.25f, 3.3f, 0.07f, 0.09f});
  expect_values(reals(ip::WADRP1, 1, 2), {0.5235988f, 4.0f});
  EXPECT_EQ(ints(ip::IIRWAV)(13), 9);
  EXPECT_EQ(ints(ip::IIRWAV)(14), 0);
  // With cosine spreading, both 10 and 1 are refused as the number of directions. The counts
  // accepted with spreading in these tests are odd: 5, 7, 9 and 11.
  for (const char* ndir : {"10", "1"}) {
    SCOPED_TRACE(ndir);
    EXPECT_EQ(read(std::string("IRRE WAVE SPEC\nS1\n21 1 0 0\nWAVE SPEC WIND\n0.6 0.0081\n"
                               "WAVE DIRE PARA\n30 4 ") +
                       ndir + "\n"),
              -1);
  }
  // Unidirectional: the exponent is not checked.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n11 0 0 0\nWAVE SPEC WIND\n4\nWAVE DIRE PARA\n30 0\n"), 0);
  // The card gives no number of directions, and a unidirectional sea is stored with 1.
  EXPECT_EQ(ints(ip::IIRWAV)(13), 1);
}

// The stored words mean what the spectra take: their integrals agree with the closed forms.
TEST_F(EnvironmentTest, StoredSpectrumWordsIntegrateAsTheSpectraSay) {
  // Midpoint sum with a step of 1e-4 over frequencies 0.1 to 20. Starting above zero keeps the
  // spectra away from a division by zero frequency.
  const auto integral = [](auto&& s) {
    double sum = 0.0;
    const double dw = 1e-4;
    for (double w = 0.1; w < 20.0; w += dw) sum += s(static_cast<float>(w + dw / 2)) * dw;
    return sum;
  };
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n11 0 0 0\nWAVE SPEC WIND\n4\nWAVE DIRE PARA\n0\n"), 0);
  const float hs = reals(ip::WAVSP1, 1, 1)[0];
  EXPECT_EQ(hs, 4.0f);
  const double pm = integral([&](float w) { return PMSPEC(hs, 0.0f, w, 2, 9.81f); });
  // For a height of 4 the closed form is 0.0081 * 96.2361 * 16 / 12.44 = 1.0026. The usual
  // relation hs * hs / 16 gives 1, hence the looser tolerance of 0.003 on the ratio.
  EXPECT_NEAR(pm, 0.0081 * 9.81 * 9.81 * 16 / 12.44, 1e-3);
  EXPECT_NEAR(pm, 1.0026, 1e-3);
  EXPECT_NEAR(pm / (hs * hs / 16.0), 1.0, 0.003);
  // The slash keeps the default 1.25 for the third parameter, and the 1 sets the peak enhancement
  // to one. Only then does the simple closed form hold: 0.7795 / (4 * 1.25 * 0.1296) = 1.2030.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n21 0 0 0\nWAVE SPEC WIND\n0.6 0.0081 / 1\n"
                 "WAVE DIRE PARA\n0\n"),
            0);
  std::vector<float> p = reals(ip::WAVSP1, 1, 6);
  const double jo =
      integral([&](float w) { return JOSPEC(p[0], p[1], p[2], p[3], p[4], p[5], w, 9.81f); });
  EXPECT_NEAR(jo, 0.0081 * 9.81 * 9.81 / (4 * 1.25 * std::pow(0.6, 4)), 1e-3);
  EXPECT_NEAR(jo, 1.2030, 1e-3);
}

TEST_F(EnvironmentTest, NumericSpectra) {
  const std::string numeric = "IRRE WAVE SPEC\nS1\n100 0 0 0\nWAVE SPEC WIND\n3 2\n0 90\n";
  EXPECT_EQ(read(numeric + "0.4 1 2\n0.5 3 5\n0.6 4 1\n", 2), 0);
  // 3 frequencies, 2 directions and 3 * 2 spectrum values make 11 words.
  EXPECT_EQ(word(sy::NNWSP1), 11);
  // The cards give the values by frequency, but they are stored by direction: 1, 3, 4 for the
  // first direction, then 2, 5, 1 for the second.
  expect_values(reals(ip::WAVSP1, 1, 11),
                {0.4f, 0.5f, 0.6f, 0, 1.5707963f, 1, 3, 4, 2, 5, 1});
  EXPECT_NEAR(reals(ip::WADRP1, 1, 1)[0], 1.5707963f, 2e-7f);  // of the largest value, 5
  EXPECT_EQ(ints(ip::IIRWAV)(9), 3);
  EXPECT_EQ(ints(ip::IIRWAV)(13), 2);
  EXPECT_EQ(word(sy::NDIRWA), 2);
  // Non-increasing frequencies fail the reading whatever the print amount.
  EXPECT_EQ(read(numeric + "0.5 1 2\n0.4 3 5\n0.6 4 1\n", 1), -1);
  EXPECT_EQ(count("*** ERROR, FREQUENCIES SHOULD BE INCREASING"), 1);
  // No swell with a numeric spectrum; no direction parameters either.
  clear_output();
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n100 0 12 0\nWAVE SPEC WIND\n3 2\n0 90\n0.4\n0.5\n0.6\n"),
            -1);
  EXPECT_TRUE(shown(
      "\n *** ERROR, SWELL SPECTRUM IS NOT ALLOWED WHEN NUMERIC SPECRUM IS SELECTED\n"));
  // The frequency cards carry no spectrum values here, and that is not counted: the single error
  // is the direction group.
  EXPECT_EQ(read(numeric + "0.4\n0.5\n0.6\nWAVE DIRE PARA\n0\n"), -1);
  EXPECT_TRUE(shown("*** ERROR, DIRECTION PARAMETERS ARE ILLEGAL FOR NUMERICAL SPECTRUM"));
  // The number of directions must be given.
  clear_output();
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n100 0 0 0\nWAVE SPEC WIND\n3\n0\n0.4\n0.5\n0.6\n"), -1);
  EXPECT_TRUE(shown("NUMBER OF DIRECTIONS"));
  // 100000 frequencies times 100000 directions is 10000000000 values, again beyond a 32-bit count.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n100 0 0 0\nWAVE SPEC WIND\n100000 100000\n"), -1);
  EXPECT_TRUE(shown("TOO MANY ENVIRONMENT DATA"));
}

TEST_F(EnvironmentTest, SeaStateSubGroupChecks) {
  // Swell code 0: the swell parameters are passed over with a warning.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n11 0 0 0\nWAVE SPEC WIND\n4\nWAVE SPEC SWEL\n2 8\n"
                 "WAVE DIRE PARA\n0\n"),
            0);
  // The warning is printed in both scans, hence 2, and leaves the status at 0.
  EXPECT_EQ(count("*** WARNING, SWELL SPECTRUM PARAMETERS WILL NOT BE READ"), 2);
  // A swell with cosine spreading beside a unidirectional wind sea.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n11 0 22 1\nWAVE SPEC WIND\n4\nWAVE SPEC SWEL\n2 12\n"
                 "WAVE DIRE PARA\n0\n90 4 5\n",
                 2),
            0);
  EXPECT_TRUE(shown("COSINE"));
  EXPECT_EQ(ints(ip::IIRWAV)(12), 1);
  EXPECT_EQ(ints(ip::IIRWAV)(14), 5);
  expect_values(reals(ip::WAVSP2, 1, 2), {2, 12});
  expect_values(reals(ip::WADRP2, 1, 2), {1.5707963f, 4});
  // Missing parts are reported at the end of the sea state; a non-positive parameter counts.
  clear_output();
  // A second parameter group of a kind is refused; the first one stays.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n11 0 0 0\nWAVE SPEC WIND\n4\nWAVE DIRE PARA\n0\n"
                 "WAVE SPEC WIND\n5\n"),
            -1);
  EXPECT_TRUE(shown("*** ERROR, WIND SEA PARAMETERS ALREADY READ"));
  EXPECT_EQ(ints(ip::IIRWAV)(11), 1);
  EXPECT_EQ(reals(ip::WAVSP1, 1, 1)[0], 4.0f);
  // Three errors add up to -3: the height of -2, the swell spectrum that code 11 asks for, and the
  // direction parameters.
  EXPECT_EQ(read("IRRE WAVE SPEC\nS1\n22 0 11 0\nWAVE SPEC WIND\n-2 8\n"), -3);
  EXPECT_TRUE(shown("*** ERROR, SWELL PARAMETERS NOT FOUND"));
  EXPECT_TRUE(shown("*** ERROR, DIRECTION PARAMETERS NOT FOUND"));
  EXPECT_TRUE(shown("SIGNIFICANT WAVE HEIGHT"));
}

TEST_F(EnvironmentTest, SpectrumWindStates) {
  // Each slash keeps the default of its place, so only the 0 and the 20 come from the card.
  EXPECT_EQ(read("WIND SPEC\nW1\n1\n0 / / 20 / /\n"), 0);
  expect_values(reals(ip::RWINPA, 1, 6), {0, 10, 0.11f, 20, 1200, 0.002f});
  EXPECT_EQ(read("WIND SPEC\nW1\n6\n0 0.2 / 20\n"), -1);
  EXPECT_TRUE(shown("FREQUENCY PARAMETER"));
  EXPECT_EQ(read("WIND SPEC\nW1\n6\n0 0.1 / 20\n"), 0);
  // For this type the second value on the card goes to word 7, while word 2 holds 10 as before.
  // 0.2 was refused above, 0.1 is accepted, and a slash gives 0.025.
  expect_values(reals(ip::RWINPA, 1, 7), {0, 10, 0.125f, 20, 20, 0.002f, 0.1f});
  EXPECT_EQ(read("WIND SPEC\nW1\n6\n0 / / 20\n"), 0);
  EXPECT_EQ(reals(ip::RWINPA, 7, 1)[0], 0.025f);
  // Invalid types count one error; 7-9 and above 13 pass over the card after the type card.
  for (const auto& [type, card] : {std::pair{8, "any text"}, {14, "any text"}, {0, "0 10"}}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(read("WIND SPEC\nW1\n" + std::to_string(type) + "\n" + card + "\n"), -1);
    // The refused type is still stored in the wind state record.
    EXPECT_EQ(ints(ip::IWINPA)(5), type);
  }
}

TEST_F(EnvironmentTest, FieldWindStates) {
  // The wind files must exist when their names are read, and a one-letter content is enough for
  // these tests. The name with a dollar sign and the path with a slash check that neither
  // character cuts a name short.
  for (const char* name : {"u1", "v1", "w1", "u2", "v2", "w2", "a$b"}) write_file(name, "x");
  std::filesystem::create_directory("dir");
  write_file("dir/full.bts", "x");
  const auto box = [](const std::string& id, const std::string& levels, const std::string& files) {
    return "WIND SPEC\n" + id + "\n12\n0\n10\n" + levels + files + "0 0 0\n4 4 8\n100 100 80\n/\n";
  };
  const std::string three = "3\n0 1 1 1 1\n10 1 1 1 1\n20 1 1 1 1\n";
  const std::string six = "6\n0\n1\n2\n3\n4\n5\n";
  EXPECT_EQ(read(box("B", three, "u1\nv1\nw1\n") + box("C", six, "u2\nv2\nw2\n"), 2), 0);
  // The states share one record length, 46 words, so word 14 of the second state is word 46 + 14
  // of the array. The three values there are the spacings 100 / 4, 100 / 4 and 80 / 8.
  EXPECT_EQ(word(235), 46);
  // The files are numbered across states: u1, v1, w1 are 1 to 3 and u2, v2, w2 are 4 to 6.
  EXPECT_EQ(ints(ip::IWINPA)(16 + 3), 6);  // the second state's w-component file
  expect_values(reals(ip::RWINPA, 46 + 14, 3), {25, 25, 10});
  EXPECT_TRUE(shown("     NUMBER OF GRID POINTS . . . :        4           4           8\n"));
  // Paths are read whole; a file missing or named twice stops the reading.
  EXPECT_EQ(read("WIND SPEC\nF\n13\n90\n  dir/full.bts\na$b\n/\n"), 0);
  EXPECT_EQ(ints(ip::IWINPA)(10), 800);
  clear_output();
  EXPECT_EQ(read("WIND SPEC\nF\n11\n0\nmissing/file\n"), -999);
  EXPECT_TRUE(shown(" \n \n     *** ERROR ***  SPECIFIED WIND FILE DOES NOT EXIST:\n"
                    "     missing/file\n"));
  EXPECT_TRUE(shown("8054"));
  EXPECT_EQ(read("WIND SPEC\nF\n11\n0\nu1\nWIND SPEC\nG\n11\n0\nu1\n"), -999);
  EXPECT_TRUE(shown("*** ERROR ***  MULTIPLE USE OF LUTRAVA FILENAME : u1"));
  EXPECT_TRUE(shown("8055"));
  // Profile levels start at 0 and increase.
  const auto profile = [](const std::string& levels) {
    return "WIND SPEC\nP\n10\n0\n5 0 0\n3\n" + levels + "-20\n4\n5\n";
  };
  EXPECT_EQ(read(profile("0 1 1 1\n10 1 1 1\n50 1 1 1\n")), 0);
  expect_values(reals(ip::RWINPA, 8, 9), {5, 0, 0, 0, 0, -20, 1, 1, 5});
  clear_output();
  EXPECT_EQ(read(profile("0 1 1 1\n10 1 1 1\n10 1 1 1\n")), -999);
  EXPECT_TRUE(shown(" \n \n     *** ERROR ***  Given ZLEV not allowed. ZLEV =    10.0\n"
                    "     Wind levels have to be given in increasing order.\n"
                    "     First level has to be ZERO.\n"));
  EXPECT_TRUE(shown("8040"));
  EXPECT_EQ(read(profile("5 1 1 1\n10 1 1 1\n50 1 1 1\n")), -999);
}

TEST_F(EnvironmentTest, CurrentProfilesAreStoredDeepestFirst) {
  EXPECT_EQ(read("CURR SPEC\nC1\n3\n1.0 0 0\n0.8 0 -10\n0.2 90 -50\n"), 0);
  // The cards run from the surface down, so the profile is turned round, and speeds and directions
  // move with their levels. The 0.2 at 90 degrees comes first, with an x component of practically
  // zero and a y component of 0.2.
  expect_values(reals(ip::RCURPA, 1, 3), {-50, -10, 0});
  expect_values(reals(ip::RCURPA, 4, 3), {std::cos(1.5707963f) * 0.2f, 0.8f, 1.0f});
  expect_values(reals(ip::RCURPA, 7, 3), {0.2f, 0, 0});
  expect_values(reals(ip::RCURPA, 10, 3), {1.5707963f, 0, 0});
  // A profile already given deepest first keeps its order.
  EXPECT_EQ(read("CURR SPEC\nC1\n3\n1 0 -50\n1 0 -10\n1 0 0\n"), 0);
  expect_values(reals(ip::RCURPA, 1, 3), {-50, -10, 0});
  // The levels 0, -10, -5 go down and then up again, which is one error for the whole profile.
  EXPECT_EQ(read("CURR SPEC\nC1\n3\n1 0 0\n1 0 -10\n1 0 -5\n"), -1);
  EXPECT_EQ(count("*** ERROR, depths must be inreasing or decreasing"), 1);
  clear_output();
  EXPECT_EQ(read("CURR SPEC\nC1\n1\n-1 0 5\n"), -2);
  EXPECT_TRUE(shown("\n *** ERROR, CURRENT LEVEL CAN NOT BE POSITIVE\n"));
  EXPECT_TRUE(shown("\n *** ERROR, CURRENT SPEED SHOULD NOT BE NEGATIVE\n"));
}

TEST_F(EnvironmentTest, CurrentFromAFile) {
  std::filesystem::create_directory("data");
  write_file("data/cur$rent.dat", "STAT UNIF CURR\n1 0\nEND\n");
  // The 1 after the identifier asks for a file. The card starting with an apostrophe is passed
  // over, and the next one is taken as the name.
  EXPECT_EQ(read("CURR SPEC\nC1  1\n' the file\ndata/cur$rent.dat\nCURR SPEC\nC2\n1\n1 0 0\n"),
            0);
  EXPECT_EQ(word(sy::NNCUPA), 8);  // the file state counts 4 words in the first scan
  const View1<std::int32_t> c = ints(ip::ICURPA);
  EXPECT_EQ((std::array{c(5), c(6), c(7)}), (std::array{1, 1, 1}));
  // The name has 17 characters, so the 18th shows the blank padding. It fills words 8 to 37, the
  // end of the record, which is why word 6 of the next state is 37 + 6 below.
  EXPECT_EQ(unpack_text(c.span(8, 30), 18), "data/cur$rent.dat ");
  EXPECT_EQ(c(37 + 6), 1);  // the profile takes the words the file state left
  EXPECT_TRUE(shown(" \n \n     Current read from external file:\n \n     data/cur$rent.dat\n"));
  clear_output();
  EXPECT_EQ(read("CURR SPEC\nC1  1\n   \n"), -1);
  EXPECT_TRUE(shown(" \n \n     *** ERROR ***\n     NO external file name for current spesified\n \n"));
}

TEST_F(EnvironmentTest, CardErrorsAreCounted) {
  // An empty card inside the group is one error; the next card is looked at.
  EXPECT_EQ(read("\nCURR SPEC\nC1\n1\n1 0 0\n"), -1);
  EXPECT_EQ(count("EMPTY CARD"), 1);
  EXPECT_EQ(word(sy::NCUSTA), 1);
  // A card-reader error on a profile card.
  EXPECT_EQ(read("CURR SPEC\nC1\n1\nabc 0 0\n"), -1);
  // A fourth text line that begins with a word ends the group.
  EXPECT_EQ(read("fourth line\n"), -1);
  EXPECT_TRUE(shown("ILLEGAL MAIN DATA GROUP IDENTIFIER"));
}

// A file cut among the levels of a profile wind field ends the reading (fatal status), not at
// the card reader's end-of-file limit.
TEST_F(EnvironmentTest, AFileCutAmongTheWindLevelsIsRefused) {
  std::int32_t ierr = 0;
  // Built on read_system directly, because read would append the body and END cards and the file
  // would not end here. The state announces 20 levels and gives one.
  EXPECT_NO_THROW(ierr = read_system(std::string(kSystem) + "ENVI DATA SPEC\nt1\nt2\nt3\n"
                                         "WIND SPEC\nWND1\n10\n0\n10\n20\n0 10\n",
                                     1));
  EXPECT_EQ(ierr, -999);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - REAWND")) << output();
}

}  // namespace
}  // namespace orva::environment_group_test
