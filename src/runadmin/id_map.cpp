/*
 * Keeps names as packed integer words in one growable table per namespace and identifies each by
 * its position there, counted from 1. The routines share one IdMap obtained through id_map().
 * INIT_MAP sets the number of namespaces, INIT_NAMESPACE allocates one, and then ADD_ID can append
 * to it; LOAD_MAP replaces these steps and, like INIT_MAP, needs an uninitialised map. STORE_MAP
 * and LOAD_MAP walk the array with the same position arithmetic, so a change to one must be
 * matched in the other.
 */
#include "runadmin/id_map.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

namespace st = id_map_status;
namespace sl = id_map_storage;

// Upper limit for table and storage sizes. They are computed in 64 bits and compared with it
// before narrowing, because the stored length word is a 32-bit integer.
constexpr std::int64_t kMaxWords = std::numeric_limits<std::int32_t>::max();

// One table of names with their integers. Only the first `count` columns hold entries; those up to
// `capacity` are zero-filled reserve, so the integers of a newly added name read 0 until SET_INT
// changes them.
struct Namespace {
  std::int32_t capacity = 0;  // 0: not created
  std::int32_t nwchid = 0;
  std::int32_t count = 0;
  std::int32_t nint = 0;
  std::vector<std::int32_t> words;  // capacity * (nwchid + nint)

  std::int64_t width() const { return static_cast<std::int64_t>(nwchid) + nint; }
  std::int64_t used_words() const { return count * width(); }
  // The entries, a column of width() words each: the packed name, then the integers.
  template <class T>
  static Matrix1<T, std::int64_t> table(T* data, std::int64_t size, std::int64_t width) {
    // A namespace that was not created has width 0; it yields a table without columns instead of a
    // division by zero.
    return {data, width, width > 0 ? size / width : 0};
  }
  Matrix1<std::int32_t, std::int64_t> entries() {
    return table(words.data(), static_cast<std::int64_t>(words.size()), width());
  }
  Matrix1<const std::int32_t, std::int64_t> entries() const {
    return table(words.data(), static_cast<std::int64_t>(words.size()), width());
  }
  std::span<const std::int32_t> text(std::int32_t k) const {
    return entries().column(k).span(1, nwchid);
  }
  std::span<std::int32_t> text(std::int32_t k) { return entries().column(k).span(1, nwchid); }
  // Integer j of entry k.
  std::int32_t& integer(std::int32_t k, std::int32_t j) { return entries()(nwchid + j, k); }
  std::int32_t integer(std::int32_t k, std::int32_t j) const { return entries()(nwchid + j, k); }
};

class IdMap {
 public:
  // Kept apart from `spaces` because INIT_MAP(0) gives an initialised map that has no namespaces.
  bool initialised = false;
  std::vector<Namespace> spaces;

  std::int32_t size() const { return static_cast<std::int32_t>(spaces.size()); }
  Namespace& at(std::int32_t ins) { return View1(spaces)(ins); }
  std::int64_t data_words() const {
    std::int64_t s = 0;
    for (const Namespace& n : spaces) s += n.used_words();
    return s;
  }
  std::int64_t storage_words() const {
    // The +1 is the closing sentinel. Two namespaces with 6 entry words: length word at 4 * 2 + 3
    // + 6 = 17, so 18 words.
    return sl::length_word(size(), data_words()) + 1;
  }
  void clear() {
    initialised = false;
    spaces.clear();
    spaces.shrink_to_fit();
  }

  // The checks shared by the routines, in their order: map, namespace number, namespace.
  std::int32_t check(std::int32_t ins) const {
    if (!initialised) return st::kIllegalModuleState;
    if (ins < 1 || ins > size()) return st::kIllegalNsIndex;
    // Capacity 0 is what marks a namespace as not created. The range test has to come first, as it
    // makes the index valid.
    if (View1(spaces)(ins).capacity == 0) return st::kIllegalNsState;
    return 0;
  }

  // Scratch of the packed name being added or looked up.
  std::array<std::int32_t, kIdMapMaxWords> scratch{};
};

