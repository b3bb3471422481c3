// REGEC and REGEC_POST: the generic external control systems of the system description.
#include "sysdesc/generic_control.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "extlink/gec_data.h"
#include "extlink/gec_signals.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {

namespace {

namespace ns = ORVA_NAMESPACE;
namespace ks = kgec_system;
namespace sy = sysdb::isys;

// An identifier is taken from the first 8 columns of its card, other texts from the first 256;
// what stands beyond is not read.
constexpr std::int32_t kIdLength = 8;
constexpr std::int32_t kTextLength = 256;
constexpr std::string_view kMapError = "** Namespace/id-map programming error detected **";

// A message line of five blanks and `text`; a closing "**" stands in columns 54-55.
std::string closed(std::string_view text) {
  // A text of up to 47 characters is filled to column 53; with 48 or more the stars move right
  // instead, after one blank, and nothing is cut.
  std::string l = "     " + std::string(text);
  if (l.size() < 53) l.resize(53, ' ');
  else l += ' ';
  return l + "**";
}

// Both passes run the same code and so take the cards in the same order. The helpers that read,
// enter or store report their own error before returning false, so a caller just returns: a second
// report would lower the status twice.
class ControlRead {
 public:
  ControlRead(std::int32_t iread, std::int32_t& ngec, View1<std::int32_t> isys,
              View1<std::int32_t> kgec, View1<float> rgec, std::int32_t ifile, std::int32_t iresu,
              std::int32_t iterm, std::int32_t lpu, std::int32_t& ierr)
      : pass_(iread),
        ngec_(ngec),
        isys_(layout::record_view(sy::kLayout, isys)),
        kgec_(kgec),
        rgec_(rgec),
        ifile_(ifile),
        iresu_(iresu),
        iterm_(iterm),
        lpu_(lpu),
        ierr_(ierr) {}

  void run();

 private:
  bool storing() const { return pass_ == 2; }
  // Prints the label that label_ holds at this moment, so it must be set before the step that can
  // fail.
  void error(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) write_line(lpu_, "     " + l);
    write_line(lpu_, "     ** Error detected near label " + fmt_i(label_, 4) + " during scan " +
                         fmt_i(pass_, 1) + " of sys-file (IREAD) **");
    --ierr_;
    ERRMES("REGEC", label_, lpu_, ierr_);
  }
  // The next card; false (reported) when it cannot be read.
  bool card() {
    FRCARD();
    // The end of the file is an error here, because the group still expects a card.
    if (!FREOF() && FRSTAT() >= 0) return true;
    error({"** Error while reading line **"});
    return false;
  }
  // The first n columns of the card as written.
  static std::string columns(std::int32_t n) {
    return pad(card_image().substr(0, static_cast<std::size_t>(n)), static_cast<std::size_t>(n));
  }
  bool text_card(std::string& text, std::int32_t n) {
    if (!card()) return false;
    text = columns(n);
    return true;
  }
  bool integer_card(std::int32_t& value) {
    if (!card()) return false;
    FRINT1(value);
    if (FRSTAT() >= 0) return true;
    error({"** Error while reading line **"});
    return false;
  }
  // A name entered before is accepted again, as when two systems name the same winch, so a caller
  // that must refuse duplicates has to look first.
  bool register_name(std::string_view name, std::int32_t ins, std::int32_t& id) {
    std::int32_t status = 0;
    ADD_ID(name, id, ins, status);
    if (status == 0) return true;
    error({std::string(kMapError)});
    return false;
  }
  // Word w of the system's record, checked against the counted room before it is written.
  bool store(std::int32_t w, std::int32_t value) {
    // Word 1 lies at INDK itself, hence the minus one: with INDK 5, word 12 goes to KGEC(16). The
    // sum is taken in 64 bits so that it cannot overflow before the comparison.
    const std::int64_t at = std::int64_t{indk_} + w - 1;
    const std::int32_t nkgec = isys_(sy::kKgecWords);
    // Two limits apply, the words counted in pass 1 and the length of the view. With 15 counted
    // words KGEC(16) is refused even in a longer array.
    if (at < 1 || at > nkgec || at > kgec_.size()) {
      error({"** Programming error detected - the array KGEC overflowed **",
             "INDK = " + std::to_string(indk_), "IND = " + std::to_string(w),
             "NKGEC = " + std::to_string(nkgec)});
      return false;
    }
    kgec_(static_cast<std::int32_t>(at)) = value;
    return true;
  }
  bool store(layout::word_t<ks::kLayout> w, std::int32_t value) {
    return store(w.position(), value);
  }
  // `k` is the number of the real parameter within this system; the first lies at INDR.
  bool store_real(std::int32_t k, float value) {
    const std::int64_t at = std::int64_t{indr_} + k - 1;
    const std::int32_t nrgec = isys_(sy::kRgecWords);
    if (at < 1 || at > nrgec || at > rgec_.size()) {
      error({"** Programming error detected - the array RGEC overflowed **",
             "INDR = " + std::to_string(indr_), "IND = " + std::to_string(k),
             "NRGEC = " + std::to_string(nrgec)});
      return false;
    }
    rgec_(static_cast<std::int32_t>(at)) = value;
    return true;
  }
  // Shows ngec_ before run() raises it, so the first system appears as number 0.
  void box(const std::string& id, std::int32_t unit) {
    const std::string edge = "     +--------------------------------------------+";
    PRILFD(1, unit);
    write_line(unit, edge);
    write_line(unit, "     !     EWC " + fmt_i(ngec_, 2) + "  -  IDENTIFIER : " + pad(id, 8) +
                         "       !");
    write_line(unit, edge);
  }
  bool counts();
  bool entities(bool feedback, std::int32_t& w);
  bool parameters(std::int32_t& w);

