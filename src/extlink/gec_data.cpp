#include "extlink/gec_data.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/module_state.h"
#include "base/units.h"
#include "runadmin/id_map.h"

namespace orva::GEC_DATA_MOD {
namespace {

struct GecDataState {
  std::int32_t iunit = 0;  // print unit of the messages; 0 until INIT_GEC_DATA
};

void reset_gec_data();

GecDataState& gec_data_state() { return module_instance<GecDataState>(reset_gec_data); }

void reset_gec_data() { gec_data_state() = GecDataState{}; }

// One list-directed message line. Before INIT_GEC_DATA has named a print unit the line goes to
// the error channel, so that no message is lost.
void message(std::string_view text) {
  const std::string line = " " + std::string(text);
  const std::int32_t unit = gec_data_state().iunit;
  if (unit > 0) {
    write_line(unit, line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// KGEC's header words.
layout::RecordOf<kgec::kLayout, std::int32_t> header(Record kgec) {
  return layout::record_view(kgec::kLayout, kgec);
}

// The current system's record, its counts (a negative stored count taken as 0) and the words of
// its lists.
struct System {
  View1<std::int32_t> words;
  std::int32_t nfeed, nmeas, nints, nreas, nstrs;

  explicit System(Record kgec) {
    const auto fixed = layout::record_view(
        kgec_system::kLayout, kgec.subview(header(kgec)(kgec::INDK), kgec_system::kFixedWords));
    const auto count = [&](layout::word_t<kgec_system::kLayout> w) {
      return std::max(fixed(w), std::int32_t{0});
    };
    nfeed = count(kgec_system::NFEED);
    nmeas = count(kgec_system::NMEAS);
    nints = count(kgec_system::NINTS);
    nreas = count(kgec_system::NREAS);
    nstrs = count(kgec_system::NSTRS);
    words = kgec.subview(header(kgec)(kgec::INDK), GET_KSIZE(nfeed, nmeas, nints, nreas, nstrs));
  }
  // The fixed part, by its words.
  layout::RecordOf<kgec_system::kLayout, std::int32_t> fixed() const {
    return layout::record_view(kgec_system::kLayout, words);
  }

  // First word of a list item: feedback, measurement, integer, real and string k.
  std::int32_t feedback(std::int32_t k) const { return kgec_system::kFixedWords + 2 * k - 1; }
  std::int32_t measurement(std::int32_t k) const { return feedback(nfeed + k); }
  std::int32_t integer(std::int32_t k) const { return measurement(nmeas + k); }
  std::int32_t real(std::int32_t k) const { return integer(nints + 1) + k - 1; }
  std::int32_t string(std::int32_t k) const { return real(nreas + 1) + 2 * (k - 1); }
};

bool in_range(std::int32_t k, std::int32_t n, std::int32_t& ierr) {
  if (k < 1 || k > n) {
    ierr = kGecIndexError;
    return false;
  }
  ierr = 0;
  return true;
}

enum class Item { kFeedback, kMeasurement };

// Word `part` (0 entity id, 1 object number) of feedback or measurement k.
std::int32_t* signal_word(Record kgec, Item item, std::int32_t k, std::int32_t part,
                          std::int32_t& ierr) {
  const System s(kgec);
  const std::int32_t n = item == Item::kFeedback ? s.nfeed : s.nmeas;
  if (!in_range(k, n, ierr)) return nullptr;
  return &s.words(part + (item == Item::kFeedback ? s.feedback(k) : s.measurement(k)));
}

void set_signal(Record kgec, Item item, std::int32_t k, std::int32_t part, std::int32_t value,
                std::int32_t& ierr) {
  if (std::int32_t* w = signal_word(kgec, item, k, part, ierr)) *w = value;
}

void get_signal(Record kgec, Item item, std::int32_t k, std::int32_t part, std::int32_t& value,
                std::int32_t& ierr) {
  if (const std::int32_t* w = signal_word(kgec, item, k, part, ierr)) value = *w;
}

// The name of identifier `id` in namespace `ins`; GET_CHID's status.
void lookup(std::int32_t id, std::int32_t ins, FixedText& text, std::int32_t& ierr) {
  ierr = 0;
  GET_CHID(id, text, ins, ierr);
}

// The name id at word `first` of parameter k of a list of n (the value id at first + 1).
void parameter_name(Record kgec, std::int32_t k, std::int32_t n, std::int32_t word, FixedText& text,
                    std::int32_t& ierr) {
  if (!in_range(k, n, ierr)) return;
  lookup(System(kgec).words(word), ORVA_NAMESPACE::kExternalControlTexts, text, ierr);
}

std::int32_t fixed_word(Record kgec, layout::word_t<kgec_system::kLayout> w) {
  return System(kgec).fixed()(w);
}

}  // namespace

void INIT_GEC_DATA(Record kgec, RealRecord, std::int32_t iunit, std::int32_t& ierr) {
  gec_data_state().iunit = iunit;
  if (!check_input_range(1, kgec::NGEC.position(), kgec.size(), Where::current(),
                         OnFault::kRefuse)) {
    ierr = -1;
    return;
  }
  FIRST(kgec);
  ierr = 0;
}

void FIRST(Record kgec) {
  header(kgec)(kgec::IGEC) = 1;
  header(kgec)(kgec::INDK) = kgec::kFirstSystem;
  header(kgec)(kgec::INDR) = 1;
}

void NEXT(Record kgec) {
  const System s(kgec);
  header(kgec)(kgec::IGEC) += 1;
  header(kgec)(kgec::INDR) += s.nreas;
  header(kgec)(kgec::INDK) += s.words.size();
}

bool HAS_NEXT(Record kgec) { return header(kgec)(kgec::IGEC) < header(kgec)(kgec::NGEC); }

std::int32_t GET_IGEC(Record kgec) { return header(kgec)(kgec::IGEC); }
std::int32_t GET_NGEC(Record kgec) { return header(kgec)(kgec::NGEC); }
std::int32_t GET_INDK(Record kgec) { return header(kgec)(kgec::INDK); }
std::int32_t GET_INDR(Record kgec) { return header(kgec)(kgec::INDR); }

std::int32_t GET_NFEED(Record kgec) { return fixed_word(kgec, kgec_system::NFEED); }
std::int32_t GET_NMEAS(Record kgec) { return fixed_word(kgec, kgec_system::NMEAS); }
std::int32_t GET_NINTS(Record kgec) { return fixed_word(kgec, kgec_system::NINTS); }
std::int32_t GET_NREAS(Record kgec) { return fixed_word(kgec, kgec_system::NREAS); }
std::int32_t GET_NSTRS(Record kgec) { return fixed_word(kgec, kgec_system::NSTRS); }
std::int32_t GET_FEEDBACK_ARRAY_SIZE(Record kgec) { return fixed_word(kgec, kgec_system::NFEEDV); }
void SET_FEEDBACK_ARRAY_SIZE(Record kgec, std::int32_t n) {
  System(kgec).fixed()(kgec_system::NFEEDV) = n;
}
std::int32_t GET_MEASUREMENTS_ARRAY_SIZE(Record kgec) {
  return fixed_word(kgec, kgec_system::NMEASV);
}
void SET_MEASUREMENTS_ARRAY_SIZE(Record kgec, std::int32_t n) {
  System(kgec).fixed()(kgec_system::NMEASV) = n;
}

std::int32_t GET_KSIZE_KGEC(Record kgec) { return System(kgec).words.size(); }
std::int32_t GET_RSIZE_KGEC(Record kgec) { return System(kgec).nreas; }

std::int32_t GET_KSIZE(std::int32_t nfeed, std::int32_t nmeas, std::int32_t nints,
                       std::int32_t nreas, std::int32_t nstrs) {
  return kgec_system::kFixedWords + 2 * (nfeed + nmeas + nints + nstrs) + nreas;
}

std::int32_t GET_RSIZE(std::int32_t, std::int32_t, std::int32_t, std::int32_t nreas, std::int32_t) {
  return nreas;
}

void SET_FEEDBACK_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr) {
  set_signal(kgec, Item::kFeedback, k, 0, value, ierr);
}
void SET_FEEDBACK_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr) {
  set_signal(kgec, Item::kFeedback, k, 1, value, ierr);
}
void GET_FEEDBACK_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr) {
  get_signal(kgec, Item::kFeedback, k, 0, value, ierr);
}
void GET_FEEDBACK_ID(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr) {
  get_signal(kgec, Item::kFeedback, k, 1, value, ierr);
}
void SET_MEASUREMENT_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t value,
                               std::int32_t& ierr) {
  set_signal(kgec, Item::kMeasurement, k, 0, value, ierr);
}
void SET_MEASUREMENT_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr) {
  set_signal(kgec, Item::kMeasurement, k, 1, value, ierr);
}
void GET_MEASUREMENT_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t& value,
                               std::int32_t& ierr) {
  get_signal(kgec, Item::kMeasurement, k, 0, value, ierr);
}
void GET_MEASUREMENT_ID(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr) {
  get_signal(kgec, Item::kMeasurement, k, 1, value, ierr);
}

