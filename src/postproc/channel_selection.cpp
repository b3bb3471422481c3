/*
 * Walks the user through body, response type and channel with questions on the terminal, and
 * leaves the answers in the caller's ChannelSelection. RIDCHA builds a Selection for one call, and
 * its run() asks in that order, since each question is bounded by what the stored tables hold for
 * the answer before it. Counts and series numbers come from IRSTOR, and the series number then
 * leads through ICHST to the channel code that CHANID turns into words. Some state outlives the
 * call: the last channel in the caller's selection steps the next default onward, and the shared
 * analysis setup keeps the last body. A negative status ends the dialogue at once, and the
 * identification is written last, when the selection is complete.
 */
#include "postproc/channel_selection.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "postproc/channel_names.h"
#include "postproc/series_analysis.h"
#include "runadmin/channel_groups.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_system.h"

namespace orva {

namespace {

using I32 = std::int32_t;
constexpr I32 kTypes = 35;
constexpr I32 kBodyNamespace = 1;

// The stored channels of one response type of one object: a count of 0 means none, and `first` is
// the 1-based number of the first series. The channels lie consecutively, so channel k is series
// first + k - 1.
struct Group {
  I32 count = 0;
  I32 first = 0;
};

void show(I32 before, I32 after, std::string_view line) {
  const std::array<std::string, 1> lines = {std::string(line)};
  DISTEX(before, after, 1, lines);
}

// Works directly on the caller's selection through references and writes each field as its answer
// arrives. A failing return therefore leaves the fields already answered changed, and the
// referenced objects must outlive the call.
class Selection {
 public:
  Selection(const ChannelTables& t, ChannelSelection& sel, I32& ifile, I32& iresu, I32 iterm,
            I32 lpu)
      : t_(t), sel_(sel), ifile_(ifile), iresu_(iresu), iterm_(iterm), lpu_(lpu),
        setup_(analysis_setup()) {}