  const std::int32_t pass_;
  std::int32_t& ngec_;
  layout::RecordOf<sy::kLayout, std::int32_t> isys_;
  View1<std::int32_t> kgec_;
  View1<float> rgec_;
  const std::int32_t ifile_, iresu_, iterm_, lpu_;
  std::int32_t& ierr_;
  std::int32_t label_ = 0;
  // Start of this system's record in KGEC and of its values in RGEC, counted from 1; they stay 0
  // in pass 1, which stores nothing.
  std::int32_t indk_ = 0, indr_ = 0;
  std::int32_t nfeed_ = 0, nmeas_ = 0, nints_ = 0, nreas_ = 0, nstrs_ = 0;
};

// Negative counts are refused because they would also enter the record sizes, not just end the
// loops. The first one found is reported: "1 0 -1 0 0" names NINTS with the value -1.
bool ControlRead::counts() {
  label_ = 800;
  if (!card()) return false;
  FRINT5(nfeed_, nmeas_, nints_, nreas_, nstrs_);
  if (FRSTAT() < 0) {
    error({"** Error while reading line **"});
    return false;
  }
  const std::pair<const char*, std::int32_t> items[] = {
      {"NFEED", nfeed_}, {"NMEAS", nmeas_}, {"NINTS", nints_}, {"NREAS", nreas_}, {"NSTRS", nstrs_}};
  for (const auto& [name, value] : items) {
    if (value >= 0) continue;
    error({"** ERROR: Parameter " + std::string(name) + " cannot be negative **",
           "**        Current value is " + std::to_string(value)});
    return false;
  }
  return true;
}

