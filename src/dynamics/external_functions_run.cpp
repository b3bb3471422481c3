/*
 * Links the run's integer array and its numbered sub-arrays with the state that external-function
 * libraries work on. prepare_external_functions sizes that state, packs a library name into each
 * slot, loads the libraries and hands over the start values. place_current_points and
 * update_point_currents then fill the position and current columns; both walk the library users
 * through visit_users, and user_points turns a user number into a range of columns. The order
 * counts: slots and columns are reached through EXTSTATES once allocate_external_state has sized
 * them, and the current is queried at the positions stored before.
 */
#include "dynamics/external_functions_run.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "extlink/user_libraries.h"
#include "fields/felkor.h"
#include "records/keyed_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;

// The arrays handed to the external functions' state, by number, and the typed start index of
// each (refreshed at every evaluation; the table lives with the module so that no evaluation
// allocates).
constexpr std::array<I32, 8> kExternalArrays = {81, 24, 662, 661, 664, 666, 715, 684};
// The largest number in kExternalArrays. The table is indexed by the array number itself, so a
// larger number added to the list needs a larger value here.
constexpr I32 kLastExternalArray = 715;
struct ExternalTable {
  std::array<I32, kLastExternalArray> ipdms{};
};
ExternalTable& external_table() {
  return module_instance<ExternalTable>([] { external_table() = ExternalTable{}; });
}

constexpr I32 kNameWords = 30;  // a 120-character name, four characters to a word
// Must stay four times kNameWords, because names are converted between characters and words with
// both lengths.
constexpr I32 kNameChars = 120;
constexpr I32 kLibraryNamespace = 22;  // the compensator libraries of the winches
constexpr I32 kDynamicProgram = 3;

bool has_array(std::span<const I32> iwa, I32 number) {
  return dms::array_extent(iwa, number).nwords > 0;
}

// What the walks over the library users read of the data base; the records a system may lack
// are empty views.
struct Users {
  // For callers that hold only the integer array; update_point_currents already has the views and
  // passes them on instead.
  explicit Users(std::span<I32> iwa) : Users(make_run_views(iwa)) {}
  explicit Users(const RunViews& a)
      : isys(layout::record_view(sysdb::isys::kLayout, a.isys)),
        kbdy(a.kbdy),
        irbdy(a.irbdy),
        posini(a.posini),
        kdyn(a.kdyn),
        kxfo(a.kxfo),
        kcpl(a.kcpl),
        kcpt(a.kcpt),
        nbdy(isys(sy::NBDY)),
        lists{isys(sy::NFIXBD), isys(sy::MAXSPF), isys(sy::MAXTHR),
              isys(sy::MAXELM), isys(sy::MAXCPL), isys(sy::MAXJNT)} {}
  // Bodies are numbered from 1, and the record length comes from the data base (NIKBDY) rather
  // than from the layout.
  sysdb::kbdy::Record<I32> body(I32 b) const {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy, b, isys(sy::NIKBDY));
  }
  I32 option(I32 b, sysdb::irbdy::Word w) const {
    return sysdb::record(sysdb::irbdy::kLayout, irbdy, b, isys(sy::NIRBDY))(w);
  }
  bool dp_body(I32 b) const { return option(b, sysdb::irbdy::kDpGroup) == 1; }
  bool force_body(I32 b) const { return option(b, sysdb::irbdy::kExternalForceGroup) == 1; }
  // The body's record holds the word at which its DP record starts in kdyn, and w is counted from
  // there. The caller checks that kdyn is not empty first.
  I32 dp_word(I32 b, sysdb::kdyn::Word w) const {
    return kdyn(static_cast<I32>(layout::word_index(body(b)(sysdb::kbdy::kDpRecord), w)));
  }
  // Entry j of the body's external-force list is the first word, counted from 1, of that force's
  // record in kxfo. record_at takes the number of words before the record, hence first - 1: an
  // entry of 1 gives offset 0. Where the list lies in the body record depends on the lengths in
  // `lists`.
  I32 force_word(I32 b, I32 j, layout::word_t<sysdb::kxfo::kLayout> w) const {
    const I32 first = body(b)(sysdb::kbdy::external_force_word(lists, j));
    return layout::record_at(sysdb::kxfo::kLayout, kxfo, first - 1)(w);
  }
  layout::RecordOf<sysdb::kcpl::kLayout, I32> coupling(I32 c) const {
    return sysdb::record(sysdb::kcpl::kLayout, kcpl, c, isys(sy::NIKCPL));
  }
  layout::RecordOf<sysdb::kcpt::kLayout, I32> winch(I32 w) const {
    return sysdb::record(sysdb::kcpt::kLayout, kcpt, w, isys(sy::NIKCPT));
  }
  // posini has six values to a body, of which the first three are the position.
  std::array<float, 3> start(I32 b) const {
    const View1<float> p = sysdb::record(posini, b, 6);
    return {p(1), p(2), p(3)};
  }

  // Declared first because members are initialised in the order of declaration, and nbdy and lists
  // are computed from it.
  layout::RecordOf<sysdb::isys::kLayout, I32> isys;
  View1<I32> kbdy, irbdy;
  View1<float> posini;
  View1<I32> kdyn, kxfo, kcpl, kcpt;
  I32 nbdy;
  sysdb::kbdy::ListLengths lists;
};