// `name` packed into all of `words`, blank padded or cut to their width.
void pack_padded(std::string_view name, std::span<std::int32_t> words) {
  pack_text(pad(name, 4 * words.size()), words);
}

IdMap& id_map() {
  return module_instance<IdMap>(RESET_MAP);
}

// `name` packed into the first `nwchid` words of the scratch.
std::span<const std::int32_t> packed(std::string_view name, std::int32_t nwchid) {
  // The key lives in the shared scratch and is overwritten by the next call. `nwchid` must not
  // exceed kIdMapMaxWords, which INIT_NAMESPACE and LOAD_MAP ensure for namespaces that pass
  // check().
  auto words = std::span<std::int32_t>(id_map().scratch).first(static_cast<std::size_t>(nwchid));
  pack_padded(name, words);
  return words;
}

}  // namespace

void INIT_MAP(std::int32_t nspaces, std::int32_t& ierr) {
  IdMap& m = id_map();
  if (m.initialised) {
    ierr = st::kIllegalModuleState;
    return;
  }
  // The stored form must still be countable in 32-bit words.
  if (nspaces < 0 || sl::length_word(nspaces, 0) + 1 > kMaxWords) {
    // With no entries the stored form takes 4 * nspaces + 4 words, so 536870910 is the largest
    // number accepted.
    ierr = st::kIllegalNsIndex;
    return;
  }
  try {
    m.spaces.assign(static_cast<std::size_t>(nspaces), Namespace{});
  } catch (const std::bad_alloc&) {
    m.clear();
    ierr = st::kMemoryAllocationError;
    return;
  }
  m.initialised = true;
  ierr = 0;
}

void INIT_NAMESPACE(std::int32_t ins, std::int32_t capacity, std::int32_t nwchid,
                    std::int32_t nint, std::int32_t& ierr) {
  IdMap& m = id_map();
  if (!m.initialised) {
    ierr = st::kIllegalModuleState;
    return;
  }
  if (ins < 1 || ins > m.size()) {
    ierr = st::kIllegalNsIndex;
    return;
  }
  Namespace& n = m.at(ins);
  if (n.capacity != 0) {
    ierr = st::kIllegalNsState;
    return;
  }
  if (capacity < 1) {
    ierr = st::kIllegalCapacity;
    return;
  }
  if (nwchid < 1 || nwchid > kIdMapMaxWords || nint < 0) {
    ierr = st::kIllegalChidSize;
    return;
  }
  const std::int64_t nwords = static_cast<std::int64_t>(capacity) * (nwchid + std::int64_t{nint});
  if (nwords > kMaxWords) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  try {
    // Allocated before the header fields are set: if this throws, capacity is still 0 and the
    // namespace remains not created.
    n.words.assign(static_cast<std::size_t>(nwords), 0);
  } catch (const std::bad_alloc&) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  n.capacity = capacity;
  n.nwchid = nwchid;
  n.count = 0;
  n.nint = nint;
  ierr = 0;
}

void ENSURE_CAPACITY(std::int32_t required, std::int32_t ins, std::int32_t& ierr) {
  // Refuse a namespace that is not created: its header may come from a stored array unchecked
  // (an empty namespace keeps its stored width), and growing it would make it look created.
  IdMap& m = id_map();
  ierr = m.check(ins);
  if (ierr != 0) return;
  Namespace& n = m.at(ins);
  if (required <= n.capacity) return;
  const std::int64_t c = n.capacity;
  // Growing by about half keeps repeated ADD_ID calls from copying the table each time. Capacity 4
  // with 5 required gives max(5, 4 + 2 + 1) = 7.
  const std::int64_t wanted = std::max<std::int64_t>(required, c + c / 2 + 1);
  // `required` is itself at most kMaxWords, so this limit cannot take the capacity below it.
  const std::int64_t capacity = std::min<std::int64_t>(wanted, kMaxWords);
  const std::int64_t nwords = capacity * n.width();
  if (nwords > kMaxWords) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  try {
    // The larger table is complete before the swap, so a failed allocation leaves the namespace as
    // it was. The width does not change, hence a plain copy keeps each entry in its column and its
    // number.
    std::vector<std::int32_t> grown(static_cast<std::size_t>(nwords), 0);
    std::copy(n.words.begin(), n.words.end(), grown.begin());
    n.words.swap(grown);
  } catch (const std::bad_alloc&) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  n.capacity = static_cast<std::int32_t>(capacity);
}