// The feedback or measurement entities: kind and object identifier, both in namespace 24.
bool ControlRead::entities(bool feedback, std::int32_t& w) {
  label_ = 900;
  const std::int32_t n = feedback ? nfeed_ : nmeas_;
  // The print amount governs this heading alone; the entity lines below appear at any amount in
  // the storing pass.
  if (storing() && ifile_ >= 2) {
    PRILFD(1, lpu_);
    PRITEX(feedback ? "Feedback Entities" : "Measurement Entities", lpu_);
    PRITEX(feedback ? "-----------------" : "--------------------", lpu_);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string kind, object;
    if (!text_card(kind, kTextLength) || !text_card(object, kIdLength)) return false;
    // Both cards are read by now, so pass 1 consumes the same cards as pass 2.
    if (!storing()) continue;
    kind = to_upper(kind);
    std::int32_t kind_id = 0, object_id = 0;
    // The first eight characters of the kind are entered: "COUPLING WITH A LONG KIND" becomes
    // COUPLING, though the printed line shows it whole.
    if (!register_name(kind.substr(0, kIdLength), ns::kControlReferences, kind_id) ||
        !register_name(object, ns::kControlReferences, object_id)) {
      return false;
    }
    // An entity takes two words, kind then object. `w` is the caller's, so the measurements
    // continue where the feedback entities ended.
    if (!store(w, kind_id) || !store(w + 1, object_id)) return false;
    w += 2;
    PRITEX(std::string(trim(kind)) + ": " + std::string(trim(object)), lpu_);
  }
  return true;
}

// Reads integers, reals and strings in that order, with a name card and a value card for each. An
// integer takes two KGEC words, a string two (the numbers of both texts), a real one for its name.
// After three entities the first integer stands at word 17: 10 fixed words and 3 times 2 before
// it.
bool ControlRead::parameters(std::int32_t& w) {
  const bool echo = storing() && ifile_ >= 2;
  if (echo) {
    PRILFD(1, lpu_);
    PRITEX("Control System Parameters", lpu_);
    PRITEX("-------------------------", lpu_);
  }
  const auto name_card = [&](std::string& name, std::int32_t& id) {
    if (!text_card(name, kTextLength)) return false;
    return !storing() || register_name(name, ns::kExternalControlTexts, id);
  };
  label_ = 1000;
  for (std::int32_t k = 1; k <= nints_; ++k) {
    std::string name;
    std::int32_t id = 0, value = 0;
    if (!name_card(name, id) || !integer_card(value)) return false;
    if (!storing()) continue;
    if (!store(w, id) || !store(w + 1, value)) return false;
    w += 2;
    if (echo) PRITEX(std::string(trim(name)) + " = " + fmt_i(value, 12), lpu_);
  }
  label_ = 1100;
  for (std::int32_t k = 1; k <= nreas_; ++k) {
    std::string name;
    std::int32_t id = 0;
    float value = 0.0f;
    if (!name_card(name, id) || !card()) return false;
    FRREA1(value);
    if (FRSTAT() < 0) {
      error({"** Error while reading line **"});
      return false;
    }
    if (!storing()) continue;
    // Name and value are joined by order alone: the k-th name of the reals belongs to the k-th
    // RGEC value of the system.
    if (!store(w, id) || !store_real(k, value)) return false;
    w += 1;
    if (echo) PRITEX(std::string(trim(name)) + " = " + fmt_g(value, 15, 8), lpu_);
  }
  label_ = 1200;
  for (std::int32_t k = 1; k <= nstrs_; ++k) {
    std::string name, value;
    std::int32_t id = 0, value_id = 0;
    if (!name_card(name, id) || !text_card(value, kTextLength)) return false;
    if (!storing()) continue;
    if (!register_name(value, ns::kExternalControlTexts, value_id)) return false;
    if (!store(w, id) || !store(w + 1, value_id)) return false;
    w += 2;
    if (echo) PRITEX(std::string(trim(name)) + " = " + std::string(trim(value)), lpu_);
  }
  return true;
}