// Every library user of the five groups with its stage and the start position of its points:
// visit(label, user, start) for each (users 0 are skipped); a false answer ends the walk (false).
template <class Visit>
bool visit_users(const Users& u, Visit&& visit) {
  for (I32 b = 1; b <= u.nbdy; ++b) {
    // The test on kdyn comes before any dp_word call, since a system may lack that array and the
    // lookup would then have nothing to read.
    if (!u.dp_body(b) || u.kdyn.empty()) continue;
    const std::array<std::array<I32, 2>, 2> dp = {
        {{1010, u.dp_word(b, sysdb::kdyn::user_word(sysdb::kdyn::users::kControllerUser))},
         {1020, u.dp_word(b, sysdb::kdyn::user_word(sysdb::kdyn::users::kReferenceUser))}}};
    for (const auto& [label, user] : dp) {
      if (user != 0 && !visit(label, user, u.start(b))) return false;
    }
  }
  for (I32 b = 1; b <= u.nbdy; ++b) {
    if (!u.force_body(b) || u.kxfo.empty()) continue;
    for (I32 j = 1; j <= u.body(b)(sysdb::kbdy::kExternalForceCount); ++j) {
      const I32 user = u.force_word(b, j, sysdb::kxfo::kLibraryUser);
      if (user != 0 && !visit(1030, user, u.start(b))) return false;
    }
  }
  // The empty test sits in the loop condition, so a system without the coupling array leaves the
  // loop before a record is read, whatever NCPL says.
  for (I32 c = 1; c <= u.isys(sy::NCPL) && !u.kcpl.empty(); ++c) {
    const auto k = u.coupling(c);
    if (k(sysdb::kcpl::kType) != sysdb::kcpl::kUserCoupling) continue;
    const I32 user = k(sysdb::kcpl::external::kLibraryUser);
    if (user == 0) continue;
    // An end on no body takes the other end's body.
    I32 b1 = k(sysdb::kcpl::kBody1), b2 = k(sysdb::kcpl::kBody2);
    // The order of these three lines matters: b1 is repaired from b2, then b2 from the repaired
    // b1. With two bodies, ends 0 and 2 become 2 and 2, so the midpoint is body 2's own start.
    // Ends 0 and 5 become 5 and 5, and the last test passes over the coupling without a visit.
    if (b1 < 1 || b1 > u.nbdy) b1 = b2;
    if (b2 < 1 || b2 > u.nbdy) b2 = b1;
    if (b1 < 1 || b1 > u.nbdy) continue;
    // Start heights 2 and -6 give a mean of -2, which is kept; heights 2 and 4 give 3, which
    // becomes 0.
    const std::array<float, 3> p1 = u.start(b1), p2 = u.start(b2);
    // The points lie in the water: a mean height above the surface is taken as the surface.
    const std::array<float, 3> mid = {0.5f * (p1[0] + p2[0]), 0.5f * (p1[1] + p2[1]),
                                      std::min(0.5f * (p1[2] + p2[2]), 0.0f)};
    if (!visit(1040, user, mid)) return false;
  }
  for (I32 w = 1; w <= u.isys(sy::NCPT) && !u.kcpt.empty(); ++w) {
    const auto k = u.winch(w);
    if (k(sysdb::kcpt::kControl) != sysdb::kcpt::kUserControl) continue;
    const I32 user = k(sysdb::kcpt::kLibraryUser);
    if (user != 0 && !visit(1050, user, u.start(k(sysdb::kcpt::kBody)))) return false;
  }
  return true;
}

