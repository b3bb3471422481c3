/*
 * Settles the time stepping of a run: its steps, method, Newmark values and load ramp. INTPAR
 * takes these stages in order. Each starts from a built-in default, lets take_key replace it by
 * the run-parameter file's value, asks the user through Dialogue, then writes the result to IP657
 * or RP658 and prints it; accepting the defaults at the start skips the middle two. DT and the
 * block layout must already be in the records, because the simulated time and the ramp are
 * computed from them. A failure ends the call and leaves what earlier stages wrote.
 */
#include "dynamics/integration_parameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/runtime_parameters.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ii = dynarr::intint;
namespace ir = dynarr::intreal;

// The dialogue of one INTPAR call.
struct Dialogue {
  // These refer to the caller's own variables, so a change made by a question carries over to the
  // next question and back to the caller.
  I32& ifile;
  I32& iresu;
  std::span<I32, 2> idword;
  bool runpar;  // a run-parameter file is in use
  I32 lpu;

  // Explanations are for a user at the dialogue; with a run-parameter file they are left out.
  void help(std::initializer_list<std::string> lines) const {
    if (runpar) return;
    const std::vector<std::string> v(lines);
    DISTEX(1, 0, static_cast<I32>(v.size()), v);
  }
  // One value of type 'I' or 'R' within LO..HI; VALUE holds the default in and the answer out.
  // False when the question failed.
  template <class T>
  bool ask(std::string_view title, std::string_view prompt, float lo, float hi, T& value) const {
    return ask2<T>(title, std::array<std::string, 1>{std::string(prompt)}, {lo, hi}, &value, nullptr);
  }
  // Asks for one value, or for two of the same type in one question when second is not null.
  // limits holds a low and a high bound for each value in turn, such as {1, 99, 2, 100} for a
  // start step and a step count. The targets hold the defaults on entry and keep them when the
  // question fails.
  template <class T>
  bool ask2(std::string_view title, std::span<const std::string> prompts,
            std::initializer_list<float> limits, T* first, T* second) const {
    const I32 n = second != nullptr ? 2 : 1;
    const char type = std::is_same_v<T, float> ? 'R' : 'I';
    // One type letter per value, so two integers give "II".
    const std::string types(static_cast<std::size_t>(n), type);
    // INPUT takes an array for each type; just the one that matches T is filled with defaults and
    // read back.
    std::array<float, 2> rval{};
    std::array<I32, 2> ival{};
    std::array<std::string, 2> cval;
    std::array<T*, 2> out = {first, second};
    for (I32 j = 0; j < n; ++j) {
      if constexpr (std::is_same_v<T, float>) {
        rval.at(static_cast<std::size_t>(j)) = *out.at(static_cast<std::size_t>(j));
      } else {
        ival.at(static_cast<std::size_t>(j)) = *out.at(static_cast<std::size_t>(j));
      }
    }
    const std::vector<float> lim(limits);
    I32 status = 0;
    INPUT(ifile, iresu, idword, title, n, types, prompts, lim, rval, ival, cval, status);
    if (status < 0) return false;
    for (I32 j = 0; j < n; ++j) {
      if constexpr (std::is_same_v<T, float>) {
        *out.at(static_cast<std::size_t>(j)) = rval.at(static_cast<std::size_t>(j));
      } else {
        *out.at(static_cast<std::size_t>(j)) = ival.at(static_cast<std::size_t>(j));
      }
    }
    return true;
  }
};

// The run-parameter value of KEY as the default of a question with limits LO..HI; false (with
// the report) when the file's value lies outside them.
template <class T, class P>
bool take_key(const RunParam<P>& param, std::string_view key, float lo, float hi, T& value,
              I32 lpu) {
  // Without the key the built-in default in value stands, and that is no error.
  if (!param.given) return true;
  // The value takes the question's type before the test, so the limits apply to the number that
  // would really be used.
  const T v = static_cast<T>(param.value);
  if (static_cast<float>(v) < lo || static_cast<float>(v) > hi) {
    if (lpu > 0) {
      // The limits of start and clutch steps come from the run itself: name them.
      write_line(lpu, " *** ERROR *** Run-time parameter " + std::string(key) +
                          " outside the limits of its question");
      // Whole numbers print without a decimal point, so 5000 shows as "5000". The bound of 1e15
      // keeps the cast within 64 bits; larger and fractional values go through fmt_g, with its
      // leading blanks cut off.
      const auto shown = [](double x) {
        if (x == std::trunc(x) && std::fabs(x) < 1.0e15) {
          return std::to_string(static_cast<std::int64_t>(x));
        }
        const std::string g = fmt_g(x, 15, 7);
        return g.substr(g.find_first_not_of(' '));
      };
      write_line(lpu, "     " + std::string(key) + " = " + shown(static_cast<double>(param.value)) +
                          ": the question takes " + shown(lo) + " to " + shown(hi));
    }
    return false;
  }
  // Reached after the limits have been passed, so a refused value never replaces the default.
  value = v;
  return true;
}

}  // namespace

