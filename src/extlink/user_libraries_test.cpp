/*
 * Tests loading, grouping, calling and releasing user libraries, using two small libraries built
 * for the purpose: one with the companion hlainit_ and dpref_, one without them. A System builds
 * the integer records of a made-up run item by item, sizes EXTSTATES for it and runs the sweep.
 * The tests then read back the slot handles and table rows, the print file, the terminal output
 * and the process's list of loaded objects. A call through a proxy is checked against what the
 * library itself recorded about it. The handles and the slot table are shared state, so a new load
 * or a restart invalidates handles taken before it.
 */
#include "extlink/user_libraries.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/fixed_text.h"
#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_test_fixture.h"
#include "user_library_record.h"

namespace orva::user_libraries_test {
namespace {

namespace es = EXTSTATES;
namespace fs = std::filesystem;

constexpr std::int32_t kTerminal = 6;
constexpr std::int32_t kPrint = 4;

// The number of parameters of a routine type.
template <class Routine>
struct Arity;
// The primary template has no definition, so a type that is not a pointer to a void function fails
// to compile here instead of giving a wrong count.
template <class... A>
struct Arity<void (*)(A...)> {
  static constexpr std::size_t value = sizeof...(A);
};
// User libraries are compiled separately and bound by name, so the compiler cannot check their
// arguments against these types. An argument added or dropped here stops the build. The extra 1
// for gfexfo_ is the text length passed by value after the 25 references.
static_assert(Arity<DPEXFO>::value == 19 && Arity<GFEXFO>::value == 25 + 1 &&
              Arity<CPEXFO>::value == 30 && Arity<HCOMP>::value == 19 && Arity<DPREF>::value == 17);

// The records LOAD_EXTLIB reads, built item by item.
struct System {
  static constexpr std::int32_t kNikbdy = 100;
  static constexpr std::int32_t kNirbdy = 45;
  static constexpr std::int32_t kNikcpl = 6;
  static constexpr std::int32_t kNikcpt = 12;

  System() {
    // These list lengths settle where a body's external-force list begins. They must agree, in the
    // same order, with the ListLengths used in body(), or the sweep looks for the force numbers in
    // other words than the ones filled there.
    const auto s = layout::record_view(sysdb::isys::kLayout, View1(isys));
    s(sysdb::isys::NFIXBD) = 3;
    s(sysdb::isys::MAXSPF) = 1;
    s(sysdb::isys::MAXTHR) = 2;
    s(sysdb::isys::MAXELM) = 1;
    s(sysdb::isys::MAXCPL) = 2;
    s(sysdb::isys::MAXJNT) = 1;
    s(sysdb::isys::NIKCPL) = kNikcpl;
    s(sysdb::isys::NIKCPT) = kNikcpt;
  }