// The columns of user k's points, checked against the table and the state's columns; false
// after a message when they do not fit.
bool user_points(std::span<I32> iwa, I32 user, I32 columns, I32& first, I32& last, I32 lpu) {
  const I32 nusers = layout::record_view(sysdb::isys::kLayout,
                                         dms::array_view<I32>(iwa, ip::ISYS))(sy::kDrlfWords);
  if (user >= 1 && user <= nusers && has_array(iwa, ip::DRLF)) {
    const View1<I32> drlf = dms::array_view<I32>(iwa, ip::DRLF);
    // User k needs word k + 1 as well, so the table must be longer than the user number.
    if (drlf.size() > user) {
      // With DRLF = 0, 1, 3, 4, 6, 8, user 2 gets columns 2 to 3 and user 5 gets 7 to 8. Two equal
      // neighbouring counts give last = first - 1, an empty range that the callers' loops skip.
      // Both outputs may already be overwritten when the answer is false.
      first = drlf(user) + 1;
      last = drlf(user + 1);
      if (first >= 1 && last <= columns) return true;
    }
  }
  // A unit of 0 or less suppresses the message, but the answer is still false.
  if (lpu > 0) {
    write_line(lpu, "");
    write_line(lpu, Line()
                        .a("     *** ERROR *** Current points of library user")
                        .i(user, 6)
                        .a(" not in the table of")
                        .i(nusers, 6)
                        .a(" users")
                        .str());
  }
  return false;
}

// The 120-character name packed at word `start` of the text array, blank when it lies outside.
void packed_name(std::span<I32> iwa, I64 start, FixedText& name) {
  // Blanked before the range test, so that an early return leaves no earlier name in the slot.
  name = "";
  const View1<I32> text = dms::array_view<I32>(iwa, ip::kTexts);
  // The test runs in 64 bits, and the narrowing to I32 below happens only once `start` is known to
  // lie inside the array. In a text array of 2200 words the last start accepted is 2171, as 2171 +
  // 30 - 1 = 2200.
  if (start < 1 || start + kNameWords - 1 > text.size()) return;
  std::string s(kNameChars, ' ');
  HOLCHA(s, text.subview(static_cast<I32>(start), kNameWords).all(), kNameWords);
  name = s;
}

// The same from `offset` words after word w of the body text block `block` words into the text
// array.
void packed_name(std::span<I32> iwa, I64 block, layout::word_t<sysdb::body_texts::kLayout> w,
                 I32 offset, FixedText& name) {
  name = "";
  const View1<I32> text = dms::array_view<I32>(iwa, ip::kTexts);
  // The words of the text array up to the name's end.
  const I64 words = block + w.position() + offset + kNameWords - 1;
  // `words` is the name's last word and words - kNameWords + 1 its first; both ends must lie in
  // the array before the view is cut. The test on `block` keeps the offset block - 1 from going
  // negative.
  if (block < 1 || words - kNameWords + 1 < 1 || words > text.size()) return;
  // The block's first word (offset 0) is word `block`.
  const auto texts = layout::record_at(sysdb::body_texts::kLayout, text, block - 1);
  std::string s(kNameChars, ' ');
  HOLCHA(s, texts.from(w).subview(offset + 1, kNameWords).all(), kNameWords);
  name = s;
}

}  // namespace