void GET_INT_PARAMETER(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr) {
  const System s(kgec);
  if (in_range(k, s.nints, ierr)) value = s.words(s.integer(k) + 1);
}

void GET_REAL_PARAMETER(Record kgec, RealRecord rgec, std::int32_t k, float& value,
                        std::int32_t& ierr) {
  const System s(kgec);
  if (!in_range(k, s.nreas, ierr)) return;
  value = rgec.subview(header(kgec)(kgec::INDR), s.nreas)(k);
}

void GET_INT_CHID(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr) {
  const System s(kgec);
  parameter_name(kgec, k, s.nints, s.integer(k), text, ierr);
}

void GET_REAL_CHID(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr) {
  const System s(kgec);
  parameter_name(kgec, k, s.nreas, s.real(k), text, ierr);
}

void GET_STR_CHID(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr) {
  const System s(kgec);
  parameter_name(kgec, k, s.nstrs, s.string(k), text, ierr);
}

void GET_STR_PARAMETER(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr) {
  const System s(kgec);
  parameter_name(kgec, k, s.nstrs, s.string(k) + 1, text, ierr);
}

void GET_GEC_CHID(Record kgec, FixedText& text, std::int32_t& ierr) {
  lookup(fixed_word(kgec, kgec_system::IDGEC), ORVA_NAMESPACE::kExternalControls, text, ierr);
  if (ierr < 0) message("** ERROR in get_gec_chid **");
}

