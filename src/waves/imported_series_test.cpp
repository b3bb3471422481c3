/*
 * Runs IMPWAV, IMPWIN, MTRAN and CURVEL on small inputs and compares the returned numbers and the
 * console text with values worked out by hand or by other routines of the library. The two
 * fixtures keep the arguments of an import as members, so what one import returns is still there
 * when a test imports again. A test that needs a series writes it to a file first, then queues the
 * typed answers, then calls the import. The output arrays start at a marker value, 3 for waves and
 * 5 for wind, which shows whether an import left them alone.
 */
#include "waves/imported_series.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <fstream>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "numerics/complex_interpolation.h"
#include "records/keyed_records.h"
#include "runadmin/runtime_parameters.h"
#include "signal/wave_spectra.h"
#include "waves/fft_kinematics.h"

namespace orva::imported_series_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kOut = kConsoleOutput;
constexpr double kPi = 3.141592653589793;
constexpr I32 kNt = 4096;
// With kNt this spans 2048 s, so neighbouring Fourier bins lie 2 pi / 2048 rad/s apart.
constexpr float kDt = 0.5f;
constexpr float kDepth = 50.0f;

void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// An ASCII series file of n samples f(k), k = 0 .. n - 1, at interval samp.
template <class F>
void series_file(const std::string& name, I32 n, float samp, F f) {
  std::ofstream out(name);
  // The header is the sample count, the interval in seconds and two free text lines; the samples
  // follow, one to a line.
  out << n << "\n" << samp << "\nmeasured\nseries\n";
  for (I32 k = 0; k < n; ++k) out << fmt_e(f(k), 16, 8) << "\n";
}

class ImportedWaveTest : public test_support::FolderConsoleTest {
 protected:
  std::vector<float> fourier = std::vector<float>(kNt + 2, 3.0f);
  std::array<I32, 14> rec{};
  std::array<float, 3> freq{};
  std::array<I32, 2> idword{};
  // nsteps starts above kNt, so a returned 4096 or 100 shows that the series limited the steps.
  I32 ifile = 0, iresu = 1, flag = 0, ncomp = 0, nfirst = 0, nsteps = 10000, ierr = 0;

  // The import of a sea toward `beta` with the answers typed.
  void import(const std::string& answers, float beta = 0.0f) {
    // The answers are queued before the call because the import reads them while it runs. Each
    // newline ends one answer, and an empty one takes the default.
    type(answers);
    const std::array<float, 2> dirpair = {beta, 2.0f};
    IMPWAV(9.81f, kDepth, dirpair, rec, flag, fourier, kNt, kDt, ncomp, nfirst, freq, nsteps,
           ifile, iresu, idword, kOut, ierr);
  }
  // The elevation at the origin from the imported components, as the FFT kinematics form it.
  std::vector<float> elevation_at_origin(float beta) {
    WaveSeas s;
    s.NW1 = ncomp;
    s.NDIR1 = 1;
    // The import moved the components down to bin 0; this offset puts them back at their true
    // bins, so component 0 counts as bin nfirst again.
    s.IOFF1 = nfirst;
    const std::array<float, 3> dir = {beta, std::sin(beta), std::cos(beta)};
    const std::array<float, 5> frec = {freq[0], freq[1], freq[2], 0.0f, 0.0f};
    // The sea holds views of these local arrays, which therefore have to live until WAVEVA has
    // returned.
    s.DIR1 = dir;
    s.A1 = std::span(reinterpret_cast<const std::complex<float>*>(fourier.data()), kNt / 2 + 1);
    s.FREC = frec;
    const I32 nf = kNt / 2 + 1;
    std::vector<std::complex<float>> out(static_cast<std::size_t>(nf));
    const std::array<I32, 1> el = {0};
    I32 status = 0;
    WAVEVA(kNt, 9.81f, kDepth, 0.0f, 0.0f, 0.0f, nf, s, 1, 0, el, {}, out, {}, kOut, status);
    EXPECT_EQ(status, 0) << output();
    // The result is read as reals: kNt / 2 + 1 complex bins give kNt + 2 of them, and the last two
    // are not part of the series.
    const float* f = reinterpret_cast<const float*>(out.data());
    return std::vector<float>(f, f + kNt);
  }
};