std::span<const std::int32_t> external_pointers(std::span<std::int32_t> IWA) {
  // Numbers that are not in kExternalArrays keep the 0 they were created with.
  const View1<I32> table(external_table().ipdms);
  for (I32 number : kExternalArrays) {
    const dms::Extent e = dms::array_extent(IWA, number);
    // Array starts are counted in four-byte words, but an array of doubles is indexed in elements
    // of two words. A start at word 101 becomes (101 - 1) / 2 + 1 = 51 for doubles and stays 101
    // otherwise.
    const bool doubles = DMSGET(IWA, dms::kWordsPerElement, number) == 2;
    table(number) = e.nwords == 0 ? 0 : doubles ? static_cast<I32>((e.first - 1) / 2 + 1)
                                                : static_cast<I32>(e.first);
  }
  // The span looks into the module's table, so a later call changes the values seen through a span
  // handed out earlier.
  return table.all();
}

void allocate_external_state(std::span<std::int32_t> IWA, std::int32_t LPU,
                             std::int32_t& ierr) {
  const Users u(IWA);
  const auto isys = u.isys;
  // With five users and DRLF = 0, 1, 3, 4, 6, 8, word 6 gives 8 points. A table that is missing or
  // too short gives 0 points here, and user_points then refuses the users when they are visited.
  const I32 nusers = isys(sy::kDrlfWords);
  // DRLF's word 1 holds 0, so its word NUSERS + 1 is the number of points.
  const I32 npoints =
      nusers > 0 && has_array(IWA, ip::DRLF) && dms::array_view<I32>(IWA, ip::DRLF).size() > nusers
          ? dms::array_view<I32>(IWA, ip::DRLF)(nusers + 1)
          : 0;
  // Bodies count twice, once for the controller and once for the reference. The sum must cover
  // every ++slot in fill_external_library_names: two bodies, one force, one coupling and one winch
  // need 2 * 2 + 1 + 1 + 1 = 7.
  const I32 nslots =
      2 * u.nbdy + isys(sr::kExternalForceTotal) + isys(sy::NCPL) + isys(sy::NCPT);
  EXTSTATES::ALLOCATE_STOR(u.nbdy, isys(sr::kPerBodyRecords), nslots, npoints,
                           ISETMC(mc::kCharsPerWord), LPU, ierr);
}