// Follows the order of the cards and returns at the first error. Sizes, system count and cursor
// change at the very end, so a failed group leaves them as they were.
void ControlRead::run() {
  if (storing()) {
    // GEC_DATA_MOD must be set up before the first storing call; the NEXT at the end places the
    // cursor for the following group.
    indk_ = GEC_DATA_MOD::GET_INDK(kgec_);
    indr_ = GEC_DATA_MOD::GET_INDR(kgec_);
  }
  label_ = 200;
  std::string id;
  if (!text_card(id, kIdLength)) return;
  if (!storing()) {
    if (ifile_ > 3) box(id, lpu_);
    if (iresu_ > 3) box(id, iterm_);
  } else {
    label_ = 300;
    // Entering a known name gives no error, so the duplicate is looked for first. Pass 1 enters no
    // names, so a repeated identifier shows up in pass 2.
    if (CHID_EXISTS(id, ns::kExternalControls)) {
      error({"** ERROR: Identifier \"" + std::string(trim(id)) + "\" is already defined **"});
      return;
    }
    std::int32_t number = 0;
    if (!register_name(id, ns::kExternalControls, number) || !store(ks::IDGEC, number)) return;
    if (ifile_ >= 2) {
      PRILFD(2, lpu_);
      PRITEX("== GENERIC EXTERNAL CONTROL SPECIFICATION ==", lpu_);
    }
    PRITEX("Identifier: " + id, lpu_);
    PRILFD(1, lpu_);
  }
  std::string text;
  // The two description lines are printed and not stored, so they add nothing to the record size.
  for (const std::int32_t label : {400, 500}) {
    label_ = label;
    if (!text_card(text, kTextLength)) return;
    if (storing()) PRITEX(text, lpu_);
  }
  if (storing()) PRILFD(1, lpu_);
  label_ = 600;
  std::string jar, cls;
  if (!text_card(jar, kTextLength)) return;
  label_ = 700;
  if (!text_card(cls, kTextLength)) return;
  if (storing()) {
    std::int32_t jar_id = 0, class_id = 0;
    // Both cards were read before either is stored, so the label goes back to name the right one
    // on failure.
    label_ = 600;
    if (!register_name(jar, ns::kFileNames, jar_id) || !store(ks::IDJAR, jar_id)) return;
    label_ = 700;
    if (!register_name(cls, ns::kExternalControlTexts, class_id) || !store(ks::IDCLS, class_id)) {
      return;
    }
    if (ifile_ >= 2) {
      PRITEX("JAR-file  : " + std::string(trim(jar)), lpu_);
      PRITEX("Class name: " + std::string(trim(cls)), lpu_);
    }
  }
  if (!counts()) return;
  if (storing()) {
    const std::pair<layout::word_t<ks::kLayout>, std::int32_t> words[] = {
        {ks::NFEED, nfeed_}, {ks::NMEAS, nmeas_}, {ks::NFEEDV, 0},    {ks::NMEASV, 0},
        {ks::NINTS, nints_}, {ks::NREAS, nreas_}, {ks::NSTRS, nstrs_}};
    for (const auto& [w, value] : words) {
      if (!store(w, value)) return;
    }
  }
  std::int32_t w = ks::kFixedWords + 1;
  if (!entities(true, w) || !entities(false, w) || !parameters(w)) return;
  label_ = 1300;
  if (!storing()) {
    // Added to the totals of the groups before; a size below the words used above would make
    // store() stop pass 2.
    isys_(sy::kKgecWords) +=
        GEC_DATA_MOD::GET_KSIZE(nfeed_, nmeas_, nints_, nreas_, nstrs_);
    isys_(sy::kRgecWords) +=
        GEC_DATA_MOD::GET_RSIZE(nfeed_, nmeas_, nints_, nreas_, nstrs_);
  }
  // Raised in both passes, so the caller sets it back to zero in between.
  ++ngec_;
  if (storing()) GEC_DATA_MOD::NEXT(kgec_);
  // Goes on to the next keyword card, so a following call can begin with its identifier card.
  FRSKIP(0);
}

// --- After reading ------------------------------------------------------------------------

class ControlCheck {
 public:
  // A negative NCOP counts as no points, since it also sizes owner_.
  ControlCheck(View1<std::int32_t> kgec, View1<const std::int32_t> kcop, std::int32_t nikcop,
               std::int32_t ncop, std::int32_t lpu, std::int32_t& ierr)
      : kgec_(kgec),
        kcop_(kcop),
        nikcop_(nikcop),
        ncop_(std::max(ncop, 0)),
        lpu_(lpu),
        ierr_(ierr),
        owner_(static_cast<std::size_t>(ncop_), 0) {}

  void run(std::int32_t ngec);