// A sine of 20.48 s lies on bin 100 of 4096 steps of 0.5 s.
double sine(I32 k, double shift = 0.0) { return std::sin(2 * kPi * 100 * k / kNt + shift); }

TEST_F(ImportedWaveTest, AWaveMeasuredAtTheOriginComesBackThere) {
  series_file("wave.asc", kNt, kDt, [](I32 k) { return sine(k); });
  import("y\n\n\n0 0\n\n\n");
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(nsteps, kNt);
  // T_c 40: NT DT / T_c = 51.2, so bins 0 to 50 are dropped; the strongest bin is 100.
  EXPECT_EQ(nfirst, 51);
  // The components stop below five times the strongest bin: bins 51 to 499 make 449 components.
  EXPECT_EQ(ncomp, 5 * 100 - 51);
  const float dw = static_cast<float>(2 * kPi / (kNt * kDt));
  EXPECT_FLOAT_EQ(freq[0], dw);
  EXPECT_FLOAT_EQ(freq[1], 51 * dw);
  // The highest component is bin 51 + 449 - 1 = 499, not 500, since both ends are counted.
  EXPECT_FLOAT_EQ(freq[2], (449 + 51 - 1) * dw);
  std::array<I32, 1> packed{};
  CHAHOL("wave", packed, 4);
  const View1<const I32> words{rec};
  EXPECT_EQ(words(1), packed[0]);  // the first four characters of the file name
  EXPECT_EQ(words(9), 449);        // components
  EXPECT_EQ(words(13), 1);         // one direction
  // Nothing is left above the moved bins.
  const View1<const float> f{fourier};
  // Bin 51 moved to 0 and bin 2047 to 1996. The first real checked, one-based 3995, belongs to bin
  // 1997, where bin 2048 would have landed.
  for (I32 i = 2 * (kNt / 2 - 51) + 1; i <= kNt + 2; ++i) EXPECT_EQ(f(i), 0.0f) << i;
  const std::vector<float> eta = elevation_at_origin(0.0f);
  for (I32 k = 0; k < kNt; ++k) ASSERT_NEAR(eta.at(k), sine(k), 1e-4) << k;
  EXPECT_TRUE(shown("Time step read from time series file is  0.5000 sec.")) << output();
  // The last of 4096 samples lies at 4095 * 0.5 = 2047.5 s.
  EXPECT_TRUE(shown("  range ( 0. :    2047.5     ) seconds")) << output();
  EXPECT_TRUE(shown("Wave direction    0.00 deg. results in a\n transformation distance of   0.00 m"));
}

TEST_F(ImportedWaveTest, AWaveMeasuredDownstreamIsMovedBackToTheOrigin) {
  series_file("wave.asc", kNt, kDt, [](I32 k) { return sine(k); });
  import("y\n\n\n100 0\n\n\n");
  ASSERT_EQ(ierr, 0) << output();
  // For waves toward direction 0 the origin lies 100 m upstream of a gauge at x = 100, hence the
  // negative distance.
  EXPECT_TRUE(shown("transformation distance of-100.00 m")) << output();
  I32 status = 0;
  // The period 20.48 s is that of bin 100, 2048 / 100, so k is the wave number of the sine in the
  // file.
  const double k = WAVNUM(3.14159265f, static_cast<float>(2 * kPi / 20.48), 9.81f, kDepth, kOut,
                          status);
  const std::vector<float> eta = elevation_at_origin(0.0f);
  // A crest passes the origin before it reaches the gauge, so the phase there is ahead by k * 100.
  // Turning by -k X with X = -100 gives this same positive shift.
  for (I32 n = 0; n < kNt; ++n) ASSERT_NEAR(eta.at(n), sine(n, k * 100), 1e-4) << n;
}

