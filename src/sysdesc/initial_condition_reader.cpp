/*
 * Restores a run's starting state from an initial-condition file: it opens the file if asked,
 * loads its data base into the workspace IWA, and rebuilds from it the array table, the body
 * system, the identifier map and the body start data. REAINI does this in a fixed order, since
 * later steps read arrays that earlier ones brought in. It ends by printing the stored texts and a
 * frame naming the file. TwoUnits sends these prints to the print unit and, in an interactive run,
 * to the terminal as well.
 */
#include "sysdesc/initial_condition_reader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "records/keyed_records.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/print_heading.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"
#include "sysdesc/batch_body_count.h"

namespace orva::REAINI_MOD {
namespace {

namespace sy = sysdb::isys;
namespace sv = sysdb::isys_saved;
namespace ip = sysdb::ipdms;
namespace tx = sysdb::texts;

// Highest array number the start-index table is filled for.
constexpr std::int32_t kHighestArray = 649;
// This length and kNameWords belong together: 60 characters fill 15 words at four characters each.
constexpr std::size_t kNameLength = 60;
constexpr std::size_t kReturnedNameLength = 23;
constexpr std::int32_t kNameWords = 15;
constexpr std::int32_t kLineWords = 15;
// Characters between the two border signs, so a frame line is 73 wide.
constexpr std::int32_t kFrameWidth = 71;

// Each line to the print unit and, in an interactive run, to the terminal.
class TwoUnits {
 public:
  TwoUnits(std::int32_t lpu, std::int32_t iterm, std::int32_t ibatch)
      : lpu_(lpu), iterm_(iterm), both_(ibatch == 0) {}
  // Unlike raw(), which writes the line directly, this goes through PRITEX, the routine that also
  // prints headings and echoes elsewhere.
  void text(std::string_view line) const {
    PRITEX(line, lpu_);
    if (both_) PRITEX(line, iterm_);
  }
  void blank(std::int32_t n) const {
    PRILFD(n, lpu_);
    if (both_) PRILFD(n, iterm_);
  }
  void raw(std::string_view line) const {
    write_line(lpu_, line);
    if (both_) write_line(iterm_, line);
  }
  void errmes(std::int32_t label, std::int32_t ierr) const {
    ERRMES("REAINI", label, lpu_, ierr);
    if (both_) ERRMES("REAINI", label, iterm_, ierr);
  }

 private:
  std::int32_t lpu_, iterm_;
  bool both_;
};

// Prints two blocks of three lines, 15 words each, starting at words 1, 16 and 31 of the block. It
// does no size check of its own: REAINI first makes sure that the texts reach the end of the last
// TXINI line.
void print_texts(const TwoUnits& out, View1<const std::int32_t> texts) {
  const auto system_texts = layout::record_view(tx::kSystemTextLayout, texts);
  const auto lines = [&](layout::word_t<tx::kSystemTextLayout> first) {
    for (std::int32_t k = 0; k < 3; ++k) {
      out.text(unpack_text(system_texts.from(first).span(k * kLineWords + 1, kLineWords),
                           kLineWords * tx::kCharsPerWord));
    }
  };
  out.blank(2);
  out.text("SYSTEM DESCRIPTION TEXT - TXSYS");
  out.text("-------------------------------");
  out.blank(1);
  lines(tx::TXSYS);
  out.blank(2);
  out.text("INITIAL CONDITION TEXT - TXINI");
  out.text("------------------------------");
  out.blank(1);
  lines(tx::TXINI);
}

void print_frame(const TwoUnits& out, std::string_view name, std::string_view run_date,
                 std::string_view version, std::string_view link_date) {
  const std::string rule = "+" + std::string(kFrameWidth, '-') + "+";
  out.blank(2);
  out.text(rule);
  out.text("!   Initial condition is successfully read from : " + std::string(22, ' ') + "!");
  out.text("!   " + pad(name, kNameLength) + std::string(8, ' ') + "!");
  out.text("!   run " + pad(run_date, 17) + "  by BALDIX V" + pad(version, 8) + " linked " +
           pad(link_date, 17) + " !");
  out.text(rule);
}

}  // namespace

// On return ierr is 0 for success, -1 for a failed step and -10 when the file itself carries an
// error flag. A negative ierr on entry is a failure too, but the identifier map has been reset by
// then.
void REAINI(std::string_view SYSID, std::string_view INIID, IntView IWA, RealView RWA,
            std::span<std::int32_t> IPDMS, std::int32_t NWIWA, std::int32_t NAMOPT,
            std::int32_t IOPEN, std::int32_t /*IDUM*/, std::string& FILNAM, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr, const BodySystemServices& services) {
  const std::span<std::int32_t> iwa = IWA.all();
  std::int32_t label = 99;
  // Takes label by reference, so the message shows the value current at the time of the call. Set
  // label before each new step, or its failure is reported under the step before.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("REAINI", label, LPU, ierr);
  };
  RESET_MAP();
  if (ierr < 0) return fail();

  // The name: as the caller gives it when the file is named by hand, else FILADM's.
  std::string name = NAMOPT == 0 ? pad(FILNAM, kNameLength) : std::string(kNameLength, ' ');
  std::int32_t status = 0;
  // With any other IOPEN nothing is opened here: the file must already be connected to the
  // initial-condition unit, and FILNAM returns unchanged.
  if (IOPEN == 0) {
    label = 100;
    FILADM(2, fadm::kOpenExisting, NAMOPT, ftype::kInitialCondition, SYSID, INIID, name, IFILE,
           IRESU, IBATCH, ITERM, LPU, status);
    if (status < 0) return fail();
    // The caller gets back the first 23 characters of the name, while the full 60 stay in `name`.
    FILNAM = name.substr(0, kReturnedNameLength);
  }