void GET_JARNAME(Record kgec, FixedText& text, std::int32_t& ierr) {
  lookup(fixed_word(kgec, kgec_system::IDJAR), ORVA_NAMESPACE::kFileNames, text, ierr);
  if (ierr < 0) {
    message("** Could not find filename with the specified identifier **");
    message("** ERROR in get_jarname **");
  }
}

void GET_CLASSNAME(Record kgec, FixedText& text, std::int32_t& ierr) {
  lookup(fixed_word(kgec, kgec_system::IDCLS), ORVA_NAMESPACE::kExternalControlTexts, text, ierr);
  if (ierr < 0) message("** ERROR in get_classname **");
}

void GET_JARNAMES(Record kgec, std::int32_t count, char separator, bool with_prefix,
                  FixedText& text, std::int32_t& ierr) {
  bool too_long = false;
  GET_JARNAMES(kgec, count, separator, with_prefix, text, too_long, ierr);
}

void GET_JARNAMES(Record kgec, std::int32_t count, char separator, bool with_prefix,
                  FixedText& text, bool& too_long, std::int32_t& ierr) {
  ierr = 0;
  too_long = false;
  if (count == 0) return;
  const std::size_t room = text.length();
  std::string path = with_prefix ? std::string(text.trimmed()) + separator : std::string();
  const std::int32_t nsystems = GET_NGEC(kgec);
  FIRST(kgec);
  for (std::int32_t i = 1; i <= nsystems; ++i) {
    if (i > 1) NEXT(kgec);
    FixedText name(256);
    GET_JARNAME(kgec, name, ierr);
    if (ierr < 0) {
      message("** ERROR in get_jarnames **");
      FIRST(kgec);
      return;
    }
    path += std::string(name.trimmed()) + separator;
  }
  if (nsystems > 0) path.pop_back();
  // A path that does not fit is refused whole: a shortened class path would load the wrong
  // classes, or none.
  if (path.size() > room) {
    if (nsystems > 0) path += separator;
    text = path;
    too_long = true;
    ierr = -1;
    message("** Error: Jarnames string possibly to long **");
    message("   Jarnames = " + std::string(text.trimmed()));
    return;
  }
  text = path;
  FIRST(kgec);
}

}  // namespace orva::GEC_DATA_MOD