void fill_external_library_names(std::span<std::int32_t> IWA, std::int32_t& ierr) {
  const Users u(IWA);
  const auto isys = u.isys;
  const I32 nbdy = u.nbdy;
  const I32 ncpl = isys(sy::NCPL);
  const I32 ncpt = isys(sy::NCPT);
  const I32 nforces = isys(sr::kExternalForceTotal);
  // The slots in the order of the loader's sweep: bodies (their DP controller's library),
  // external forces of the bodies that hold them, couplings, winches, bodies again (their
  // EXTREF reference's library).
  const View1<FixedText> names = EXTSTATES::EXTFUNC_LIBNAMES();
  const Matrix1<I32> words = EXTSTATES::EXTFUNC_LIBWORDS();
  const I64 before = isys(sr::kSystemTextWordCount);
  // The number of words before the item texts, that is the system texts and one block of NTXBDY
  // words per body: 180 + 860 * 2 = 1900. The cast makes the product run in 64 bits.
  const I64 items = before + static_cast<I64>(isys(sy::NTXBDY)) * nbdy;
  const I64 nnspf = isys(sy::NNSPF);
  I32 slot = 0;
  const auto body_name = [&](I32 b, I32 offset) {
    // The slot is taken even for a body without a DP system, whose name stays blank; otherwise the
    // names of all later slots would shift.
    FixedText& name = names(++slot);
    name = "";
    if (!u.dp_body(b)) return;
    const I64 block = sysdb::body_texts::start(before, isys(sy::NTXBDY), b);
    packed_name(IWA, block, sysdb::body_texts::kPositioningText2, offset, name);
  };
  for (I32 b = 1; b <= nbdy; ++b) body_name(b, 0);
  I32 n = 0;
  for (I32 b = 1; b <= nbdy; ++b) {
    for (I32 j = 1; j <= u.body(b)(sysdb::kbdy::kExternalForceCount); ++j) {
      // n numbers the forces over all bodies, as their texts are stored, so it advances even for a
      // body outside the external-force group, while such a force takes no slot. With items =
      // 1900, no specified forces and one external force, the first name starts at 1900 + 1 * 30 +
      // 1 = 1931.
      ++n;
      if (!u.force_body(b)) continue;
      // The force's name follows the specified-force texts and the forces' descriptions.
      packed_name(IWA, items + (2 * nnspf + nforces + n - 1) * kNameWords + 1, names(++slot));
    }
  }
  // With items = 1900, no specified forces, one external force and one coupling, the name starts
  // at 1900 + 60 + 1 + 30 * (1 + 1 - 1) = 1991.
  for (I32 c = 1; c <= ncpl; ++c) {
    // The couplings' library names: the second of their three blocks of text slots.
    const I64 start = items + 2 * kNameWords * (nnspf + nforces) + 1 +
                      static_cast<I64>(kNameWords) * (ncpl + c - 1);
    packed_name(IWA, start, names(++slot));
  }
  for (I32 w = 1; w <= ncpt; ++w) {
    FixedText& name = names(++slot);
    name = "";
    // A winch keeps an identifier instead of a text; without a positive one its slot stays blank.
    const I32 id = u.kcpt.empty() ? 0 : u.winch(w)(sysdb::kcpt::kLibraryName);
    if (id <= 0) continue;
    FixedText library(kNameChars);
    I32 status = 0;
    GET_CHID(id, library, kLibraryNamespace, status);
    if (status < 0) {
      // Leaves at once, with the later slots unfilled and no name packed into words. Nothing here
      // sets ierr to 0 on success, so the caller must pass it in cleared.
      ierr = -1;
      return;
    }
    name = library.view();
  }
  // The reference's library name directly follows the controller's, one name length further on.
  for (I32 b = 1; b <= nbdy; ++b) body_name(b, kNameWords);
  // Copies each name into its column of integer words. The row test comes before words(1, s) is
  // addressed, and a column of fewer than 30 rows takes only the characters that fit, four to a
  // row.
  for (I32 s = 1; s <= slot && words.rows() > 0; ++s) {
    std::span<I32> column(&words(1, s), static_cast<std::size_t>(words.rows()));
    CHAHOL(names(s).view(), column, std::min(kNameChars, words.rows() * 4));
  }
}

void external_libraries(std::span<std::int32_t> IWA, bool LOAD, std::int32_t ITERM,
                        std::int32_t LPU, std::int32_t& ierr) {
  const Users u(IWA);
  const auto isys = u.isys;
  const std::span<const I32> none;
  // An array the system lacks is passed as an empty span, without asking the empty view for its
  // words.
  const auto all = [&](const View1<I32>& v) { return v.empty() ? none : std::span<const I32>(v.all()); };
  // Loading and closing take the same arguments, so one call serves both and they sweep the same
  // slots.
  const auto run = LOAD ? LOAD_EXTLIB : CLOSE_EXTLIB;
  run(all(u.kdyn), all(u.kxfo), all(u.kcpl), all(u.kcpt), isys.words().all(), isys(sy::NIKBDY),
      u.kbdy.all(), isys(sy::NIRBDY), u.irbdy.all(), u.nbdy, isys(sy::NCPL), ITERM, LPU, ierr);
}