TEST_F(ImportedWaveTest, ModelScaleStretchesTimeAndHeight) {
  // At scale 4 samples of 0.25 s are 0.5 s apart: copied as they are, heights times 4.
  series_file("wave.asc", 100, 0.25f, [](I32 k) { return 0.01 * k; });
  import("y\nwave.asc\n4\n0 0\n\n\n");
  ASSERT_EQ(ierr, 0) << output();
  // The 100 samples replace the 10000 steps asked for, because the series covers no more.
  EXPECT_EQ(nsteps, 100);
  // The step is printed as it stands in the file, before scaling, while the range below is in
  // scaled time: 99 * 0.25 * sqrt(4) = 49.5 s.
  EXPECT_TRUE(shown("Time step read from time series file is  0.2500 sec.")) << output();
  EXPECT_TRUE(shown("  range ( 0. :    49.500     ) seconds")) << output();
}

TEST_F(ImportedWaveTest, AMissingFileAsksAgainOrEndsABatchRun) {
  import("y\nnone.asc\n\n");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(flag, 0);  // DROP: the sea is generated from its spectrum
  // The name is printed in a field of 256 characters: 8 for none.asc and 248 blanks.
  EXPECT_TRUE(shown(" *** ERROR *** File none.asc" + std::string(248, ' ') + " not found\n"));
  EXPECT_EQ(fourier.at(0), 3.0f);

  clear_output();
  // From here a missing file ends the import instead of asking again, so no further answer is
  // queued.
  I32 batch = 1;
  SETVOK(vsw::IBATCH, batch);
  import("y\nnone.asc\n");
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - IMPWAV")) << output();
  EXPECT_TRUE(shown("LABEL 1000,")) << output();
}

// The wave file of a batch run holding more samples than a series takes, in one repeat item:
// refused at once, before room is made for them, and the import ends.
TEST_F(ImportedWaveTest, AFileOfMoreSamplesThanASeriesHoldsEndsABatchImport) {
  I32 batch = 1;
  SETVOK(vsw::IBATCH, batch);
  struct Case {
    std::string item, message;
  };
  // The first repeat count exceeds the limit of 16777216 but not the header's 999999999. The
  // second, 2^31 - 1, exceeds both and is reported as a reading error at sample 1.
  for (const Case& c : {Case{"20000000*0.5", " *** ERROR ** MORE THAN 16777216 SAMPLES\n"},
                        Case{"2147483647*0", " *** ERROR reading sample      1\n"}}) {
    SCOPED_TRACE(c.item);
    clear_output();
    write("many.asc", "999999999\n1\n\n\n" + c.item + "\n");
    import("y\nmany.asc\n");
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown(c.message)) << output();
    EXPECT_EQ(fourier.at(0), 3.0f);
  }
}

TEST_F(ImportedWaveTest, NoAndDropLeaveTheSeaToItsSpectrum) {
  import("n\n");
  EXPECT_EQ(flag, 0);
  // After a no, the file name must not be asked for, since nothing would use the answer.
  EXPECT_FALSE(shown("Name of wave-file"));
  clear_output();
  import("y\nDROP\n");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(flag, 0);
  // Steps and components keep the caller's values, so the generated sea runs for its full length.
  EXPECT_EQ(nsteps, 10000);
  EXPECT_EQ(fourier.at(0), 3.0f);
}

TEST_F(ImportedWaveTest, TheRunParameterFileGivesTheDefaults) {
  series_file("measured.asc", kNt, kDt, [](I32 k) { return sine(k); });
  I32 status = 0;
  INIT_RUNTIMEPARAMETERS(1, status);
  // This test writes no wave.asc, so an import that used the typed name instead of this one would
  // not find its file.
  set_runtime_text("wave_file_name", "measured.asc", status);
  set_runtime_real("wave_hp_cut_of_period", 100.0f, status);
  ASSERT_EQ(status, 0);
  // Yes is the default; the file named in the run-parameter file replaces the answer.
  import("\nwave.asc\n\n0 0\n\n\n");
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(shown("     Wave have been read from file: measured.asc")) << output();
  EXPECT_EQ(nfirst, 20);  // NT DT / 100 = 20.48
}