 private:
  // Prints the lines as given: the callers supply the five leading blanks, unlike in the reader.
  void error(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) write_line(lpu_, l);
    write_line(lpu_, "     ** Error detected near label " + fmt_i(label_, 4) + " **");
    --ierr_;
    ERRMES("REGEC_POST", label_, lpu_, ierr_);
  }
  std::string name_of(std::int32_t id, std::int32_t ins, std::int32_t length) {
    FixedText text(static_cast<std::size_t>(length));
    std::int32_t status = 0;
    GET_CHID(id, text, ins, status);
    return status == 0 ? std::string(text.trimmed()) : std::string();
  }
  bool entity(bool feedback, std::int32_t i);
  // kNoPoint is left for entity() to report; kRefused has already been reported.
  enum class Winch { kDriven, kNoPoint, kRefused };
  Winch winch(std::int32_t object, const std::string& winch_name);

  View1<std::int32_t> kgec_;
  View1<const std::int32_t> kcop_;
  const std::int32_t nikcop_, ncop_, lpu_;
  std::int32_t& ierr_;
  std::vector<std::int32_t> owner_;  // per coupling point: the system driving its winch
  // Grows by 200 per system, so an entity error shows 200 in the first system and 400 in the
  // second.
  std::int32_t label_ = 0;
  std::int32_t system_ = 0;  // identifier number of the system checked (namespace 30)
};

// Replaces the two name numbers in place with type code and object number, so it can run once per
// record: afterwards the words no longer refer to namespace 24.
bool ControlCheck::entity(bool feedback, std::int32_t i) {
  namespace gd = GEC_DATA_MOD;
  namespace hooks = GEC_SIMULATION_HOOKS_MOD;
  std::int32_t kind_id = 0, object_id = 0, status = 0;
  if (feedback) {
    gd::GET_FEEDBACK_ENTITY_ID(kgec_, i, kind_id, status);
    if (status == 0) gd::GET_FEEDBACK_ID(kgec_, i, object_id, status);
  } else {
    gd::GET_MEASUREMENT_ENTITY_ID(kgec_, i, kind_id, status);
    if (status == 0) gd::GET_MEASUREMENT_ID(kgec_, i, object_id, status);
  }
  FixedText kind(kTextLength), object(kIdLength);
  if (status == 0) GET_CHID(kind_id, kind, ns::kControlReferences, status);
  if (status == 0) GET_CHID(object_id, object, ns::kControlReferences, status);
  if (status != 0) {
    error({"     " + std::string(kMapError)});
    return false;
  }
  // Each list has its own table, so equal codes can differ in meaning: 1 is a winch among the
  // feedback and a body among the measurements.
  const auto table = feedback ? hooks::feedback_entities() : hooks::measurement_entities();
  std::int32_t index = 0;
  GEC_SIGNALS_MOD::GET_ENTITY_DEF_INDEX_FROM_NAME(kind.view(), table, index, status);
  const std::string kind_name(kind.trimmed()), object_name(object.trimmed());
  if (status != 0) {
    error({closed(std::string("** Illegal ") + (feedback ? "feedback" : "measurement") +
                  " type: " + kind_name)});
    return false;
  }
  const hooks::EntityDef& def = View1{table}(index);
  const auto missing = [&]() {
    error({closed("** " + kind_name + " identifier \"" + object_name + "\" does not exist!")});
    return false;
  };
  const std::int32_t number = GET_ID(object.view(), def.ins);
  if (number <= 0) return missing();
  if (feedback) {
    gd::SET_FEEDBACK_ENTITY_ID(kgec_, i, def.id, status);
    if (status == 0) gd::SET_FEEDBACK_ID(kgec_, i, number, status);
  } else {
    gd::SET_MEASUREMENT_ENTITY_ID(kgec_, i, def.id, status);
    if (status == 0) gd::SET_MEASUREMENT_ID(kgec_, i, number, status);
  }
  if (status != 0) {
    error({"     " + std::string(kMapError)});
    return false;
  }
  // A winch name that no coupling point carries names no winch.
  if (feedback && def.id == 1) {
    const Winch w = winch(number, object_name);
    if (w == Winch::kNoPoint) return missing();
    if (w == Winch::kRefused) return false;
  }
  return true;
}