void ADD_ID(std::string_view name, std::int32_t& id, std::int32_t ins, std::int32_t& ierr) {
  IdMap& m = id_map();
  ierr = m.check(ins);
  if (ierr != 0) return;
  Namespace& n = m.at(ins);
  if (n.count == std::numeric_limits<std::int32_t>::max()) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  // May replace n.words, so spans into the table must be taken afterwards; the reference n stays
  // valid because m.spaces is not resized.
  ENSURE_CAPACITY(n.count + 1, ins, ierr);
  if (ierr != 0) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  const std::int32_t k = n.count + 1;
  pack_padded(name, n.text(k));
  n.count = k;
  id = k;
}

void SET_INT(std::int32_t value, std::int32_t j, std::int32_t id, std::int32_t ins,
             std::int32_t& ierr) {
  IdMap& m = id_map();
  ierr = m.check(ins);
  if (ierr != 0) return;
  Namespace& n = m.at(ins);
  // The limit is count, not capacity, so reserve columns cannot be reached. With nint 0 no j is
  // accepted.
  if (id < 1 || id > n.count || j < 1 || j > n.nint) {
    ierr = st::kIllegalIndex;
    return;
  }
  n.integer(id, j) = value;
}

void GET_INT(std::int32_t& value, std::int32_t j, std::int32_t id, std::int32_t ins,
             std::int32_t& ierr) {
  IdMap& m = id_map();
  ierr = m.check(ins);
  if (ierr != 0) return;
  Namespace& n = m.at(ins);
  if (id < 1 || id > n.count || j < 1 || j > n.nint) {
    ierr = st::kIllegalIndex;
    return;
  }
  value = n.integer(id, j);
}

std::int32_t GET_NID(std::int32_t ins) {
  IdMap& m = id_map();
  if (m.check(ins) != 0) return 0;
  return m.at(ins).count;
}

std::int32_t GET_ID(std::string_view name, std::int32_t ins) {
  IdMap& m = id_map();
  // Failures come back as negative numbers through the same return value as identifiers, so a
  // caller must test for > 0, as CHID_EXISTS does.
  if (const std::int32_t s = m.check(ins); s != 0) return s;
  const Namespace& n = m.at(ins);
  // Padded and cut exactly as in ADD_ID; otherwise equal names could differ in their last words.
  const auto key = packed(name, n.nwchid);
  // A linear scan from the front: of duplicate names the lowest number is returned.
  for (std::int32_t k = 1; k <= n.count; ++k) {
    if (std::equal(key.begin(), key.end(), n.text(k).begin())) return k;
  }
  return 0;
}

void GET_CHID(std::int32_t id, std::span<char> name, std::int32_t ins, std::int32_t& ierr) {
  IdMap& m = id_map();
  ierr = m.check(ins);
  if (ierr == 0 && (id < 1 || id > m.at(ins).count)) ierr = st::kIllegalIndex;
  // A namespace number out of range leaves `name` untouched; the other failures blank it.
  if (ierr == st::kIllegalNsIndex) return;
  if (ierr != 0) {
    std::fill(name.begin(), name.end(), ' ');
    return;
  }
  const Namespace& n = m.at(ins);
  INT2CHAR(name, n.text(id), 1, n.nwchid);
}

void GET_CHID(std::int32_t id, FixedText& name, std::int32_t ins, std::int32_t& ierr) {
  // The copy is a writable buffer of the same length, and it carries the old text back unchanged
  // when the call leaves it untouched.
  std::string scratch = name.str();
  GET_CHID(id, std::span<char>(scratch), ins, ierr);
  name = scratch;
}

bool CHID_EXISTS(std::string_view name, std::int32_t ins) { return GET_ID(name, ins) > 0; }

bool ID_EXISTS(std::int32_t id, std::int32_t ins) {
  IdMap& m = id_map();
  return m.check(ins) == 0 && id >= 1 && id <= m.at(ins).count;
}