  // Returns 0 both for a finished selection and for nothing chosen, so the caller must look at
  // ibdy to tell them apart.
  I32 run() {
    I32 st = 0;
    for (;;) {
      sel_.ltrans = false;
      if (!objects()) {
        sel_.ibdy = 0;
        return 0;
      }
      const I32 offered = setup_.ibdysv > 0 ? setup_.ibdysv : 1;
      I32 body = offered;
      if (!ask_int("Body number to be analysed ", 1, nbdy() + 1, body)) return fail();
      if (body == 0) {
        sel_.ibdy = 0;
        return 0;
      }
      setup_.ibdysv = body;
      // The remembered channel belongs to the offered body. Another body starts from 0, which
      // makes channel 1 the default again.
      if (body != offered) sel_.ichan = 0;
      sel_.ibdy = body;
      // The object list shows only objects with responses, but the question accepts the whole
      // number range, so an object without any is caught here and the list is shown again.
      if (stored(body) > 0) break;
      show(1, 1, " *** ERROR INPUT, NO RESPONSE STORED FOR THIS BODY");
    }
    for (;;) {
      I32 highest = 0;
      if ((st = types(highest)) < 0) return st;
      I32 type = highest;
      if (!ask_int("Response type to be analysed ", 1, kTypes, type)) return fail();
      // Any answer other than the offered type restarts the channel stepping, for the same reason
      // as a change of body.
      if (type != highest) sel_.ichan = 0;
      sel_.iresp = type;
      if (group(sel_.ibdy, type).count > 0) break;
      show(1, 1, " *** given response type not stored for this body");
    }
    setup_.response_accepted = true;
    const I32 iresp = sel_.iresp;
    // The derivative order follows from the response type alone: 2 for global accelerations, 1 for
    // local velocities and 0 for the rest.
    sel_.irsder = iresp == group_number(ChannelGroup::kGlobalAcceleration)
                      ? 2
                      : (iresp == group_number(ChannelGroup::kLocalVelocity) ? 1 : 0);
    const Group g = group(sel_.ibdy, iresp);
    std::string txresp(40, ' '), txexpl(40, ' '), txunit(12, ' ');
    if (ifile_ >= 1) PRILFD(ifile_ == 1 ? 1 : 2, lpu_);
    // Only the response-type text is wanted here, for the heading, and it is the same for the
    // whole group, so the code of the first channel will do.
    if ((st = chanid(iresp, code(g.first), false, txresp, txexpl, txunit)) < 0) return st;
    write_line(iterm_, "");
    write_line(iterm_, "");
    const std::string rule(46, '=');
    for (const std::string& line : {rule, "== " + pad(txresp, 40) + " ==", rule}) {
      if (ifile_ >= 2) PRITEX(line, lpu_);
      PRITEX(line, iterm_);
    }
    // Moving the six series to a point treats them as positions and angles: only the position
    // responses (global, low- and high-frequency) offer it.
    const bool positions = iresp == group_number(ChannelGroup::kGlobalPosition) ||
                           iresp == group_number(ChannelGroup::kWaveFrequencyMotion) ||
                           iresp == group_number(ChannelGroup::kTotalPosition);
    const bool offer7 = positions && g.count == 6;
    const bool offer8 = (iresp == group_number(ChannelGroup::kGlobalPosition) ||
                         iresp == group_number(ChannelGroup::kTotalPosition)) &&
                        g.count == 6;
    if (iresu_ > 0) {
      show(1, 1, "The following channels are stored :");
      show(1, 0, "Ch no.    description");
      show(0, 1, "-----     ----------------------------------");
    }
    // Every code is translated even when nothing is displayed (iresu 0), so a code that CHANID
    // refuses ends the selection before the channel question is asked.
    for (I32 k = 1; k <= g.count; ++k) {
      if ((st = chanid(iresp, code(g.first + k - 1), false, txresp, txexpl, txunit)) < 0) {
        return st;
      }
      if (iresu_ > 0) show(0, 0, Line().x(1).i(k, 5).x(5).a(pad(txexpl, 40)).str());
    }
    if (iresu_ > 0) {
      if (offer7) show(0, 0, Line().x(1).i(7, 5).x(5).a("Transformation to new point").str());
      if (offer8) show(0, 0, Line().x(1).i(8, 5).x(5).a("XY-motion").str());
      DISTEX(1, 0, 0, {});
    }
    // Choices 7 and 8 are not stored channels but extra entries after a full set of six, so the
    // upper limit can exceed the stored count.
    const I32 hi = offer8 ? 8 : (offer7 ? 7 : g.count);
    // Offers the channel after the last one analysed. With six channels a remembered 3 gives 4,
    // and a remembered 0 gives 1. The range check covers a remembered number that does not fit
    // this group.
    I32 c = sel_.ichan < g.count ? sel_.ichan + 1 : sel_.ichan;
    if (c < 1 || c > hi) c = 1;
    if (!ask_int("Channel to be analysed ", 1, hi, c)) return fail();
    // The offer flags must be tested along with the number: in a group with more than six
    // channels, 7 is an ordinary stored channel.
    const bool transform = (c == 7 && offer7) || (c == 8 && offer8);
    if (!transform) {
      sel_.nchan = 1;
      sel_.ich = g.first + c - 1;
    } else {
      // Moving to another point needs all six motions, so the whole group is selected from its
      // first series, not a single channel.
      sel_.nchan = 6;
      sel_.ich = g.first;
      sel_.ltrans = true;
      std::array<float, 3> p{};
      if (!ask_reals("Coordinates of point on body", {"XL-coordinate", "YL-coordinate",
                                                      "ZL-coordinate"}, p)) {
        return fail();
      }
      sel_.point = p;
      if (c == 8) {
        sel_.lxytra = true;
        std::array<float, 3> r{};
        if (!ask_reals("Global reference position (XG,YG)", {"XG-coordinate", "YG-coordinate"},
                       r)) {
          return fail();
        }
        sel_.reference = {View1{std::span(r)}(1), View1{std::span(r)}(2)};
      }
    }
    // Choosing the last channel, or 7 or 8 after six stored ones, wraps to 0, so that the next
    // selection starts at channel 1.
    sel_.ichan = c >= g.count ? 0 : c;
    const I32 chcode = code(sel_.ich);
    if ((st = chanid(iresp, chcode, sel_.lxytra, txresp, txexpl, txunit)) < 0) return st;
    sel_.restxt = pad(txresp, 80);
    std::string chatxt(rtrim(txexpl));
    if (sel_.ltrans || sel_.lxytra) {
      // The marker overwrites exactly 14 characters, so the text must be at least that long. "XG
      // translation LF motion" becomes "Transformed    LF motion": the name of the freedom goes,
      // the motion kind stays.
      chatxt = pad(chatxt, std::max<std::size_t>(chatxt.size(), 14));
      chatxt.replace(0, 14, sel_.lxytra ? "XY Transformed" : "Transformed   ");
    }
    chatxt = pad(chatxt, 60);
    I32 nchar = 60, len = 0;
    KRYMP(chatxt, nchar, len);
    sel_.chatxt = pad(chatxt, 60);
    // Motion codes are 10 x mode + freedom: 15 gives motion type 1 and freedom 5. Wave-frequency
    // motion is set to 2 outright because the tens of its code do not hold the mode.
    sel_.imotyp = iresp == group_number(ChannelGroup::kWaveFrequencyMotion) ? 2 : chcode / 10;
    sel_.idof = chcode % 10;
    return identification(c, txresp);
  }

