/*
 * Exercises the identifier map through its public routines. What those routines do not report
 * directly, such as the capacity of a namespace, is read from the stored array that the fixture's
 * stored() fetches. The map is module state shared by the calls, so a test that uses it needs it
 * uninitialised at the start and calls RESET_MAP before a second INIT_MAP or a LOAD_MAP that is to
 * succeed. Outputs are often preset to odd values, which makes an untouched output visible.
 */
#include "runadmin/id_map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::id_map_test {
namespace {

namespace st = id_map_status;
namespace ns = ORVA_NAMESPACE;
constexpr std::int32_t kSentinel = id_map_storage::kSentinel;

class IdMapTest : public test_support::FolderConsoleTest {
 protected:
  static std::int32_t add(std::string_view name, std::int32_t ins) {
    // -7 is neither 0 nor a status value, so an output that ADD_ID leaves unset shows up in the
    // checks.
    std::int32_t id = -7, ierr = -7;
    ADD_ID(name, id, ins, ierr);
    EXPECT_EQ(ierr, 0) << name;
    return id;
  }
  static void create(std::int32_t ins, std::int32_t capacity = 1) {
    std::int32_t ierr = -7;
    // View1 counts from 1, so `ins` picks its own entry of kShapes. Namespaces 16 and 17 cannot be
    // made this way: their shape {0, 0} fails the width check.
    const auto& shape = View1(ns::kShapes)(ins);
    INIT_NAMESPACE(ins, capacity, shape.nwchid, shape.nint, ierr);
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(ierr, 0) << ins;
  }
  static std::vector<std::int32_t> stored() {
    std::int32_t nword = 0, ierr = -7;
    GET_NWORD_STORAGE(nword, ierr);
    EXPECT_EQ(ierr, 0);
    // Filled with -1 so that a word STORE_MAP skipped stands out when arrays are compared.
    std::vector<std::int32_t> words(static_cast<std::size_t>(nword), -1);
    STORE_MAP(words, ierr);
    EXPECT_EQ(ierr, 0);
    return words;
  }
  // Word w of the stored map.
  static std::int32_t stored_word(std::int64_t w) {
    const std::vector<std::int32_t> words = stored();
    return View1<const std::int32_t, std::int64_t>(words)(w);
  }
  static std::string chid(std::int32_t id, std::int32_t ins, std::size_t length,
                          std::int32_t expected_status = 0) {
    // The question marks tell an output that was left alone from one that was blanked.
    std::string name(length, '?');
    std::int32_t ierr = -7;
    GET_CHID(id, name, ins, ierr);
    EXPECT_EQ(ierr, expected_status);
    return name;
  }
  // A map shaped like the one the readers build, with entries in several namespaces.
  static void build_suite_map() {
    std::int32_t ierr = -7;
    INIT_MAP(ns::kNamespaceCount, ierr);
    ASSERT_EQ(ierr, 0);
    // Capacity is 1 for each, so the second name in a namespace already makes its table grow;
    // three bodies end at capacity 4. kCouplingPointReferences gets no names either.
    for (std::int32_t ins : {ns::kBodies, ns::kCouplings, ns::kCosimulationNames,
                             ns::kFileNames, ns::kCouplingPointReferences}) {
      create(ins);
    }
    add("HULL", ns::kBodies);
    add("BARGE", ns::kBodies);
    add("hull", ns::kBodies);
    const std::int32_t hla = add("HULL_HLA", ns::kCosimulationNames);
    SET_INT(1, 1, hla, ns::kCosimulationNames, ierr);
    add("WIRE_HLA", ns::kCosimulationNames);
    SET_INT(-3, 1, 2, ns::kCosimulationNames, ierr);
    // 259 characters against the 256 that 64 words hold, so the last three are cut.
    add(std::string(250, 'x') + "/wind.bts", ns::kFileNames);
    add("/data/a.jar", ns::kFileNames);
    // kCouplings is created and stays empty.
  }
};

TEST_F(IdMapTest, EmptyMapsStoreOnlyHeaders) {
  std::int32_t ierr = -7;
  INIT_MAP(0, ierr);
  ASSERT_EQ(ierr, 0);
  // With N = 0 the length word is at 4 * 0 + 3 = 3 and holds 3.
  EXPECT_EQ(stored(), (std::vector<std::int32_t>{kSentinel, 0, 3, kSentinel}));

  RESET_MAP();
  INIT_MAP(3, ierr);
  create(1);
  create(3);
  // Three header groups of four (capacity, nwchid, count, nint); the zeros in the middle are
  // namespace 2. The length word is at 4 * 3 + 3 = 15.
  std::vector<std::int32_t> expected = {kSentinel, 3, 1, 2, 0, 0, 0, 0, 0, 0,
                                        1, 2, 0, 0, 15, kSentinel};
  EXPECT_EQ(stored(), expected);  // 4N + 4 words; the created namespaces show their capacity
}

TEST_F(IdMapTest, NamespacesGrowByHalfPlusOne) {
  std::int32_t ierr = -7;
  INIT_MAP(1, ierr);
  create(1);
  // Names added so far and the capacity expected. From 2 on, except for 4, each count is one more
  // than the previous capacity: 5 names exceed 4 and give 4 + 2 + 1 = 7. At 4 names the table is
  // full and must not grow yet.
  const std::vector<std::pair<int, std::int32_t>> steps = {
      {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 7}, {8, 11}, {12, 17}, {18, 26}, {27, 40}, {41, 61}};
  int added = 0;
  for (const auto& [names, capacity] : steps) {
    while (added < names) {
      const std::int32_t id = add("N" + std::to_string(added), 1);
      // `added` is raised inside the check, after the name was built from its old value: N0 gets
      // number 1.
      EXPECT_EQ(id, ++added);
    }
    EXPECT_EQ(stored_word(id_map_storage::header_word(1, id_map_storage::kCapacity)), capacity)
        << names;
  }
  // Growing keeps every earlier entry.
  for (int k = 1; k <= added; ++k) EXPECT_EQ(GET_ID("N" + std::to_string(k - 1), 1), k);
  // Growth by half from 61 would give 61 + 30 + 1 = 92, so the larger `required` decides.
  ENSURE_CAPACITY(100, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(stored_word(id_map_storage::header_word(1, id_map_storage::kCapacity)), 100);
  EXPECT_EQ(GET_NID(1), added);
}

TEST_F(IdMapTest, NamesArePackedComparedAndReturned) {
  std::int32_t ierr = -7;
  INIT_MAP(2, ierr);
  create(1);
  EXPECT_EQ(add("VESSEL", 1), 1);
  EXPECT_EQ(add("VESSEL", 1), 2);  // no duplicate check
  EXPECT_EQ(GET_ID("VESSEL", 1), 1);
  EXPECT_EQ(GET_ID("VESSEL    ", 1), 1);  // trailing blanks do not count
  EXPECT_EQ(add("ABCDEFGHIJ", 1), 3);
  EXPECT_EQ(GET_ID("ABCDEFGH", 1), 3);  // only the first eight characters count
  EXPECT_EQ(GET_ID("abcdefgh", 1), 0);
  EXPECT_FALSE(CHID_EXISTS("vessel", 1));
  EXPECT_TRUE(CHID_EXISTS("VESSEL", 1));
  EXPECT_EQ(GET_NID(1), 3);

  // Namespace 1 stores 8 characters per name: an output of 4 cuts them, one of 12 is padded.
  EXPECT_EQ(chid(3, 1, 4), "ABCD");
  EXPECT_EQ(chid(3, 1, 12), "ABCDEFGH    ");
  // The output keeps its own length of 10: eight stored characters and two more blanks.
  FixedText fixed(10, "old");
  GET_CHID(1, fixed, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(fixed.str(), "VESSEL    ");

  EXPECT_TRUE(ID_EXISTS(3, 1));
  EXPECT_FALSE(ID_EXISTS(0, 1));
  EXPECT_FALSE(ID_EXISTS(4, 1));
  // Namespace 2 is within the map but was not created.
  EXPECT_FALSE(ID_EXISTS(1, 2));
}

TEST_F(IdMapTest, AttributesAndIndexChecks) {
  std::int32_t ierr = -7;
  INIT_MAP(ns::kNamespaceCount, ierr);
  create(ns::kCosimulationNames);
  const std::int32_t id = add("HULL", ns::kCosimulationNames);
  SET_INT(1, 1, id, ns::kCosimulationNames, ierr);
  EXPECT_EQ(ierr, 0);
  std::int32_t value = 0;
  GET_INT(value, 1, id, ns::kCosimulationNames, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(value, 1);

  struct Case {
    std::int32_t j, id, ins, status;
  };
  // 19 is kCosimulationNames with one entry and one attribute, so 0 and 2 lie just outside both
  // ranges. 33 is past the 32 namespaces, and 1 is in range but not created.
  for (const Case& c : std::vector<Case>{{0, 1, 19, st::kIllegalIndex},
                                         {2, 1, 19, st::kIllegalIndex},
                                         {1, 0, 19, st::kIllegalIndex},
                                         {1, 2, 19, st::kIllegalIndex},
                                         {1, 1, 0, st::kIllegalNsIndex},
                                         {1, 1, 33, st::kIllegalNsIndex},
                                         {1, 1, 1, st::kIllegalNsState}}) {
    SCOPED_TRACE(::testing::Message() << c.j << " " << c.id << " " << c.ins);
    SET_INT(99, c.j, c.id, c.ins, ierr);
    EXPECT_EQ(ierr, c.status);
    // Set again each round to show that a refused GET_INT does not write its output.
    value = 42;
    GET_INT(value, c.j, c.id, c.ins, ierr);
    EXPECT_EQ(ierr, c.status);
    EXPECT_EQ(value, 42);
  }
  GET_INT(value, 1, id, ns::kCosimulationNames, ierr);
  EXPECT_EQ(value, 1);
}

TEST_F(IdMapTest, StatusOfEveryRoutineByState) {
  // 5 is no status value, so the checks for 5 below show that an output was not written.
  std::int32_t ierr = 5, id = 5, value = 5, nword = 5;
  // Not initialised.
  ADD_ID("A", id, 1, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(GET_ID("A", 1), st::kIllegalModuleState);
  EXPECT_EQ(GET_NID(1), 0);
  EXPECT_FALSE(ID_EXISTS(1, 1));
  EXPECT_EQ(chid(1, 1, 3, st::kIllegalModuleState), "   ");
  GET_NWORD_STORAGE(nword, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);
  EXPECT_EQ(nword, 5);
  std::vector<std::int32_t> words(4, 0);
  STORE_MAP(words, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);
  INIT_NAMESPACE(1, 1, 2, 0, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);
  // RESET_NAMESPACE on an uninitialised map does nothing and reports nothing, so the preset status
  // must survive.
  ierr = 5;
  RESET_NAMESPACE(1, ierr);
  EXPECT_EQ(ierr, 5);
  ID_MAP_TOFILE(kConsoleOutput, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);
  // The refusal leaves the map uninitialised, which the next INIT_MAP relies on.
  INIT_MAP(-1, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsIndex);

  INIT_MAP(2, ierr);
  ASSERT_EQ(ierr, 0);
  INIT_MAP(2, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);

  struct Case {
    std::int32_t ins, capacity, nwchid, nint, status;
  };
  // The rows run in order on one map. The state test comes before those of capacity and width, so
  // the rows with bad dimensions must precede the one that creates namespace 1; the last row
  // repeats that one and is refused.
  for (const Case& c : std::vector<Case>{{0, 1, 2, 0, st::kIllegalNsIndex},
                                         {3, 1, 2, 0, st::kIllegalNsIndex},
                                         {1, 0, 0, 0, st::kIllegalCapacity},  // capacity first
                                         {1, 1, 0, 0, st::kIllegalChidSize},
                                         {1, 1, 65, 0, st::kIllegalChidSize},
                                         {1, 1, 2, -1, st::kIllegalChidSize},
                                         {1, 1, 2, 0, 0},
                                         {1, 1, 2, 0, st::kIllegalNsState}}) {
    INIT_NAMESPACE(c.ins, c.capacity, c.nwchid, c.nint, ierr);
    EXPECT_EQ(ierr, c.status) << c.ins << " " << c.capacity << " " << c.nwchid << " " << c.nint;
  }
  // Namespace out of range: the output is untouched; namespace not created: blank.
  EXPECT_EQ(chid(1, 3, 3, st::kIllegalNsIndex), "???");
  EXPECT_EQ(chid(1, 2, 3, st::kIllegalNsState), "   ");
  EXPECT_EQ(chid(1, 1, 3, st::kIllegalIndex), "   ");
  EXPECT_EQ(GET_ID("A", 3), st::kIllegalNsIndex);
  EXPECT_EQ(GET_ID("A", 2), st::kIllegalNsState);
  EXPECT_EQ(GET_ID("A", 1), 0);
  ADD_ID("A", id, 2, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsState);
  ADD_ID("A", id, 0, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsIndex);
  // Namespace 1 has neither entries nor attributes, so both indices are out of range.
  GET_INT(value, 1, 1, 1, ierr);
  EXPECT_EQ(ierr, st::kIllegalIndex);
  RESET_NAMESPACE(7, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsIndex);
  std::vector<std::int32_t> short_array(11, 0);
  STORE_MAP(short_array, ierr);  // needs 12 words
  EXPECT_EQ(ierr, st::kStoredDataCorrupt);
  EXPECT_EQ(short_array, std::vector<std::int32_t>(11, 0));
}

TEST_F(IdMapTest, ResetNamespaceMakesItUncreated) {
  std::int32_t ierr = -7;
  INIT_MAP(ns::kNamespaceCount, ierr);
  create(ns::kCouplingPointReferences);
  add("CP1", ns::kCouplingPointReferences);
  RESET_NAMESPACE(ns::kCouplingPointReferences, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(GET_NID(ns::kCouplingPointReferences), 0);
  std::int32_t id = 0;
  ADD_ID("CP1", id, ns::kCouplingPointReferences, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsState);
  ierr = 5;
  RESET_NAMESPACE(ns::kCouplingPointReferences, ierr);  // not created: nothing, status kept
  EXPECT_EQ(ierr, 5);
  // It may be created again, with other dimensions.
  INIT_NAMESPACE(ns::kCouplingPointReferences, 3, 1, 2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(add("CP1", ns::kCouplingPointReferences), 1);
  // One word per name now: four stored characters, padded to the eight of the output.
  EXPECT_EQ(chid(1, ns::kCouplingPointReferences, 8), "CP1     ");
}

TEST_F(IdMapTest, StoreAndLoadKeepEveryIdentifier) {
  build_suite_map();
  const std::vector<std::int32_t> words = stored();
  // 4N + 4 header words plus the entries: 3 bodies x 2, 2 x (30 + 1), 2 file names x 64.
  EXPECT_EQ(words.size(), std::size_t{4 * 32 + 4 + 3 * 2 + 2 * 31 + 2 * 64});
  // Zero-based index size - 2 is word size - 1, the length word, which holds its own position.
  EXPECT_EQ(words[words.size() - 2], static_cast<std::int32_t>(words.size() - 1));

  std::int32_t ierr = -7;
  LOAD_MAP(words, ierr);
  EXPECT_EQ(ierr, st::kIllegalModuleState);  // the map is still initialised
  LOAD_MAP({}, ierr);                         // refused before the array is read
  EXPECT_EQ(ierr, st::kIllegalModuleState);

  RESET_MAP();
  LOAD_MAP(words, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(GET_ID("HULL", ns::kBodies), 1);
  EXPECT_EQ(GET_ID("BARGE", ns::kBodies), 2);
  EXPECT_EQ(GET_ID("hull", ns::kBodies), 3);
  EXPECT_EQ(GET_ID("WIRE_HLA", ns::kCosimulationNames), 2);
  EXPECT_EQ(chid(1, ns::kFileNames, 256), std::string(250, 'x') + "/wind.");
  EXPECT_EQ(GET_ID("/data/a.jar", ns::kFileNames), 2);
  std::int32_t value = 0;
  GET_INT(value, 1, 1, ns::kCosimulationNames, ierr);
  EXPECT_EQ(value, 1);
  GET_INT(value, 1, 2, ns::kCosimulationNames, ierr);
  EXPECT_EQ(value, -3);
  // The created but empty namespace is not created after loading.
  std::int32_t id = 0;
  ADD_ID("C1", id, ns::kCouplings, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsState);
  // Reloaded namespaces are exactly full: only the capacity words differ from the first store.
  std::vector<std::int32_t> again = stored();
  std::vector<std::int32_t> expected = words;
  const View1<std::int32_t, std::int64_t> word(expected);
  for (std::int32_t ins = 1; ins <= ns::kNamespaceCount; ++ins) {
    // Loading sets capacity to count: bodies go from 4 to 3, the empty couplings from 1 to 0.
    word(id_map_storage::header_word(ins, id_map_storage::kCapacity)) =
        word(id_map_storage::header_word(ins, id_map_storage::kCount));
  }
  EXPECT_EQ(again, expected);
  // A reloaded namespace grows again from its count.
  EXPECT_EQ(add("TUG", ns::kBodies), 4);
}

TEST_F(IdMapTest, CorruptArraysAreRejected) {
  build_suite_map();
  const std::vector<std::int32_t> good = stored();
  RESET_MAP();
  const auto header = [](std::int32_t ins, layout::word_t<id_map_storage::kHeaderLayout> w) {
    return static_cast<std::size_t>(id_map_storage::header_word(ins, w) - 1);
  };
  const std::size_t last = good.size() - 1;
  struct Case {
    const char* what;
    std::size_t index;
    std::int32_t value;
  };
  // One altered word per row. With 33 namespaces the headers reach into the entry words, whose
  // first four are then read as a header. The values of 2147483647 need sizes computed in 64 bits,
  // since 2147483647 * 64 would overflow 32. The bad widths sit in namespaces that hold entries,
  // because an empty one is not checked for width.
  const std::vector<Case> cases = {
      {"first sentinel", 0, 123456788},
      {"last sentinel", last, 0},
      {"length word", last - 1, static_cast<std::int32_t>(last + 1)},
      {"namespace count too large", 1, 33},
      {"namespace count far too large", 1, 2147483647},
      {"negative namespace count", 1, -1},
      {"count beyond the array", header(1, id_map_storage::kCount), 1000000},
      {"count near the integer limit", header(27, id_map_storage::kCount), 2147483647},
      {"negative count", header(1, id_map_storage::kCount), -1},
      {"words per name zero", header(1, id_map_storage::kNwchid), 0},
      {"words per name above 64", header(27, id_map_storage::kNwchid), 65},
      {"attributes beyond the array", header(19, id_map_storage::kNint), 2147483647},
      {"negative attributes", header(19, id_map_storage::kNint), -1},
  };
  std::int32_t ierr = 0;
  for (const Case& c : cases) {
    // A fresh copy each round, so that the array has just the one defect named in `what`.
    std::vector<std::int32_t> bad = good;
    bad[c.index] = c.value;
    LOAD_MAP(bad, ierr);
    EXPECT_EQ(ierr, st::kStoredDataCorrupt) << c.what;
    EXPECT_EQ(GET_NID(ns::kBodies), 0) << c.what;  // still uninitialised
  }
  // Every truncation of the array is refused without reading past its end.
  for (std::size_t n = 0; n < good.size(); ++n) {
    // The span covers exactly n words. Lengths 0 and 1 lack the namespace count, and the longest
    // lacks only the closing sentinel.
    LOAD_MAP(std::span<const std::int32_t>(good.data(), n), ierr);
    EXPECT_EQ(ierr, st::kStoredDataCorrupt) << n;
  }
  // Succeeds only if no rejected load left the map initialised.
  INIT_MAP(1, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(IdMapTest, AnEmptyLoadedNamespaceIsNotGrownIntoExistence) {
  build_suite_map();
  std::vector<std::int32_t> words = stored();
  RESET_MAP();
  // An empty namespace contributes no words, so its stored width is never used on loading.
  const View1<std::int32_t, std::int64_t> word(words);
  // Above the limit of 64; in a namespace with entries it would be rejected.
  word(id_map_storage::header_word(ns::kCouplings, id_map_storage::kNwchid)) = 1000;
  std::int32_t ierr = -7;
  LOAD_MAP(words, ierr);
  ASSERT_EQ(ierr, 0);
  // Capacity is 0 after loading, so the request must be refused instead of allocating with the
  // width 1000.
  ENSURE_CAPACITY(1, ns::kCouplings, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsState);
  EXPECT_EQ(GET_ID("C1", ns::kCouplings), st::kIllegalNsState);
  ENSURE_CAPACITY(1, ns::kNamespaceCount + 1, ierr);
  EXPECT_EQ(ierr, st::kIllegalNsIndex);
  // Created again with its own shape, it works as any other.
  create(ns::kCouplings);
  // INIT_NAMESPACE has overwritten the stored width, so the name is packed into two words again.
  EXPECT_EQ(add("C1", ns::kCouplings), 1);
  EXPECT_EQ(GET_ID("C1", ns::kCouplings), 1);
}

TEST_F(IdMapTest, DumpLayout) {
  std::int32_t ierr = -7;
  INIT_MAP(2, ierr);
  // Created for one name but given two: the dump must report the grown capacity 2.
  INIT_NAMESPACE(1, 1, 2, 1, ierr);
  add("HULL", 1);
  SET_INT(1, 1, 1, 1, ierr);
  add("BARGE 1", 1);
  SET_INT(-5, 1, 2, 1, ierr);
  ID_MAP_TOFILE(kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  const std::string dashes = " " + std::string(55, '-') + "\n";
  // Builds the expected text for one-digit numbers: five blanks and a digit make the field width
  // of 6.
  auto block = [&](int ins, int nwchid, int nint, int count, int capacity) {
    return "\n" + dashes + " - Namespace:     " + std::to_string(ins) + std::string(36, ' ') +
           "-\n" + dashes + "\n  nwchid    :     " + std::to_string(nwchid) +
           "\n  nint      :     " + std::to_string(nint) + "\n  # id      :     " +
           std::to_string(count) + "\n  max # id  :     " + std::to_string(capacity) + "\n\n";
  };
  // The 18 words are 4 * 2 + 4 plus two entries of 2 + 1 words.
  EXPECT_EQ(output(),
            "\n\n    N A M E S P A C E  C O N T E N T S\n\n"
            " Number of namespaces:             2\n"
            " Number of words for storage:     18\n" +
                block(1, 2, 1, 2, 2) +
                "  id  1     : 'HULL'     1\n"
                "  id  2     : 'BARGE 1'    -5\n" +
                block(2, 0, 0, 0, 0));
  ID_MAP_TOFILE(0, ierr);
  EXPECT_EQ(ierr, st::kWriteError);
}

TEST_F(IdMapTest, ConversionsStayInsideTheirArrays) {
  std::vector<std::int32_t> words(4, 0);
  // Fills words 2 and 3; the checks after it show that the neighbours stay 0 and IJ is cut.
  CHAR2INT(words, "ABCDEFGHIJ", 2, 2);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(unpack4(words[1]) + unpack4(words[2]), "ABCDEFGH");
  EXPECT_EQ(words[3], 0);
  CHAR2INT(words, "WXYZ1234", 4, 2);  // only one word left: cut there
  EXPECT_EQ(unpack4(words[3]), "WXYZ");
  CHAR2INT(words, "Q", 5, 1);  // beyond the array: nothing
  CHAR2INT(words, "Q", 0, 1);

  std::string text(12, '?');
  INT2CHAR(text, words, 2, 2);
  EXPECT_EQ(text, "ABCDEFGH    ");
  std::string shorter(3, '?');
  INT2CHAR(shorter, words, 2, 2);
  EXPECT_EQ(shorter, "ABC");
  // Three words are asked for but one is left: its four characters are padded to 12.
  INT2CHAR(text, words, 4, 3);
  EXPECT_EQ(text, "WXYZ        ");
}

}  // namespace
}  // namespace orva::id_map_test