void INTPAR(std::span<const I32> IP650, std::span<I32> IP657, std::span<float> RP658, I32& IFILE,
            I32& IRESU, std::span<I32, 2> IDWORD, I32 IQUIET, I32 ITERM, I32 LPU, I32& ierr) {
  const auto p650 = layout::record_view(dynarr::simpar::kLayout, View1<const I32>(IP650));
  const auto ip = layout::record_view(dynarr::intint::kLayout, View1<I32>(IP657));
  const auto rp = layout::record_view(dynarr::intreal::kLayout, View1<float>(RP658));
  // The fail lambda reads label when it is called, so each stage must set its own number before
  // its first possible failure.
  I32 label = 110;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INTPAR", label, LPU, ierr);
  };
  const RuntimeParameters& run = RUNTIMEPARAMETERS();
  const Dialogue dlg{IFILE, IRESU, IDWORD, run_flags().RUNPAR_FILE_GIVEN, LPU};
  for (const char* line : {"============================", "== INTEGRATION PARAMETERS ==",
                           "============================"}) {
    PRITEX(line, LPU);
    if (IQUIET == 0 && ITERM > 0) write_line(ITERM, line);
  }
  // With a run-parameter file the question about defaults is skipped and all the others are asked,
  // or the file's values would go unused.
  bool ask = true;
  if (!dlg.runpar) {
    I32 idef = 0, ians = 0, status = 0;
    YESNO(IFILE, IRESU, IDWORD, "Default integration parameters ?", idef, ians, status);
    if (status < 0) return fail();
    ask = ians == 0;
  }

  // Simulation time.
  label = 120;
  // The run can't go beyond the smaller of the two step counts, and that count is also the default
  // length.
  const I32 m = std::min(p650(dynarr::simpar::kMaxSteps), p650(dynarr::simpar::NT));
  I32 istart = 1, ntsim = m;
  // Tested ahead of take_key, which would fail as well but could not say where the limit comes
  // from.
  if (ask && run.number_simulation_steps.given &&
      static_cast<std::int64_t>(run.number_simulation_steps.value) > m) {
    // Name the limit and where it comes from: the value alone leaves the user guessing.
    const I32 nfft = p650(dynarr::simpar::NFFT);
    // The limit is put down to NFFT when it is exactly that power of two, such as 2048 for NFFT
    // 11. The range of 1 to 30 keeps the shift within a positive 32-bit integer.
    const bool fft = nfft >= 1 && nfft <= 30 && m == (I32{1} << nfft);
    const std::string limit =
        fft ? " steps, 2**NFFT with NFFT = " + std::to_string(nfft) +
                  " of the generated waves or wind (power_of_2_fft)"
            : " steps, the largest count this run's set-up allows";
    const std::string text = " *** ERROR *** number_simulation_steps = " +
                             std::to_string(run.number_simulation_steps.value) +
                             " is more than the run takes: " + std::to_string(m) + limit;
    write_line(LPU, text);
    // When both units are the same the message would appear twice.
    if (ITERM > 0 && ITERM != LPU) write_line(ITERM, text);
    return fail();
  }
  if (ask) {
    const float fm = static_cast<float>(m);
    // The start stops at m - 1 and the count begins at 2, so for m = 2048 the start may be 1 to
    // 2047 and the count 2 to 2048.
    if (!take_key(run.start_simulation_step, "start_simulation_step", 1.0F, fm - 1, istart, LPU) ||
        !take_key(run.number_simulation_steps, "number_simulation_steps", 2.0F, fm, ntsim, LPU)) {
      return fail();
    }
    dlg.help({"Specification of simulation time:", "---------------------------------",
              "ISTART : start time step of simulation",
              "NTSIM  : no. of time steps to be simulated"});
    const std::array<std::string, 2> prompts = {"Start time step - ISTART",
                                                "No. of time steps - NTSIM"};
    if (!dlg.ask2("Specification of simulation time", prompts, {1.0F, fm - 1, 2.0F, fm}, &istart,
                  &ntsim)) {
      return fail();
    }
  }
  I32 last = istart + ntsim - 1;
  // Start and count are each within limits, but together they can run past the end. Start 20 with
  // 90 steps would end at 109; for m = 100 the last step becomes 100 and the count 81.
  if (last > m) {
    last = m;
    ntsim = m - istart + 1;
  }
  ip(ii::ISTART) = istart;
  ip(ii::kLastStep) = last;
  ip(ii::NTSIM) = ntsim;
  const float dt = rp(ir::DT);
  // Uses the shortened count: 81 steps of 0.5 s give 40.5 s.
  rp(ir::kSimulatedTime) = static_cast<float>(ntsim) * dt;
  PRITEX("Simulation time:", LPU);
  PRITEX("----------------", LPU);
  PRIINT("Start time step of simulation", "ISTART", istart, 0, "", LPU);
  PRIINT("No of time steps to simulate", "NTSIM", ntsim, 0, "", LPU);

  // Method.
  label = 130;
  I32 intmet = 2;
  if (ask) {
    if (!take_key(run.integration_method, "integration_method", 1.0F, 3.0F, intmet, LPU)) {
      return fail();
    }
    dlg.help({"Integration method:", "-------------------", "INTMET = 1 : Euler",
              "       = 2 : Runge kutta", "       = 3 : Newmark"});
    if (!dlg.ask("", "Integration method - INTMET", 1.0F, 3.0F, intmet)) return fail();
  }
  ip(ii::INTMET) = intmet;
  static constexpr std::array<std::string_view, 3> kMethods = {"Euler", "Runge kutta", "Newmark"};
  // The clamp keeps the index inside the three names whatever number the question returned.
  PRIINT("Integration method ", "INTMET", intmet, 0,
         kMethods.at(static_cast<std::size_t>(std::clamp(intmet, 1, 3) - 1)), LPU);

  // Newmark parameters.
  if (intmet == 3) {
    label = 140;
    float beta = 0.16666667F, gamma = 0.5F;
    I32 niter = 1;
    if (ask) {
      if (!take_key(run.integration_parameter_1, "integration_parameter_1", 0.0F, 1.0F, beta, LPU) ||
          !take_key(run.integration_parameter_2, "integration_parameter_2", 0.0F, 1.0F, gamma,
                    LPU)) {
        return fail();
      }
      dlg.help({"Specifcation of parameters, newmark", "-----------------------------------"});
      const std::array<std::string, 2> prompts = {"BETA", "GAMMA"};
      if (!dlg.ask2("Integration parameters", prompts, {0.0F, 1.0F, 0.0F, 1.0F}, &beta, &gamma)) {
        return fail();
      }
      // The corrector count is given as a real; its integer part counts.
      const RunParam<float> truncated{std::trunc(run.integration_parameter_3.value),
                                      run.integration_parameter_3.given};
      if (!take_key(truncated, "integration_parameter_3", 1.0F, 10.0F, niter, LPU)) return fail();
      if (!dlg.ask("", "Max number of iterations    - NITER ", 1.0F, 10.0F, niter)) return fail();
    }
    rp(ir::BETA) = beta;
    rp(ir::GAMMA) = gamma;
    ip(ii::NITER) = niter;
    PRITEX("Integration parameters:", LPU);
    PRITEX("-----------------------", LPU);
    PRIREA("Newmark parameter", "BETA", beta, 0, "", LPU);
    PRIREA("Newmark parameter", "gamma", gamma, 0, "", LPU);
    PRIINT("Max number of iterations", "NITER", niter, 0, "", LPU);
  }

  // Load-ramp steps: at most the steps the result blocks cover (a last block of 0 is full).
  label = 150;
  const I32 nblk = ip(intpar::kBlockLength);
  const I32 lastblock = ip(intpar::kLastBlockValues) == 0 ? nblk : ip(intpar::kLastBlockValues);
  // Two blocks of 1024 with a last count of 976 cover 1024 + 976 = 2000 steps; with a last count
  // of 0 they cover 2048.
  const I32 covered = (ip(intpar::kBlocks) - 1) * nblk + lastblock;
  // The default ramp lasts 50 s: 100 steps at DT 0.5. At DT 0.01 it would be 5000 steps and is cut
  // to the steps covered. DT must be above zero, as it divides here.
  I32 ntcl = std::min(static_cast<I32>(std::lround(50.0F / dt)), covered);
  if (ask) {
    // The short-circuit keeps the question from being asked when the file's value was refused.
    // Zero is allowed and means no ramp steps.
    if (!take_key(run.number_clutch_steps, "number_clutch_steps", 0.0F,
                  static_cast<float>(covered), ntcl, LPU) ||
        !dlg.ask("", "Number of time steps for clutch", 0.0F, static_cast<float>(covered), ntcl)) {
      return fail();
    }
  }
  ip(ii::NTCL) = ntcl;
  PRIINT("Number of clutch time steps", "NTCL", ntcl, 0, "", LPU);
}

}  // namespace orva