 private:
  I32 nbdy() const {
    return layout::record_view(sysdb::isys::kLayout, View1<const I32>(t_.isys))
        .get_or(sysdb::isys::NBDY, 0);
  }
  // IRSTOR holds pairs, l types per object. With l = 35, object 2 and type 2 give 2 * (35 + 2) - 1
  // = 73, so the count is word 73 and the first series word 74. The index is formed in 64 bits so
  // that the product cannot overflow 32. Since callers walk types up to kTypes, l must not be
  // smaller, or the walk would run into the next object's pairs.
  Group group(I32 object, I32 type) const {
    const View1<const I32, std::int64_t> table(t_.irstor);
    const std::int64_t at = 2 * ((static_cast<std::int64_t>(object) - 1) * t_.l + type) - 1;
    return {table.get_or(at, 0), table.get_or(at + 1, 0)};
  }
  I32 code(I32 series) const { return View1<const I32>(t_.ichst).get_or(series, 0); }
  I32 stored(I32 object) const {
    I32 sum = 0;
    // A negative count adds nothing, so it cannot cancel the channels of another type.
    for (I32 k = 1; k <= kTypes; ++k) sum += std::max(group(object, k).count, 0);
    return sum;
  }
  // The origin is numbered one past the last body and has a fixed name here instead of a lookup in
  // the identifier map.
  std::string body_id(I32 object) const {
    if (object == nbdy() + 1) return "ORIGO";
    FixedText id(8);
    I32 st = 0;
    GET_CHID(object, id, kBodyNamespace, st);
    return id.str();
  }

  // Returns false, with nothing displayed, when no object holds a response. The loops run to
  // nbdy() + 1 to include the origin.
  bool objects() {
    bool any = false;
    for (I32 b = 1; b <= nbdy() + 1; ++b) any = any || stored(b) > 0;
    if (!any) return false;
    show(1, 0, "Responses are stored for the following bodies");
    show(1, 0, " IBDY    CHBDY  ");
    show(0, 0, "------  -------");
    for (I32 b = 1; b <= nbdy() + 1; ++b) {
      if (stored(b) > 0) show(0, 0, Line().x(1).i(b, 4).x(3).a(body_id(b)).str());
    }
    DISTEX(1, 0, 0, {});
    return true;
  }