  // A body; dp: its positioning group was read, with this controller and reference keyword;
  // forces: the kinds of its external forces (none: no external-force group).
  void body(bool dp, std::int32_t controller, std::string_view keyword,
            const std::vector<std::int32_t>& forces = {}) {
    ++nbdy;
    // Resize before taking the views below: growing a vector may move its storage and leave an
    // earlier view dangling. The new words are zero, so whatever is not set here counts as absent.
    kbdy.resize(static_cast<std::size_t>(nbdy * kNikbdy), 0);
    irbdy.resize(static_cast<std::size_t>(nbdy * kNirbdy), 0);
    const auto k = layout::record_view(sysdb::kbdy::kLayout,
                                       View1(kbdy).part((nbdy - 1) * kNikbdy + 1, kNikbdy));
    const auto o = layout::record_view(sysdb::irbdy::kLayout,
                                       View1(irbdy).part((nbdy - 1) * kNirbdy + 1, kNirbdy));
    // Type and gravity differ from body to body (13 and 23 for body 3), so a test can tell whose
    // values reached EXT_ISTATE.
    k(sysdb::kbdy::IBDTYP) = 10 + nbdy;
    k(sysdb::kbdy::kGravity) = 20 + nbdy;
    // The size before the insert is the offset of this body's record. With 8 words per body the
    // first gets 0, the second 8 and the third 16.
    k(sysdb::kbdy::kDpRecord) = static_cast<std::int32_t>(kdyn.size());
    std::vector<std::int32_t> words(8, 0);
    // The body's DP record starts at word kDpRecord: word w of it is element kDpRecord + w.
    const View1 record(words);
    const auto at = [](sysdb::kdyn::Word w) {
      return static_cast<std::int32_t>(layout::word_index(0, w));
    };
    record(at(sysdb::kdyn::kController)) = controller;
    // The keyword takes two 4-byte words, blank-filled to 8 characters, so EXTREF and EXTREFX stay
    // different.
    pack_text(pad(keyword, 8), record.span(at(sysdb::kdyn::kReference), 2));
    kdyn.insert(kdyn.end(), words.begin(), words.end());
    o(sysdb::irbdy::kDpGroup) = dp ? 1 : 0;
    // Without forces the option word stays 0 and the body adds no force slots.
    if (forces.empty()) return;
    o(sysdb::irbdy::kExternalForceGroup) = 1;
    k(sysdb::kbdy::kExternalForceCount) = static_cast<std::int32_t>(forces.size());
    // The same six lengths as in the constructor: 3, 1, 2, 1, 2, 1.
    const sysdb::kbdy::ListLengths lists{3, 1, 2, 1, 2, 1};
    for (std::size_t f = 0; f < forces.size(); ++f) {
      xftyp.push_back(forces[f]);
      // The body's list holds force numbers counted from 1 over the whole system, and a number is
      // the position of the force's kind in xftyp. For the first body with kinds {1, 2} the list
      // holds 1 and 2.
      k(sysdb::kbdy::external_force_word(lists, static_cast<std::int64_t>(f) + 1)) =
          static_cast<std::int32_t>(xftyp.size());
    }
  }
  void coupling(std::int32_t type) {
    ++ncpl;
    kcpl.resize(static_cast<std::size_t>(ncpl * kNikcpl), 0);
    sysdb::record(sysdb::kcpl::kLayout, View1(kcpl), ncpl, kNikcpl)(sysdb::kcpl::kType) = type;
  }
  void winch(std::int32_t control) {
    // The sweep is not given a winch count as an argument, unlike the body and coupling counts. It
    // lives in ISYS, so it is raised there.
    const std::int32_t n =
        ++layout::record_view(sysdb::isys::kLayout, View1(isys))(sysdb::isys::NCPT);
    kcpt.resize(static_cast<std::size_t>(n * kNikcpt), 0);
    sysdb::record(sysdb::kcpt::kLayout, View1(kcpt), n, kNikcpt)(sysdb::kcpt::kControl) = control;
  }
  // Bodies count twice, once for dpexfo_ and once for dpref_. An item without a user model still
  // takes its slot, so slot numbers depend on the system's shape and not on what gets loaded.
  std::int32_t slots() const {
    return 2 * nbdy + static_cast<std::int32_t>(xftyp.size()) + ncpl +
           layout::record_view(sysdb::isys::kLayout, View1(isys))(sysdb::isys::NCPT);
  }

  // Sizes EXTSTATES for the system, names `library` for every slot and loads.
  void load(std::string_view library, std::int32_t& ierr) {
    // ierr belongs to the caller and is passed on untouched, so a test can see whether the sweep
    // changed it. A failed assertion here leaves only this function, not the calling test.
    std::int32_t status = 0;
    es::ALLOCATE_STOR(nbdy, 1, slots(), 1, 4, kTerminal, status);
    ASSERT_EQ(status, 0);
    // With one library name for every slot, only the routine decides which slots form a group.
    for (FixedText& name : es::EXTFUNC_LIBNAMES()) name = library;
    LOAD_EXTLIB(kdyn, xftyp, kcpl, kcpt, isys, kNikbdy, kbdy, kNirbdy, irbdy, nbdy, ncpl, kTerminal,
                kPrint, ierr);
  }