void GET_NWORD_STORAGE(std::int32_t& nword, std::int32_t& ierr) {
  IdMap& m = id_map();
  if (!m.initialised) {
    ierr = st::kIllegalModuleState;
    return;
  }
  const std::int64_t words = m.storage_words();
  if (words > kMaxWords) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  nword = static_cast<std::int32_t>(words);
  ierr = 0;
}

void STORE_MAP(std::span<std::int32_t> iarr, std::int32_t& ierr) {
  IdMap& m = id_map();
  if (!m.initialised) {
    ierr = st::kIllegalModuleState;
    return;
  }
  const std::int64_t total = m.storage_words();
  if (total > kMaxWords || static_cast<std::int64_t>(iarr.size()) < total) {
    ierr = st::kStoredDataCorrupt;
    return;
  }
  const View1<std::int32_t, std::int64_t> word(iarr);
  const auto head = layout::record_view(sl::kStorageLayout, View1<std::int32_t>(iarr.first(2)));
  const std::int32_t nspaces = m.size();
  head(sl::kFirstSentinelWord) = sl::kSentinel;
  head(sl::kNamespaceCountWord) = nspaces;
  for (std::int32_t ins = 1; ins <= nspaces; ++ins) {
    const Namespace& n = m.at(ins);
    word(sl::header_word(ins, sl::kCapacity)) = n.capacity;
    word(sl::header_word(ins, sl::kNwchid)) = n.nwchid;
    word(sl::header_word(ins, sl::kCount)) = n.count;
    word(sl::header_word(ins, sl::kNint)) = n.nint;
  }
  std::int64_t position = sl::first_data_word(nspaces);
  for (const Namespace& n : m.spaces) {
    // The reserve columns are not stored, only the `count` columns in use.
    const auto used = static_cast<std::ptrdiff_t>(n.used_words());
    std::copy(n.words.begin(), n.words.begin() + used, word.ptr(position));
    position += used;
  }
  // After the loop `position` is the length word L. For three empty namespaces it is 15 and the
  // sentinel goes to word 16.
  word(position) = static_cast<std::int32_t>(position);
  word(position + 1) = sl::kSentinel;
  ierr = 0;
}

void LOAD_MAP(std::span<const std::int32_t> iarr, std::int32_t& ierr) {
  IdMap& m = id_map();
  if (m.initialised) {
    ierr = st::kIllegalModuleState;
    return;
  }
  // Preset so that each plain return below reports a corrupt array; only an allocation failure and
  // the successful end change it.
  ierr = st::kStoredDataCorrupt;
  const auto size = static_cast<std::int64_t>(iarr.size());
  const View1<const std::int32_t, std::int64_t> word(iarr);
  if (size < sl::kNamespaceCountWord.position()) return;
  const auto head =
      layout::record_view(sl::kStorageLayout, View1<const std::int32_t>(iarr.first(2)));
  if (head(sl::kFirstSentinelWord) != sl::kSentinel) return;
  const std::int32_t nspaces = head(sl::kNamespaceCountWord);
  // Headers, the length word and the closing sentinel must fit before anything is read.
  if (nspaces < 0 || sl::length_word(nspaces, 0) + 1 > size) return;

  // Built aside and swapped in at the end, so a rejected array leaves the map as it was.
  std::vector<Namespace> spaces;
  try {
    spaces.resize(static_cast<std::size_t>(nspaces));
    std::int64_t position = sl::first_data_word(nspaces);
    for (std::int32_t ins = 1; ins <= nspaces; ++ins) {
      Namespace& n = View1(spaces)(ins);
      n.nwchid = word(sl::header_word(ins, sl::kNwchid));
      n.count = word(sl::header_word(ins, sl::kCount));
      n.nint = word(sl::header_word(ins, sl::kNint));
      if (n.count < 0) return;
      // The stored capacity is not read: the table is loaded exactly full. A namespace with count
      // 0 therefore gets capacity 0 and counts as not created.
      n.capacity = n.count;
      // No words are stored for it, so its width is not checked here; INIT_NAMESPACE overwrites it
      // when the namespace is created.
      if (n.count == 0) continue;
      if (n.nwchid < 1 || n.nwchid > kIdMapMaxWords || n.nint < 0) return;
      const std::int64_t used = n.used_words();
      // Tested before the allocation, so a huge count in a short array is rejected without
      // reserving memory for it. At position 11 with 6 used words, size must be at least 18.
      if (position + used + 1 > size) return;  // the data, the length word and the sentinel
      const auto stored = word.part(position, used);
      n.words.assign(stored.begin(), stored.end());
      position += used;
    }
    if (word(position) != position || word(position + 1) != sl::kSentinel) return;
  } catch (const std::bad_alloc&) {
    ierr = st::kMemoryAllocationError;
    return;
  }
  m.spaces.swap(spaces);
  m.initialised = true;
  ierr = 0;
}