  // `highest` ends as the last stored type, because the types are walked upwards, and run() offers
  // it as the default. It is left unchanged if nothing is stored, which the check in run() rules
  // out.
  I32 types(I32& highest) {
    show(1, 1, "The following response types are stored for given body");
    show(1, 0, "IRESPV");
    show(0, 1, "-----");
    std::string txresp(40, ' '), txexpl(40, ' '), txunit(12, ' ');
    for (I32 k = 1; k <= kTypes; ++k) {
      const Group g = group(sel_.ibdy, k);
      if (g.count <= 0) continue;
      const I32 c = code(g.first);
      const I32 st = chanid(k, c, false, txresp, txexpl, txunit);
      if (st < 0) return st;
      std::string tag;
      if (k >= 29 && k <= 33) {
        // The tag comes from the first channel's code: 0x is total, 1x low frequency, and others
        // high frequency. For type 31 the tens count wave directions, so code 12 is freedom 2 in
        // the first direction, not a low-frequency motion.
        const I32 motion = k == 31 ? 2 : c / 10;
        tag = motion == 0 ? "Total" : (motion == 1 ? "LF" : "HF");
      }
      show(0, 0, Line().x(1).i(k, 4).x(2).a(pad(txresp, 31)).x(1).a(pad(tag, 14)).str());
      highest = k;
    }
    DISTEX(1, 0, 0, {});
    return 0;
  }

  // Needs sel_.ibdy set beforehand, since CHANID looks up the body's own records with it. Positive
  // statuses are turned into 0, so callers test only for negative ones.
  I32 chanid(I32 type, I32 c, bool xy, std::string& txresp, std::string& txexpl,
             std::string& txunit) const {
    I32 st = 0;
    CHANID(type, c, txresp, txexpl, txunit, xy, t_.isys, t_.nwbdy, t_.kbdy, t_.nwcpl, t_.kcpl,
           sel_.ibdy, t_.ndir, t_.dirs, t_.kdyn, lpu_, st);
    return st < 0 ? st : 0;
  }

  // `value` goes in as the default and comes back as the answer; on failure it keeps the default.
  bool ask_int(std::string_view prompt, I32 lo, I32 hi, I32& value) {
    std::array<I32, 2> idword = {0, 0};
    const std::array<std::string, 1> prompts = {pad(prompt, 36)};
    const std::array<float, 2> limits = {static_cast<float>(lo), static_cast<float>(hi)};
    std::array<float, 1> rval = {0.0f};
    std::array<I32, 1> ival = {value};
    std::array<std::string, 1> cval = {std::string(16, ' ')};
    I32 st = 0;
    INPUT(ifile_, iresu_, idword, std::string(50, ' '), 1, "I", prompts, limits, rval, ival,
          cval, st);
    if (st < 0) return false;
    value = View1{std::span(ival)}(1);
    return true;
  }

  // N (2 or 3) reals within +-10000, each offered as 0.0.
  bool ask_reals(std::string_view title, std::vector<std::string> prompts,
                 std::array<float, 3>& values) {
    // The number of prompts sets how many values are read, one 'R' each. With two prompts only the
    // first two elements of `values` carry answers.
    const I32 n = static_cast<I32>(prompts.size());
    std::array<I32, 2> idword = {0, 0};
    for (std::string& p : prompts) p = pad(p, 36);
    const std::array<float, 6> limits = {-10000.0f, 10000.0f, -10000.0f,
                                         10000.0f,  -10000.0f, 10000.0f};
    std::array<float, 3> rval{};
    std::array<I32, 3> ival{};
    std::array<std::string, 3> cval = {std::string(16, ' '), std::string(16, ' '),
                                       std::string(16, ' ')};
    I32 st = 0;
    INPUT(ifile_, iresu_, idword, pad(title, 50), n, std::string(static_cast<std::size_t>(n), 'R'),
          prompts, limits, rval, ival, cval, st);
    if (st < 0) return false;
    values = rval;
    return true;
  }