  std::vector<std::int32_t> isys = std::vector<std::int32_t>(160, 0);
  std::vector<std::int32_t> kbdy, irbdy, kdyn, xftyp, kcpl, kcpt;
  std::int32_t nbdy = 0;
  std::int32_t ncpl = 0;
};

using Row = std::array<std::int32_t, 4>;
// In the rows expected below, column 1 is 1 when the library has the companion routine, column 3
// is the slot's place in its group of equal library and routine, and column 4 is the size of that
// group.
Row row(std::int32_t slot) {
  const Matrix1<std::int32_t> t = es::EXTFUNC_TABLE();
  return {t(slot, 1), t(slot, 2), t(slot, 3), t(slot, 4)};
}

// What the library the handle belongs to recorded.
test_user::Calls& calls_of(EXTFUNC_HANDLE handle) {
  Dl_info info{};
  EXPECT_NE(dladdr(d_module_routine(handle), &info), 0);
  void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(library, nullptr);
  void* entry = dlsym(library, "orva_user_calls");
  dlclose(library);
  test_user::Calls* (*calls)() = nullptr;
  std::memcpy(&calls, &entry, sizeof calls);
  return *calls();
}

// Whether the library file is loaded in the process.
bool loaded(const fs::path& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

class UserLibraryTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    // Failure reports go to this unit, so it must be open before a sweep can fail.
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  // Puts a built test library into the run folder under `name`.
  static void install(const char* built, const fs::path& name) {
    fs::copy_file(built, name, fs::copy_options::overwrite_existing);
  }
  std::string print_file() {
    // Lines may still be buffered in the unit, so they are written out before the file is read.
    units().flush_all();
    return read_file("print.lis");
  }

  // Two positioned bodies with the user force (the first also with the user reference and two
  // external forces, one of the user kind), one body with another controller, one whose
  // positioning group was not read; a coupling and a winch of each kind.
  static System mixed_system() {
    // Gives 14 slots: bodies 1-4, forces 5-6, couplings 7-8, winches 9-10 and bodies again 11-14.
    // Of the two couplings type 4 is the user kind, and of the two winches control 2.
    System s;
    s.body(true, 3, "EXTREF", {1, 2});
    s.body(true, 3, "EXTREFX");
    s.body(true, 2, "GLOBAL");
    s.body(false, 3, "EXTREF");
    s.coupling(4);
    s.coupling(1);
    s.winch(2);
    s.winch(0);
    return s;
  }
  // The mixed system loaded from the library `built`, installed as user.so.
  static System load_mixed(const char* built) {
    install(built, "user.so");
    System s = mixed_system();
    std::int32_t ierr = 0;
    s.load("user.so", ierr);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(ierr, 0);
    return s;
  }
};

// No user.so is installed, so an attempt to load any slot would end with ierr -1. Starting from 3
// shows that the sweep leaves ierr alone when nothing fails, rather than setting it to 0.
TEST_F(UserLibraryTest, SystemWithoutUserModelsLoadsNothing) {
  System s;
  s.body(true, 2, "GLOBAL", {2});
  s.body(false, 0, "");
  s.coupling(1);
  s.winch(1);
  std::int32_t ierr = 3;
  s.load("user.so", ierr);
  EXPECT_EQ(ierr, 3);  // kept
  for (std::int32_t j = 1; j <= s.slots(); ++j) {
    EXPECT_EQ(es::EXTFUNC_HANDLES()(j), nullptr);
    EXPECT_EQ(es::EXTFUNC_INIT_HANDLES()(j), nullptr);
    EXPECT_EQ(row(j), (Row{0, 0, 0, 0}));
  }
}

TEST_F(UserLibraryTest, SweepNumbersSlotsAndGroupsEqualRoutines) {
  const System s = load_mixed(ORVA_USER_LIBRARY_ALL);
  ASSERT_EQ(s.slots(), 14);
  // Slots: bodies 1-4, forces 5-6, couplings 7-8, winches 9-10, bodies again 11-14.
  const std::vector<std::pair<std::int32_t, Row>> loaded_rows = {
      {1, {1, 0, 1, 2}}, {2, {1, 0, 2, 2}}, {5, {1, 0, 1, 1}},
      {7, {1, 0, 1, 1}}, {9, {1, 0, 1, 1}}, {11, {1, 0, 1, 1}}};
  // The slots not listed stay empty for different reasons: 3 has another controller, 4 no
  // positioning group, 6, 8 and 10 another kind, 12 the keyword EXTREFX, which is not EXTREF, and
  // 13 and 14 no user reference.
  for (std::int32_t j = 1; j <= 14; ++j) {
    Row expected{0, 0, 0, 0};
    for (const auto& [slot, r] : loaded_rows) {
      if (slot == j) expected = r;
    }
    const bool used = expected[0] == 1;
    EXPECT_EQ(row(j), expected) << "slot " << j;
    EXPECT_EQ(es::EXTFUNC_HANDLES()(j) != nullptr, used) << "slot " << j;
    EXPECT_EQ(es::EXTFUNC_INIT_HANDLES()(j) != nullptr, used) << "slot " << j;
  }
  // Each slot keeps its own handle; equal ones share library and routine.
  const View1<EXTFUNC_HANDLE> h = es::EXTFUNC_HANDLES();
  // Two handles on one library and routine are separate records, each released on its own, so
  // equality has to be asked through EXTFUNC_EQUALS and not by comparing pointers. An empty handle
  // equals nothing, not even another empty one.
  EXPECT_NE(h(1), h(2));
  EXPECT_TRUE(EXTFUNC_EQUALS(h(1), h(2)));
  EXPECT_FALSE(EXTFUNC_EQUALS(h(1), h(5)));
  EXPECT_FALSE(EXTFUNC_EQUALS(h(1), nullptr));
  EXPECT_FALSE(EXTFUNC_EQUALS(nullptr, nullptr));
  EXPECT_TRUE(output().empty());
}

TEST_F(UserLibraryTest, CloseReleasesTheLoadedSlotsAndStopsAtAMissingOne) {
  install(ORVA_USER_LIBRARY_ALL, "user.so");
  System s;
  // The keyword is not EXTREF, so slot 3, the body's second slot, gets no library, and closing
  // must pass over it without an error.
  s.body(true, 3, "GLOBAL");
  s.coupling(4);
  std::int32_t ierr = 0;
  s.load("user.so", ierr);
  ASSERT_EQ(ierr, 0);
  const View1<EXTFUNC_HANDLE> h = es::EXTFUNC_HANDLES();
  ASSERT_NE(h(1), nullptr);
  ASSERT_NE(h(2), nullptr);  // slots: the body, the coupling, the body again
  CLOSE_EXTLIB(s.kdyn, s.xftyp, s.kcpl, s.kcpt, s.isys, System::kNikbdy, s.kbdy, System::kNirbdy,
               s.irbdy, s.nbdy, s.ncpl, kTerminal, kPrint, ierr);
  EXPECT_EQ(ierr, 0);
  for (std::int32_t j = 1; j <= s.slots(); ++j) {
    EXPECT_EQ(h(j), nullptr);
    EXPECT_EQ(es::EXTFUNC_INIT_HANDLES()(j), nullptr);
  }
  // The loader unloads the file only when its last reference goes, so this fails if a main or a
  // companion handle was left open.
  EXPECT_FALSE(loaded(dir_ / "user.so"));

  // Closing again finds the body's slot empty: it stops there with the message.
  CLOSE_EXTLIB(s.kdyn, s.xftyp, s.kcpl, s.kcpt, s.isys, System::kNikbdy, s.kbdy, System::kNirbdy,
               s.irbdy, s.nbdy, s.ncpl, kTerminal, kPrint, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string message = "\n *** ERROR *** IN CLOSING LIBRARY, LIBRARY NOT FOUND\n";
  EXPECT_NE(print_file().find(message), std::string::npos);
  EXPECT_NE(output().find(message), std::string::npos);
}

// A missing hlainit_ is no error: ierr stays 0, the companion handles stay empty and column 1 is
// 0, while ordinals and group sizes come out as with the full library. Slots are bodies 1-2, the
// force 3 and bodies again 4-5.
TEST_F(UserLibraryTest, LibraryWithoutCompanionGroupsTheSameWay) {
  install(ORVA_USER_LIBRARY_PLAIN, "user.so");
  System s;
  s.body(true, 3, "GLOBAL", {1});
  s.body(true, 3, "GLOBAL");
  std::int32_t ierr = 0;
  s.load("user.so", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(row(1), (Row{0, 0, 1, 2}));
  EXPECT_EQ(row(2), (Row{0, 0, 2, 2}));
  EXPECT_EQ(row(3), (Row{0, 0, 1, 1}));  // gfexfo_ of the same library
  for (std::int32_t j = 1; j <= 3; ++j) EXPECT_EQ(es::EXTFUNC_INIT_HANDLES()(j), nullptr);
}

// Shows that the name is cut before its blanks are removed. Trimming first would leave 127
// characters, and the cut at 120 would keep three of the X's and miss the file.
TEST_F(UserLibraryTest, NamesAreCutAndLeftAdjusted) {
  install(ORVA_USER_LIBRARY_ALL, "user.so");
  // Three blanks and a path of 117 characters make 120; ten more characters are cut.
  std::string path;
  while (path.size() < 110) path += "./";
  // 3 blanks, 110 characters of "./" and the 7 of user.so make 120, and the ten X's bring it to
  // 130.
  const std::string name = "   " + path + "user.so" + "XXXXXXXXXX";
  ASSERT_EQ(name.size(), 130U);
  // Cutting at 60 drops the zz, and only then are the blanks trailing and can be removed.
  const std::string routine = pad("dpexfo_", 60) + "zz";
  EXTFUNC_HANDLE handle = nullptr;
  std::int32_t ierr = 5;
  LOAD_EXTFUNC(handle, ierr, name, routine);
  EXPECT_EQ(ierr, 0);
  EXPECT_NE(d_module_routine(handle), nullptr);
  CLOSE_EXTFUNC(handle, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(handle, nullptr);
  EXPECT_FALSE(loaded(dir_ / "user.so"));

  // The slot names hold 120 characters.
  std::int32_t status = 0;
  es::ALLOCATE_STOR(1, 1, 1, 1, 4, kTerminal, status);
  es::EXTFUNC_LIBNAMES()(1) = name;
  // The slot name keeps its leading blanks. They are removed when the library is loaded.
  EXPECT_EQ(es::EXTFUNC_LIBNAMES()(1).trimmed(), "   " + path + "user.so");
}

TEST_F(UserLibraryTest, FirstFailingSlotStopsTheSweepAndIsNamed) {
  struct Case {
    const char* library;  // installed as user.so; nullptr: none
    bool batch;
    const char* message;
    const char* names;
  };
  const Case cases[] = {
      {nullptr, false, " *** ERROR *** IN OPENING LIBRARY, LIBRARY NOT FOUND",
       " LIBRARY : user.so  ROUTINE : dpexfo_  SLOT :     1"},
      {nullptr, true, " *** ERROR *** IN OPENING LIBRARY, LIBRARY NOT FOUND",
       " LIBRARY : user.so  ROUTINE : dpexfo_  SLOT :     1"},
      // The plain library lacks dpref_: slots 1 to 10 load, slot 11 fails.
      {ORVA_USER_LIBRARY_PLAIN, false, " *** ERROR *** IN OPENING LIBRARY, ROUTINE NOT FOUND",
       " LIBRARY : user.so  ROUTINE : dpref_  SLOT :    11"},
  };
  for (const Case& c : cases) {
    // The restart gives back the handles of the previous case, so a library it loaded cannot
    // answer for the file this case installs or leaves out.
    restart();
    fs::remove("user.so");
    if (c.library != nullptr) install(c.library, "user.so");
    run_flags().DEFAULTS_BATCH = c.batch;
    fs::remove("print.lis");
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
    System s = mixed_system();
    std::int32_t ierr = 0;
    // The leading blank checks that the report shows the trimmed name.
    s.load(" user.so", ierr);
    EXPECT_EQ(ierr, -1);

    const std::string expected = " \n\n" + pad(c.message, 61) + "\n" + std::string(c.names) + "\n";
    const std::string print = print_file();
    // Compares only the end of the print file. The minimum keeps the start position from wrapping
    // below zero when the file is shorter than the expected text, in which case the whole file is
    // compared.
    EXPECT_EQ(print.substr(print.size() - std::min(print.size(), expected.size())), expected);
    // A batch run keeps the report off the terminal, while the print file above still gets it.
    EXPECT_EQ(output(), c.batch ? "" : expected);

    // Without a file the first slot already fails. With the plain library the sweep gets as far as
    // the first dpref_, at slot 11 of 14.
    const std::int32_t failed = c.library == nullptr ? 1 : 11;
    for (std::int32_t j = failed + 1; j <= s.slots(); ++j) {
      EXPECT_EQ(es::EXTFUNC_HANDLES()(j), nullptr) << j;
    }
    if (c.library != nullptr) {
      // Loaded so far and kept; the failing slot holds the library without the routine.
      EXPECT_NE(d_module_routine(es::EXTFUNC_HANDLES()(9)), nullptr);
      EXPECT_NE(es::EXTFUNC_HANDLES()(11), nullptr);
      EXPECT_EQ(d_module_routine(es::EXTFUNC_HANDLES()(11)), nullptr);
    }
  }
}

// hlainit_ is looked up because its status tells which file was opened: 0 for the full library, -2
// for the plain one, -1 for none.
TEST_F(UserLibraryTest, OldPlatformNamesFallBackToSharedObjects) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> files;  // built library, installed name
    std::string name;
    std::int32_t status;  // of looking up hlainit_
  };
  const std::vector<Case> cases = {
      {{{ORVA_USER_LIBRARY_ALL, "user.so"}}, "user.dll", 0},
      {{{ORVA_USER_LIBRARY_ALL, "user.so"}}, "USER.DLL", -1},  // the stem keeps its case
      {{{ORVA_USER_LIBRARY_ALL, "USER.so"}}, "USER.DLL", 0},
      {{{ORVA_USER_LIBRARY_ALL, "libs/user.so"}}, "libs/user.dll", 0},
      // An existing ".dll" file is taken as it is.
      {{{ORVA_USER_LIBRARY_ALL, "user.so"}, {ORVA_USER_LIBRARY_PLAIN, "user.dll"}}, "user.dll", -2},
      {{}, "user.dll", -1},
  };
  for (const Case& c : cases) {
    // Files left by the previous case would change which name exists, and so whether the .so name
    // is tried.
    fs::remove_all("libs");
    for (const char* f : {"user.so", "USER.so", "user.dll"}) fs::remove(f);
    fs::create_directory("libs");
    for (const auto& [built, name] : c.files) install(built, name);
    EXTFUNC_HANDLE handle = nullptr;
    std::int32_t ierr = 0;
    LOAD_EXTFUNC(handle, ierr, c.name, "hlainit_");
    EXPECT_EQ(ierr, c.status) << c.name;
    // Needed after -2 as well, since that handle still holds its library. A library that stays
    // loaded could be handed out again for the same path in the next case. After -1 the handle is
    // empty and this does nothing.
    d_module_free(handle);
  }
}

TEST_F(UserLibraryTest, RepeatedLoadReleasesEveryLibraryOfTheFirst) {
  System s = load_mixed(ORVA_USER_LIBRARY_ALL);
  std::int32_t ierr = 0;
  EXPECT_TRUE(loaded(dir_ / "user.so"));

  System none;
  none.body(false, 0, "");
  // This system has 2 slots against 14 before and loads nothing itself, so a user.so still in the
  // process could only be left over from the first load.
  none.load("user.so", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(loaded(dir_ / "user.so"));

  // A growing slot group gives its libraries back as well.
  s.load("user.so", ierr);
  EXPECT_TRUE(loaded(dir_ / "user.so"));
  std::int32_t status = 0;
  // Asking for 100 slots where 14 exist makes the storage grow. No sweep runs here, so the release
  // has to come from ALLOCATE_STOR itself.
  es::ALLOCATE_STOR(1, 1, 100, 1, 4, kTerminal, status);
  EXPECT_FALSE(loaded(dir_ / "user.so"));
}

// Some handle is set exactly while the loader holds a record: after a load that found the
// library (with or without the routine), until the handle is released, by its owner or by the
// module reset.
TEST_F(UserLibraryTest, AnyLoadedFollowsTheSetHandles) {
  install(ORVA_USER_LIBRARY_PLAIN, "user.so");
  EXPECT_FALSE(d_module_any_loaded());
  EXTFUNC_HANDLE missing = nullptr, without = nullptr, plain = nullptr;
  std::int32_t status = 0;
  LOAD_EXTFUNC(missing, status, "no-such-library.so", "hcomp_");
  EXPECT_EQ(status, -1);
  EXPECT_FALSE(d_module_any_loaded());
  // A handle without its routine still counts as set, because the library behind it is loaded and
  // must be released.
  LOAD_EXTFUNC(without, status, "user.so", "dpref_");
  EXPECT_EQ(status, -2);
  EXPECT_TRUE(d_module_any_loaded());
  LOAD_EXTFUNC(plain, status, "user.so", "hcomp_");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(d_module_free(without));
  // The two handles hold the same file, yet releasing one leaves the other counted.
  EXPECT_TRUE(d_module_any_loaded());
  EXPECT_TRUE(d_module_free(plain));
  EXPECT_FALSE(d_module_any_loaded());

  // The slots' handles, given back by the reset.
  const System s = load_mixed(ORVA_USER_LIBRARY_ALL);
  EXPECT_TRUE(d_module_any_loaded());
  restart();
  EXPECT_FALSE(d_module_any_loaded());
}

TEST_F(UserLibraryTest, ProxiesPassEveryArgumentAndReturnTheResults) {
  System s = load_mixed(ORVA_USER_LIBRARY_ALL);
  std::int32_t ierr = 0;

  // A run's state: body 3 selected at time 12.5.
  testing::SysDbFixture db(4000);
  layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(db.isys()))(sysdb::isys::NBDY) =
      s.nbdy;
  const std::vector<std::int32_t> table(100, 0);
  es::UPD_EXT_STA(db.store(), db.rv().all(), table, System::kNikbdy, s.kbdy, 3, s.nbdy, 10, 2, 0.1F,
                  1.025F, 0.00125F, 9.81F, 150.0F);
  es::UPD_EXT_DYN(db.store(), db.rv().all(), table, 12.5F, 4, 1, 0, 0);
  es::UPD_EXT_BODY(3);

  std::int32_t* iwa = db.iv().data();
  float* rwa = db.rv().data();
  double* dwa = db.dv().data();
  // The text view is the work array's words seen as integers, so it has the same address as the
  // integer view.
  std::int32_t* cwa = iwa;
  std::int32_t* ist = es::EXT_ISTATE().data();
  float* rst = es::EXT_RSTATE().data();
  std::array<std::int32_t, 2> nelem{1, 1};
  float* pos = es::EXT_ELEM_POS().data();
  float* cur = es::EXT_ELEM_CUR().data();
  double* d12a = es::EXT_BODY_D12A().data();
  double* d9 = es::EXT_BODY_D9().data();
  double* d6 = es::EXT_BODY_D6().data();
  std::array<float, 30> r{};
  std::array<std::int32_t, 30> k{};
  std::int32_t user = 0;
  // Arguments 1 to 6 are the same for the five routines, so each check lists only what follows
  // them, and the status address is added at the end.
  const std::vector<void*> common = {iwa, rwa, dwa, cwa, ist, rst};
  const View1<EXTFUNC_HANDLE> h = es::EXTFUNC_HANDLES();
  const auto body3 = sysdb::record(sysdb::kbdy::kLayout, View1(s.kbdy), 3, System::kNikbdy);

  // The routine saw the arguments at the caller's addresses, in order, and the run's state.
  const auto received = [&](EXTFUNC_HANDLE handle, const char* routine,
                            const std::vector<void*>& rest) {
    const test_user::Call& call = calls_of(handle).last;
    std::vector<void*> expected = common;
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.push_back(&user);
    EXPECT_STREQ(call.routine, routine);
    ASSERT_EQ(call.nargs, static_cast<int>(expected.size())) << routine;
    // Comparing addresses rather than values catches two swapped arguments even when both point to
    // zeros.
    for (std::size_t a = 0; a < expected.size(); ++a)
      EXPECT_EQ(call.args[a], expected[a]) << routine << " argument " << a + 1;
    // Beyond the addresses, the two state arrays must have held the selected body and time when
    // the routine ran.
    const auto seen = layout::record_view(
        es::istate::kLayout, View1<const std::int32_t>(call.istate, es::istate::kWords));
    EXPECT_EQ(seen(es::istate::kBody), 3) << routine;
    EXPECT_EQ(seen(es::istate::kBodyType), body3(sysdb::kbdy::IBDTYP)) << routine;
    EXPECT_EQ(seen(es::istate::kBodyGravity), body3(sysdb::kbdy::kGravity)) << routine;
    EXPECT_EQ(layout::record_view(es::rstate::kLayout,
                                  View1<const float>(call.rstate, es::rstate::kWords))(
                  es::rstate::kTime),
              12.5F)
        << routine;
    EXPECT_EQ(ierr, 0) << routine;
    EXPECT_EQ(user, test_user::kStatus) << routine;
  };

  r = {};
  r[4] = 0.5F;  // reference values 5-7
  // REF is r[4] to r[6] and FORCE starts at r[7], so the returned force does not overwrite the
  // reference.
  ORVA_DPEXFO_FPROX(h(1), ierr, iwa, rwa, dwa, cwa, ist, rst, nelem.data(), pos, cur, d12a, d9, d6,
                    &r[0], &r[1], &r[2], &r[3], &r[4], &r[7], &user);
  received(h(1), "dpexfo_",
           {nelem.data(), pos, cur, d12a, d9, d6, &r[0], &r[1], &r[2], &r[3], &r[4], &r[7]});
  EXPECT_EQ(r[7], 10.5F);
  EXPECT_EQ(r[8], 20.0F);
  EXPECT_EQ(r[9], 30.0F);

  std::vector<void*> passed(30);
  // Each entry points to a different word, and its index is the argument's number in the call:
  // passed[12] is A12. passed[20] is skipped because argument 20 is the attribute text.
  for (std::size_t a = 0; a < passed.size(); ++a) passed[a] = &k[a];
  std::string attributes = pad("ATTRIBUTE", 120);
  ORVA_GFEXFO_FPROX(h(5), ierr, iwa, rwa, dwa, cwa, ist, rst, nelem.data(), pos, cur, &k[0], &r[0],
                    passed[12], passed[13], passed[14], passed[15], passed[16], passed[17],
                    passed[18], passed[19], attributes.data(), passed[21], passed[22], passed[23],
                    &r[10], &user, attributes.size());
  received(h(5), "gfexfo_",
           {nelem.data(), pos, cur, &k[0], &r[0], passed[12], passed[13], passed[14], passed[15],
            passed[16], passed[17], passed[18], passed[19], attributes.data(), passed[21],
            passed[22], passed[23], &r[10]});
  EXPECT_EQ((std::vector<float>(r.begin() + 10, r.begin() + 16)),
            (std::vector<float>{21, 22, 23, 24, 25, 26}));
  // The length is not among the 25 recorded addresses, so it is checked by itself. It must be the
  // length of one identifier.
  EXPECT_EQ(calls_of(h(5)).last.text_length, 120u);

  const auto i32 = [&](std::size_t a) { return static_cast<std::int32_t*>(passed[a]); };
  // The words behind these pointers are integers. The casts only give them the parameter types,
  // and the test compares their addresses without reading floats through them.
  const auto f32 = [&](std::size_t a) { return static_cast<float*>(passed[a]); };
  double rcpl = 0.0;
  ORVA_CPEXFO_FPROX(h(7), ierr, iwa, rwa, dwa, cwa, ist, rst, i32(7), i32(8), i32(9), f32(10),
                    f32(11), f32(12), f32(13), f32(14), f32(15), f32(16), f32(17), i32(18), &rcpl,
                    f32(20), f32(21), f32(22), f32(23), &nelem[0], pos, i32(26), i32(27), &r[20],
                    &r[23], &user);
  received(h(7), "cpexfo_", {passed[7],  passed[8],  passed[9],  passed[10], passed[11], passed[12],
                             passed[13], passed[14], passed[15], passed[16], passed[17], passed[18],
                             &rcpl,      passed[20], passed[21], passed[22], passed[23], &nelem[0],
                             pos,        passed[26], passed[27], &r[20],     &r[23]});
  EXPECT_EQ((std::vector<float>(r.begin() + 20, r.begin() + 26)),
            (std::vector<float>{31, 32, 33, 41, 42, 43}));

  std::int32_t mode = 0;
  r[3] = 2.0F;  // the displacement
  // mode goes in as 0 and comes back as 1, showing that the proxy hands over the caller's own
  // variable and not a copy.
  ORVA_HCOMP_FPROX(h(9), ierr, iwa, rwa, dwa, cwa, ist, rst, &nelem[0], pos, cur, d12a, d9, d6,
                   &k[0], &mode, &k[1], &r[0], &r[3], &r[4], &user);
  received(h(9), "hcomp_",
           {&nelem[0], pos, cur, d12a, d9, d6, &k[0], &mode, &k[1], &r[0], &r[3], &r[4]});
  EXPECT_EQ(r[4], 52.0F);
  EXPECT_EQ(mode, 1);

  ORVA_DPREF_FPROX(h(11), ierr, iwa, rwa, dwa, cwa, ist, rst, nelem.data(), pos, cur, d12a, d9, d6,
                   passed[13], &r[0], &r[2], passed[16], &user);
  received(h(11), "dpref_",
           {nelem.data(), pos, cur, d12a, d9, d6, passed[13], &r[0], &r[2], passed[16]});
  // r[0] and r[1] are the two words of RDYN45, and r[2] to r[4] the three of RDYN13.
  EXPECT_EQ((std::vector<float>(r.begin(), r.begin() + 5)),
            (std::vector<float>{61, 62, 71, 72, 73}));
}

TEST_F(UserLibraryTest, ProxiesTellTheGroupOfTheCalledSlotAndRefuseEmptyHandles) {
  System s = load_mixed(ORVA_USER_LIBRARY_ALL);
  std::int32_t ierr = 0;
  std::array<std::int32_t, 64> k{};
  std::array<float, 64> r{};
  std::array<double, 64> d{};
  // The arguments share a few scratch arrays because only the state words and the number of calls
  // matter in this test.
  const auto call = [&](EXTFUNC_HANDLE handle, std::int32_t& status) {
    std::int32_t user = 0;
    ORVA_DPEXFO_FPROX(handle, status, k.data(), r.data(), d.data(), k.data(),
                      es::EXT_ISTATE().data(), es::EXT_RSTATE().data(), k.data(), r.data(),
                      r.data(), d.data(), d.data(), d.data(), r.data(), r.data(), r.data(),
                      r.data(), r.data(), r.data(), &user);
  };
  const View1<EXTFUNC_HANDLE> h = es::EXTFUNC_HANDLES();
  const test_user::Calls& calls = calls_of(h(1));
  // The order 2, 1, 2 makes the ordinal change at each step, so words left over from the previous
  // call would be noticed.
  for (const auto& [slot, ordinal] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{2, 2}}) {
    call(h(slot), ierr);
    EXPECT_EQ(ierr, 0);
    const auto seen = layout::record_view(
        es::istate::kLayout, View1<const std::int32_t>(calls.last.istate, es::istate::kWords));
    EXPECT_EQ(seen(es::istate::kGroupOrdinal), ordinal) << slot;
    EXPECT_EQ(seen(es::istate::kGroupSize), 2) << slot;
  }

  // An empty handle and a handle without the routine: no call.
  const int count = calls.count;
  ierr = 0;
  call(nullptr, ierr);
  EXPECT_EQ(ierr, -1);
  EXTFUNC_HANDLE without = nullptr;
  std::int32_t status = 0;
  LOAD_EXTFUNC(without, status, "user.so", "no_such_routine");
  EXPECT_EQ(status, -2);
  ASSERT_NE(without, nullptr);
  call(without, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(calls.count, count);
  EXPECT_TRUE(d_module_free(without));
  // The first release emptied the handle, so a second one is harmless and reports false.
  EXPECT_FALSE(d_module_free(without));
}

// Run by BareNamesNeverUseTheSearchPath in a child whose loader path holds another user.so.
TEST(UserLibrarySearchPath, ChildLoadsFromTheRunFolder) {
  const auto dir = env_get("ORVA_EXTLINK_CHILD_DIR");
  // In an ordinary run the variable is not set and there is nothing to check.
  if (!dir) GTEST_SKIP() << "run by BareNamesNeverUseTheSearchPath";
  ASSERT_EQ(chdir(dir->c_str()), 0);
  // The loader's own search finds the library on its path, which holds hlainit_ ...
  void* searched = dlopen("user.so", RTLD_NOW);
  ASSERT_NE(searched, nullptr);
  EXPECT_NE(dlsym(searched, "hlainit_"), nullptr);
  dlclose(searched);
  // ... but the bare name means the run folder's, which does not.
  EXTFUNC_HANDLE handle = nullptr;
  std::int32_t ierr = 0;
  LOAD_EXTFUNC(handle, ierr, "user.so", "hlainit_");
  // -2 and not 0: a library was found, but it is the plain one, without hlainit_.
  EXPECT_EQ(ierr, -2);
  d_module_free(handle);
  // A skipped test, or a filter that matches nothing, also ends with status 0. This file is the
  // parent's proof that the checks were reached.
  std::ofstream("child-ran") << "yes";
}

TEST_F(UserLibraryTest, BareNamesNeverUseTheSearchPath) {
  install(ORVA_USER_LIBRARY_PLAIN, "user.so");
  fs::create_directory("path");
  install(ORVA_USER_LIBRARY_ALL, "path/user.so");
  // The loader reads LD_LIBRARY_PATH when a process starts, so setting it in this one would come
  // too late. The test program is therefore started again with the path set.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const int status =
      run_command({"env", "LD_LIBRARY_PATH=" + (dir_ / "path").string(),
                   "ORVA_EXTLINK_CHILD_DIR=" + dir_.string(), self,
                   "--gtest_filter=UserLibrarySearchPath.ChildLoadsFromTheRunFolder"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("child-ran"), "yes");
}

}  // namespace
}  // namespace orva::user_libraries_test