TEST_F(ImportedWaveTest, AWaveNumberThatCannotBeFoundFailsTheImport) {
  series_file("wave.asc", kNt, kDt, [](I32 k) { return sine(k); });
  type("y\n\n\n100 0\n\n\n");
  const std::array<float, 2> dirpair = {0.0f, 2.0f};
  // The call is made directly because the helper fixes gravity at 9.81. A NaN gravity gives no
  // wave number, and the gauge at 100 m makes the import need one in order to move the wave.
  IMPWAV(std::nanf(""), kDepth, dirpair, rec, flag, fourier, kNt, kDt, ncomp, nfirst, freq,
         nsteps, ifile, iresu, idword, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - IMPWAV")) << output();
  EXPECT_TRUE(shown("LABEL 2000,")) << output();
}

TEST(MoveWave, AWaveAtTheOriginIsNotMoved) {
  std::vector<float> f(kNt + 2);
  for (std::size_t i = 0; i < f.size(); ++i) f.at(i) = static_cast<float>(i % 7) - 3.0f;
  const std::vector<float> before = f;
  I32 ierr = 0;
  MTRAN(9.81f, f, kNt, kDt, 0.0f, kDepth, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  // The comparison is exact: with distance 0 not even rounding may change a value.
  EXPECT_EQ(f, before);
}

class ImportedWindTest : public test_support::FolderConsoleTest {
 protected:
  std::array<I32, 2> idword{};
  I32 ifile = 0, iresu = 1, ncover = 0, flag = 0, ierr = 0;
  std::vector<float> along = std::vector<float>(64, 5.0f), across = std::vector<float>(64, 5.0f);

  void import(I32 idim, const std::string& answers, float dt = 1.0f) {
    type(answers);
    // The first element is the wind direction; at 0 the directions in a file are also the
    // directions of the velocities.
    const std::array<float, 4> rwin = {0.0f, 10.0f, 0.12f, 15.0f};
    IMPWIN("HULL", idim, rwin, along, across, 64, dt, ncover, flag, ifile, iresu, idword, kOut,
           ierr);
  }
};

// Time and speed both scale by the square root of the length scale, here 2.
TEST_F(ImportedWindTest, ScaleMultipliesTimeStepAndSpeedsBySqrtScale) {
  // 0.5 s at scale 4 is 1 s: copied; each speed doubled.
  write("wind.asc", "3\n0.5\nspeed\nm/s\n10 11 12\n");
  import(1, "\n4\n");
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(ncover, 3);
  // The fourth value is 0 and not the marker 5: steps beyond the file are cleared.
  EXPECT_EQ(std::vector<float>(along.begin(), along.begin() + 4),
            (std::vector<float>{20, 22, 24, 0}));
  EXPECT_TRUE(shown("Time step read from file is 0.5000 sec.")) << output();
  // The same file at scale 1 is resampled to 1 s: every second sample.
  import(1, "\n\n");
  // Three samples at 0.5 s end at 1.0 s, which covers the steps at 0 and 1 s.
  EXPECT_EQ(ncover, 2);
  EXPECT_EQ(std::vector<float>(along.begin(), along.begin() + 3), (std::vector<float>{10, 12, 0}));
}

TEST_F(ImportedWindTest, AnIntervalWithinOneInAHundredMillionIsCopied) {
  // The interval differs from the step by one part in 10^9, so the samples are taken over
  // unchanged.
  write("wind.asc", "3\n1.000000001\nspeed\nm/s\n10 11 12\n");
  import(1, "\n\n");
  EXPECT_EQ(ncover, 3);
  write("wind.asc", "3\n1.0001\nspeed\nm/s\n10 11 12\n");
  import(1, "\n\n");
  // The last sample lies at 2.0002 s, so steps 0, 1 and 2 are still covered. The value at 1 s now
  // falls just before the second sample, slightly under 11.
  EXPECT_EQ(ncover, 3);
  EXPECT_NE(along.at(1), 11.0f);  // resampled
}

TEST_F(ImportedWindTest, ATwoDimensionalWindFillsBothSeries) {
  write("pairs.asc", "4\n1.0\n2\n10 0\n10 90\n10 180\n10 270\n");
  import(2, "pairs.asc\n\n");
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(ncover, 4);
  const std::vector<float> x(along.begin(), along.begin() + 5), y(across.begin(), across.begin() + 5);
  // Direction 90 gives (0, 10) and 180 gives (-10, 0); the fifth value is past the file and
  // cleared.
  const std::vector<float> ex = {10, 0, -10, 0, 0}, ey = {0, 10, 0, -10, 0};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(x.at(k), ex.at(k), 1e-5) << k;
    EXPECT_NEAR(y.at(k), ey.at(k), 1e-5) << k;
  }
  EXPECT_TRUE(shown("assumed to be RELATIVE to wind dir. at \"sys-file\"")) << output();
  EXPECT_TRUE(shown("\n     Wind series acting on body HULL\n"
                    "      have have been read from file: pairs.asc\n"))
      << output();
}

TEST_F(ImportedWindTest, DropAndMissingFiles) {
  import(1, "DROP\n");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(along.at(0), 5.0f);
  import(1, "none.asc\n\n");  // not found: the default becomes DROP
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(flag, 0);
  // The wind file name is printed in 120 characters, 8 for the name and 112 blanks.
  EXPECT_TRUE(shown(" *** ERROR *** File none.asc" + std::string(112, ' ') + " not found.\n"));
  I32 batch = 1;
  SETVOK(vsw::IBATCH, batch);
  import(1, "none.asc\n");
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - IMPWIN")) << output();
}

TEST(CurrentProfile, ValuesBetweenAndBeyondTheLevels) {
  const std::vector<float> z = {-100, -50, -10}, a = {0.2f, 0.6f, 1.0f}, b = {0, 0, 0.5f},
                           c = {0.1f, 0.3f, 0.5f};
  struct Case {
    I32 n;
    float zz, a, b, c;
  };
  float ea = 0, eb = 0, ev = 0;
  // The expected horizontal current comes from INTXYM itself, so the case at -30 checks which two
  // levels CURVEL picks and not the interpolation rule.
  INTXYM(-50, 0.6f, 0, -10, 1.0f, 0.5f, -30, ea, eb, ev);
  // In order: no levels, above the surface, below the table, a single level, between the top level
  // and the surface, between two levels, and exactly on the lowest level. At -30, midway between
  // -50 and -10, C is (0.3 + 0.5) / 2 = 0.4.
  for (const Case& k : {Case{0, -20, 0, 0, 0}, Case{3, 1, 0, 0, 0}, Case{3, -200, 0.2f, 0, 0.1f},
                        Case{1, -20, 0.2f, 0, 0.1f}, Case{3, -5, 1.0f, 0.5f, 0.5f},
                        Case{3, -30, ea, eb, 0.4f}, Case{3, -100, 0.2f, 0, 0.1f}}) {
    // The results start at 9 so that the zero cases prove that CURVEL writes its outputs.
    float ra = 9, rb = 9, rc = 9;
    I32 ierr = 0;
    CURVEL(z, a, b, c, k.n, k.zz, ra, rb, rc, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(ra, k.a) << k.zz;
    EXPECT_FLOAT_EQ(rb, k.b) << k.zz;
    EXPECT_FLOAT_EQ(rc, k.c) << k.zz;
  }
  // Levels that do not rise fail the interpolation of the vertical component.
  const std::vector<float> flat = {-50, -50, -10};
  float ra = 9, rb = 9, rc = 9;
  I32 ierr = 0;
  CURVEL(flat, a, b, c, 3, -30, ra, rb, rc, kOut, ierr);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::imported_series_test