  label = 200;
  DMSLOD(iwa, NWIWA, ISETMC(mc::kInitialConditionUnit), ISETMC(mc::kFirstRecord), LPU, label,
         status);
  if (status != 0) {
    // The transfer error names a unit only: say which file it is, on the screen too.
    const std::string file = units().inquire(ISETMC(mc::kInitialConditionUnit)).name;
    // The error-code form does not throw, so a file that cannot be examined still gets the general
    // message and the normal failure return.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const std::string line = " *** The initial-condition file " + file +
                             (!ec && size == 0 ? " is empty" : " holds no readable data base");
    if (!file.empty()) {
      write_line(LPU, line);
      // Skipped when the terminal is the print unit, which would show the line twice.
      if (ITERM > 0 && ITERM != LPU) write_line(ITERM, line);
    }
    return fail();
  }
  label = 210;
  DMSIN(iwa, ip::ISYS, -99, 150, -kHighestArray, 0, label, status);
  if (status != 0) return fail();
  label = 250;
  const View1 table(IPDMS);
  // CORADA is later told to fill the table up to kHighestArray, so a shorter one is refused before
  // anything is stored in it.
  if (table.size() < kHighestArray) return fail();
  DMSPNT(iwa, ip::ISYS, table(ip::ISYS), label, status);
  if (status < 0) return fail();
  // A view into IWA, not a copy. It is used down to the end of the routine, so the calls in
  // between must leave this array where it is.
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<std::int32_t>(iwa, ip::ISYS));
  // A file of another layout: the words read below are not there.
  if (isys.size() < sv::kWordsRead) return fail();

  const TwoUnits out(LPU, ITERM, IBATCH);
  // This one word steers three cases: negative stops here, kBodySystemSaved reloads the body
  // system further down, and other values go on without a reload.
  if (isys(sv::kBodySystem) < 0) {
    // Returns directly instead of through fail(), which would replace -10 by -1.
    ierr = -10;
    out.blank(2);
    out.raw(" *** ERROR FLAG ON INIFIL, JOB ABORTED ***");
    out.blank(1);
    out.raw("     FOR IDENTIFICATION OF ERROR :");
    out.raw("     CHECK OUTPUT FILE FROM THE BALDIX ");
    out.raw("     RUN WHERE THIS DATA WHERE GENERATED");
    out.errmes(label, ierr);
    return;
  }
  BATCH_NBODY() = isys(sy::NBDY);

  label = 300;
  // Fills IPDMS for the arrays just loaded; this has to come before INIT_NBC, which is given the
  // table.
  CORADA(iwa, IPDMS, kHighestArray, LPU, status);
  if (status != 0) return fail();

  if (isys(sv::kBodySystem) == sv::kBodySystemSaved) {
    label = 400;
    reload_body_system(isys(sy::NBDY), IBATCH, ITERM, LPU, status, services);
    if (status != 0) return fail();
  }

  label = 416;
  const View1<std::int32_t> map =
      dms::array_view<std::int32_t>(iwa, sysdb::ipdms_reload::kIdMap);
  // Bounds the stored count on both sides. A negative result becomes 0; without that, the cast
  // would make it huge and the whole array would be taken as map. A count of 12 with 10 words
  // present gives 10, since first() must not reach past the span.
  const std::int32_t nmap = std::max(DMSINF(iwa, sysdb::ipdms_reload::kIdMap, 1), 0);
  // Refills the map that RESET_MAP cleared at the start. Any status other than 0 is a failure
  // here, whereas INIT_NBC below fails only on a negative one.
  LOAD_MAP(map.all().first(std::min<std::size_t>(static_cast<std::size_t>(nmap), map.all().size())),
           status);
  if (status != 0) return fail();
  std::int32_t nmax = 0;
  const View1<std::int32_t> kbdy = dms::array_view<std::int32_t>(iwa, ip::KBDY);
  const View1<const float> syscon = dms::array_view<const float>(iwa, ip::kEnvironment);
  INIT_NBC(2, RWA, IWA, IPDMS, isys(sy::NIKBDY), kbdy.all(), isys(sy::NBDY), syscon.all(), nmax,
           LPU, status);
  if (status < 0) return fail();

  const View1<std::int32_t> files = dms::array_view<std::int32_t>(iwa, ip::kFileNames);
  const View1<const std::int32_t> texts = dms::array_view<const std::int32_t>(iwa, ip::kTexts);
  // The words up to the initial-condition file name's end and up to the last text line's end.
  if (files.size() < sysdb::files::INIFIL.position() + kNameWords ||
      texts.size() < tx::TXINI.position() + 3 * kLineWords) {
    return fail();
  }
  CHAHOL(name,
         layout::record_view(sysdb::files::kLayout, files).span(sysdb::files::INIFIL, kNameWords),
         static_cast<std::int32_t>(kNameLength));

  print_texts(out, texts);
  std::string version(8, ' ');
  MODVERS(isys.span(sv::kStaticVersion, sv::kVersionWords).first<sv::kVersionWords>(), "", version,
          status);
  std::string run_date;
  std::string link_date;
  CREDAT(isys.span(sv::kStaticRunDate, sv::kDateWords), run_date);
  CREDAT(isys.span(sv::kStaticLinkDate, sv::kDateWords), link_date);
  print_frame(out, name, run_date, version.substr(0, 8), link_date);
  // Reached only after all checks have passed; it also clears a positive value the caller may have
  // brought in.
  ierr = 0;
}

}  // namespace orva::REAINI_MOD