void RESET_MAP() { id_map().clear(); }

void RESET_NAMESPACE(std::int32_t ins, std::int32_t& ierr) {
  IdMap& m = id_map();
  // Here and for a namespace that is not created, `ierr` is not written and keeps the caller's
  // value.
  if (!m.initialised) return;
  if (ins < 1 || ins > m.size()) {
    ierr = st::kIllegalNsIndex;
    return;
  }
  Namespace& n = m.at(ins);
  if (n.capacity == 0) return;
  // Drops the entries but keeps the slot, so the other namespaces keep their numbers.
  n = Namespace{};
  ierr = 0;
}

void ID_MAP_TOFILE(std::int32_t iunit, std::int32_t& ierr) {
  IdMap& m = id_map();
  if (!m.initialised) {
    ierr = st::kIllegalModuleState;
    return;
  }
  bool ok = true;
  // After the first failed write the remaining lines are skipped, and the loops stop on the same
  // flag.
  auto out = [&](std::string_view line) {
    if (ok) ok = write_line(iunit, line) == 0;
  };
  const std::string dashes = " " + std::string(55, '-');
  out("");
  out("");
  out("    N A M E S P A C E  C O N T E N T S");
  out("");
  out(Line().a(" Number of namespaces:        ").i(m.size(), 6).str());
  out(Line().a(" Number of words for storage: ").i(m.storage_words(), 6).str());
  for (std::int32_t ins = 1; ins <= m.size() && ok; ++ins) {
    const Namespace& n = m.at(ins);
    out("");
    out(dashes);
    out(Line().a(" - Namespace:").i(ins, 6).x(36).a("-").str());
    out(dashes);
    out("");
    out(Line().a("  nwchid    :").i(n.nwchid, 6).str());
    out(Line().a("  nint      :").i(n.nint, 6).str());
    out(Line().a("  # id      :").i(n.count, 6).str());
    out(Line().a("  max # id  :").i(n.capacity, 6).str());
    out("");
    for (std::int32_t k = 1; k <= n.count && ok; ++k) {
      const std::string name = unpack_text(n.text(k), static_cast<std::size_t>(n.nwchid) * 4);
      Line line;
      line.a("  id").i(k, 3).a("     : '").a(rtrim(name)).a("'");
      for (std::int32_t j = 1; j <= n.nint; ++j) {
        line.i(n.integer(k, j), 6);
      }
      out(line.str());
    }
  }
  ierr = ok ? 0 : st::kWriteError;
}

void CHAR2INT(std::span<std::int32_t> iarr, std::string_view name, std::int32_t ifirst,
              std::int32_t nword) {
  // The count is limited to 0..64 before clip limits the range to the array; the name is then
  // padded or cut to the words that remain.
  pack_padded(name, View1(iarr).clip(ifirst, std::clamp(nword, 0, kIdMapMaxWords)));
}

void INT2CHAR(std::span<char> name, std::span<const std::int32_t> iarr, std::int32_t ifirst,
              std::int32_t nword) {
  const auto words = View1(iarr).clip(ifirst, std::clamp(nword, 0, kIdMapMaxWords));
  // Padded a second time, now to the output length: 8 characters in a buffer of 12 gain four
  // blanks, in one of 3 they are cut.
  const std::string padded = pad(unpack_text(words, 4 * words.size()), name.size());
  std::copy(padded.begin(), padded.end(), name.begin());
}

}  // namespace orva