void prepare_external_functions(std::span<std::int32_t> IWA, std::int32_t ITERM,
                                std::int32_t LPU, std::int32_t& ierr) {
  I32 label = 220;
  I32 status = 0;
  // Reads `label` by reference, so each stage sets its number before its call. ierr is written
  // only here; after a success it keeps the caller's value.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INTPRP", label, LPU, ierr);
  };
  // Sizing comes first because the names are written into the slots it provides, and the names
  // must stand there before the loader looks for the libraries.
  allocate_external_state(IWA, LPU, status);
  if (status < 0) return fail();
  label = 230;
  fill_external_library_names(IWA, status);
  if (status < 0) return fail();
  label = 240;
  external_libraries(IWA, true, ITERM, LPU, status);
  if (status < 0) return fail();

  label = 500;
  const Users u(IWA);
  const auto isys = u.isys;
  const auto env =
      layout::record_view(sysdb::env::kLayout, dms::array_view<float>(IWA, ip::kEnvironment));
  const auto ipar =
      layout::record_view(dynarr::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  // Both ends count: first step 1 and last step 40 give 40 steps.
  const I32 steps = ipar(da::intint::kLastStep) - ipar(da::intint::ISTART) + 1;
  // The same words seen as reals, so a start index from external_pointers for a single-precision
  // array fits this span unchanged.
  const std::span<const float> rwa(reinterpret_cast<const float*>(IWA.data()), IWA.size());
  EXTSTATES::UPD_EXT_STA(
      IWA, rwa, external_pointers(IWA), isys(sy::NIKBDY), u.kbdy.all(), kDynamicProgram, u.nbdy,
      steps, std::max(ipar(da::intint::NEXTRA), 1),
      layout::record_view(da::intreal::kLayout,
                          dms::array_view<float>(IWA, da::kIntegrationReals))(da::intreal::DT),
      env(sysdb::env::RHOW), env(sysdb::env::RHOA), env(sysdb::env::GRAV), env(sysdb::env::DEPTH));
}

void place_current_points(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS();
  // Keeps the stage of the refused user for ERRMES, since visit_users reports only that the walk
  // ended early.
  I32 failed = 0;
  const bool done = visit_users(Users(IWA), [&](I32 label, I32 user, std::array<float, 3> p) {
    I32 first = 0, last = 0;
    if (!user_points(IWA, user, pos.cols(), first, last, LPU)) {
      failed = label;
      return false;
    }
    // All points of one user start at the same place. Users visited before a refused one keep the
    // positions written here.
    for (I32 node = first; node <= last; ++node) {
      for (I32 i = 1; i <= 3; ++i) pos(i, node) = View1{std::span(p)}(i);
    }
    return true;
  });
  if (!done) {
    ierr = -1;
    ERRMES("INTPRP", failed, LPU, ierr);
  }
}

void update_point_currents(const RunViews& V, double TIME, std::int32_t LPU,
                           std::int32_t& ierr) {
  const std::span<I32> IWA = V.iwa;
  const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS();
  const Matrix1<float> cur = EXTSTATES::EXT_ELEM_CUR();
  const bool current = layout::record_view(sysdb::isys::kLayout, V.isys)(sy::ICUSTA) >= 1;
  I32 failed = 0;
  I32 status = 0;
  // The start position from the walk is ignored: the current is taken where EXT_ELEM_POS has the
  // point now.
  const bool done = visit_users(Users(V), [&](I32 label, I32 user, std::array<float, 3>) {
    I32 first = 0, last = 0;
    // A column is read from one matrix and written to the other, so the range must fit the smaller
    // of the two.
    if (!user_points(IWA, user, std::min(pos.cols(), cur.cols()), first, last, LPU)) {
      failed = label;
      return false;
    }
    for (I32 node = first; node <= last; ++node) {
      // Zeros are written when the system has no current, so no value from an earlier step remains
      // in the columns.
      float ux = 0.0f, uy = 0.0f, uz = 0.0f;
      if (current) {
        FELKOR::GET_CURRENT(pos(1, node), pos(2, node), pos(3, node), static_cast<float>(TIME), ux,
                            uy, uz, status);
        // Tested after each query, before the column is written: a failing point keeps its former
        // current, while the points before it already have the new one.
        if (status < 0) {
          FixedText message(FELKOR::kTextLength), hint(FELKOR::kTextLength);
          FELKOR::GET_FELKOR_ERROR(message, hint, status);
          write_line(LPU, "");
          write_line(LPU, "     " + message.str());
          write_line(LPU, "     " + hint.str());
          failed = label;
          return false;
        }
      }
      cur(1, node) = ux;
      cur(2, node) = uy;
      cur(3, node) = uz;
    }
    return true;
  });
  if (!done) {
    ierr = -1;
    ERRMES("ORVA_PRE_STEP", failed, LPU, ierr);
  }
}

}  // namespace orva