  // Writes nothing without a print file (ifile 0 or less). With ifile 1 it gives one underlined
  // title line, with larger values a labelled list. `c` is the number the user answered, not the
  // series number.
  I32 identification(I32 c, const std::string& txresp) {
    if (ifile_ <= 0) return 0;
    if (sel_.ibdy > nbdy() + 1) {
      I32 st = -1;
      ERRMES("RIDCHA", 150, lpu_, st);
      return -1;
    }
    const std::string id = body_id(sel_.ibdy);
    const auto coordinates = [&] {
      if (!sel_.ltrans) return;
      const View1<const float> p(sel_.point);
      PRIREA("XL-coordinate", "XCOORD", p(1), 0, "(L)", lpu_);
      PRIREA("YL-coordinate", "YCOORD", p(2), 0, "(L)", lpu_);
      PRIREA("ZL-coordinate", "ZCOORD", p(3), 0, "(L)", lpu_);
      if (sel_.lxytra) {
        const View1<const float> r(sel_.reference);
        PRIREA("Rel. XG-coord.", "GLOBX", r(1), 0, "(L)", lpu_);
        PRIREA("Rel. YG-coord.", "GLOBY", r(2), 0, "(L)", lpu_);
      }
    };
    if (ifile_ == 1) {
      PRILFD(1, lpu_);
      // Types 1 to 4 are titled without the body identifier; the others read like "Global position
      // BODY1, XG translation LF motion".
      std::string line = sel_.iresp <= 4
                             ? std::string(rtrim(txresp)) + ", " + std::string(rtrim(sel_.chatxt))
                             : std::string(rtrim(txresp)) + " " + std::string(rtrim(id)) + ", " +
                                   std::string(rtrim(sel_.chatxt));
      line = pad(line, 80);
      I32 nchar = 80, len = 0;
      KRYMP(line, nchar, len);
      PRITEX(line, lpu_);
      PRITEX(std::string(static_cast<std::size_t>(std::min(len, 78)), '-'), lpu_);
      coordinates();
      return 0;
    }
    PRILFD(3, lpu_);
    PRITEX("Identification of response :", lpu_);
    PRITEX("----------------------------", lpu_);
    PRIINT("Body no", "IBDY", sel_.ibdy, 0, "", lpu_);
    write_line(lpu_, Line()
                         .x(5)
                         .a("Body identifier . . . . . . . . . . - CHBDY  = ")
                         .a(pad(id, 8))
                         .str());
    if (!sel_.ltrans) {
      PRIINT("Channel no", "ICHAN", c, 0, "", lpu_);
      PRIINT("Degree of freedom ", "IDOF", sel_.idof, 0, "", lpu_);
    } else {
      coordinates();
    }
    PRIINT("Motion type", "IMOTYP", sel_.imotyp, 0, "", lpu_);
    return 0;
  }

  // The label depends on a flag in the shared setup, so a failure at the body question of a later
  // selection also reports 300 once an earlier one got past the response type.
  I32 fail() {
    I32 st = -1;
    ERRMES("RIDCHA", setup_.response_accepted ? 300 : 0, lpu_, st);
    return -1;
  }

  const ChannelTables& t_;
  ChannelSelection& sel_;
  I32& ifile_;
  I32& iresu_;
  I32 iterm_;
  I32 lpu_;
  // Shared beyond this object: run() reads and updates the last body here and sets
  // response_accepted.
  AnalysisSetup& setup_;
};

}  // namespace

// The enter and leave messages appear only when the test print table gives RIDCHA a positive
// amount, and they enclose the whole dialogue, failures included.
void RIDCHA(const ChannelTables& tables, ChannelSelection& sel, I32& IFILE, I32& IRESU,
            I32 ITERM, const TestPrintTable& test, I32 LPU, I32& ierr) {
  I32 st = 0;
  const I32 amount =
      test.nrpri > 0 ? IPRINT(test.nrpri, test.names, test.amounts, "RIDCHA", LPU, st) : 0;
  if (amount > 0) ENTMES("RIDCHA", LPU);
  Selection selection(tables, sel, IFILE, IRESU, ITERM, LPU);
  ierr = selection.run();
  if (amount > 0) LEAMES("RIDCHA", LPU);
}

}  // namespace orva