// The first point carrying the winch decides. Its control type is tested before its owner, so a
// winch that is not external is reported as such.
ControlCheck::Winch ControlCheck::winch(std::int32_t object, const std::string& winch_name) {
  for (std::int32_t p = 1; p <= ncop_; ++p) {
    const View1<const std::int32_t> words = sysdb::record(kcop_, p, nikcop_);
    const auto point = layout::record_view(sysdb::kcpt::kLayout, words);
    const auto devices = layout::record_view(sysdb::kcpt::kDeviceLayout, words);
    if (point(sysdb::kcpt::kWinchName) != object) continue;
    const std::string system = "\"" + name_of(system_, ns::kExternalControls, kIdLength) + "\"";
    if (devices(sysdb::kcpt::kWinch) != sysdb::kcpt::kWinchExternal) {
      error({"     ** CHWICO is not set to \"EXT\" for               **",
             closed("** Coupling Winch \"" + winch_name + "\", which is used"),
             closed("** in External Winch Control System " + system + ".")});
      return Winch::kRefused;
    }
    // 0 means free. Ownership lasts through the whole run, so a winch taken by "EWC1" is refused
    // to "EWC2".
    std::int32_t& owner = View1{owner_}(p);
    if (owner != 0) {
      const std::string earlier =
          "\"" + name_of(owner, ns::kExternalControls, kIdLength) + "\"";
      error({"     ** The same Coupling Winch cannot be controlled **",
             "     ** by more than one External Winch Control      **",
             closed("** System. Coupling Winch \"" + winch_name + "\", is"),
             "     ** controlled by at least two control systems:  **",
             closed("** " + system + " and " + earlier + ".")});
      return Winch::kRefused;
    }
    owner = system_;
    return Winch::kDriven;
  }
  return Winch::kNoPoint;
}

void ControlCheck::run(std::int32_t ngec) {
  namespace gd = GEC_DATA_MOD;
  // Stored before the loop, so the count is set even without systems.
  layout::record_view(kgec::kLayout, kgec_)(kgec::NGEC) = ngec;
  // The cursor is shared: the calls in entity() act on the record under it, so NEXT must come
  // after all of its entities.
  gd::FIRST(kgec_);
  while (gd::GET_IGEC(kgec_) <= ngec) {
    label_ += 100;
    const std::int32_t nfeed = gd::GET_NFEED(kgec_);
    const std::int32_t nmeas = gd::GET_NMEAS(kgec_);
    // record_at takes the words before the record, one less than INDK.
    system_ =
        layout::record_at(kgec_system::kLayout, kgec_, gd::GET_INDK(kgec_) - 1)(kgec_system::IDGEC);
    label_ += 100;
    for (std::int32_t i = 1; i <= nfeed; ++i) {
      if (!entity(true, i)) return;
    }
    for (std::int32_t i = 1; i <= nmeas; ++i) {
      if (!entity(false, i)) return;
    }
    gd::NEXT(kgec_);
  }
}

}  // namespace

void REGEC(std::int32_t IREAD, std::int32_t& NGEC, View1<std::int32_t> ISYS,
           View1<std::int32_t> KGEC, View1<float> RGEC, std::int32_t IFILE, std::int32_t IRESU,
           std::int32_t, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  ControlRead(IREAD, NGEC, ISYS, KGEC, RGEC, IFILE, IRESU, ITERM, IUNIT, ierr).run();
}

// The owners live for one call, so all systems must be checked together for a shared winch to be
// noticed.
void REGEC_POST(View1<std::int32_t> KGEC, View1<const float>, std::int32_t, std::int32_t,
                std::int32_t NGEC, View1<const std::int32_t> KCOP, std::int32_t NIKCOP,
                std::int32_t NCOP, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t IUNIT, std::int32_t& ierr) {
  ControlCheck(KGEC, KCOP, NIKCOP, NCOP, IUNIT, ierr).run(NGEC);
}

}  // namespace orva
