/*
 * Tests hydrodynamic couplings against the bodies they join and evens out the retardation step
 * counts of coupled bodies. CKHCPL wraps the caller's arrays in one Check, refuses articulated
 * bodies, repeats the coupling pass until no count rises, and then tests and counts the groups. A
 * fault writes its messages first and then throws Stop, which CKHCPL turns into ierr and an ERRMES
 * call. Results go straight into the caller's body and coupling records, so counts written before
 * a fault remain there.
 */
#include "sysdesc/hydro_coupling_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {
namespace {

namespace kb = sysdb::kbdy;
namespace kh = sysdb::khcpl;
namespace ns = ORVA_NAMESPACE;

// Fault labels.
enum Label : std::int32_t {
  kLookup = 8000,
  kArticulated = 8320,
  kType1 = 1010,
  kType2 = 1020,
  kNoRetardation1 = 100,
  kNoRetardation2 = 200,
  kTimeStep1 = 8100,
  kTimeStep2 = 8200,
  kAllocation = 8300,
  kIncompleteGroup = 8310,
};

// Absolute, not relative. Floats near 0.1 lie about 7.5E-9 apart, so neighbouring values still
// pass there, while from 0.125 upwards the spacing is about 1.5E-8 and the values have to be
// equal.
constexpr float kTimeStepTolerance = 1.0E-8f;

// A failure that ends the check: its label; the messages are already written.
struct Stop {
  std::int32_t label;
};

// Holds views of the caller's arrays and owns none of them, so it must not outlive the call. Body,
// coupling and word numbers count from 1.
class Check {
 public:
  Check(std::int32_t nhcpl, std::int32_t nbdy, std::int32_t nikbdy, std::span<std::int32_t> ikbdy,
        std::span<const float> retf, std::span<const std::int32_t> khcmat, std::int32_t nikhcpl,
        std::span<std::int32_t> khcpl, std::span<const float> rhcpl, std::int32_t lpu)
      : nhcpl_(nhcpl),
        nbdy_(nbdy),
        nikbdy_(nikbdy),
        ikbdy_(ikbdy),
        retf_(retf),
        khcmat_(khcmat),
        nikhcpl_(nikhcpl),
        khcpl_(khcpl),
        rhcpl_(rhcpl),
        lpu_(lpu) {}

  void articulated(std::int32_t nart, std::span<const std::int32_t> iart);
  // One pass over the couplings; true when it raised a step count.
  bool coupling_pass();
  std::int32_t groups();

 private:
  // Words of records and arrays whose positions come from the file: a refused range ends the
  // check at label 8000.
  layout::RecordOf<kb::kLayout, std::int32_t> body(std::int32_t b) {
    return layout::record_view(kb::kLayout,
                               checked_record(View1<std::int32_t>(ikbdy_), b, nikbdy_, nbdy_));
  }
  layout::RecordOf<kh::kLayout, std::int32_t> coupling(std::int32_t h) {
    return layout::record_view(kh::kLayout,
                               checked_record(View1<std::int32_t>(khcpl_), h, nikhcpl_, nhcpl_));
  }
  template <class T>
  static T at(View1<const T> v, std::int64_t i) {
    std::int32_t status = 0;
    // The 64-bit index is clamped before it is narrowed; a plain cast could wrap a huge position
    // round to one inside the array.
    const View1<const T> one = v.subview(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                             i, 0, std::numeric_limits<std::int32_t>::max())),
                                         1, status);
    if (status != 0) throw Stop{kLookup};
    return one(1);
  }
  static View1<std::int32_t> checked_record(View1<std::int32_t> v, std::int32_t k,
                                            std::int32_t nwords, std::int32_t count) {
    std::int32_t status = 0;
    // Body numbers come out of coupling records and coupling numbers out of KHCMAT, so both are
    // tested before a record is located.
    if (k < 1 || k > count) throw Stop{kLookup};
    const View1<std::int32_t> r = sysdb::record(v, k, nwords, status);
    if (status != 0) throw Stop{kLookup};
    return r;
  }
  std::int32_t hc_of(std::int32_t b1, std::int32_t b2) {
    // KHCMAT is stored by columns: with 3 bodies, the pair (1, 2) is at (2 - 1) * 3 + 1 = 4. A
    // value below 1 means the pair has no coupling.
    return at<std::int32_t>(khcmat_, static_cast<std::int64_t>(b2 - 1) * nbdy_ + b1);
  }
  std::string name(std::int32_t id, std::int32_t ins) {
    // The text keeps its padding to eight characters, which is why articulated() trims it before
    // putting it in quotes.
    FixedText text(8);
    std::int32_t status = 0;
    GET_CHID(id, text, ins, status);
    if (status < 0) throw Stop{kLookup};
    return text.str();
  }
  void heading() {
    write_line(lpu_, "");
    write_line(lpu_, " *** ERROR *** ");
  }
  void line(const Line& l) { write_line(lpu_, l.str()); }

  std::int32_t nhcpl_, nbdy_, nikbdy_;
  std::span<std::int32_t> ikbdy_;
  View1<const float> retf_;
  View1<const std::int32_t> khcmat_;
  std::int32_t nikhcpl_;
  std::span<std::int32_t> khcpl_;
  View1<const float> rhcpl_;
  std::int32_t lpu_;
};

void Check::articulated(std::int32_t nart, std::span<const std::int32_t> iart) {
  const View1<const std::int32_t> art(iart);
  for (std::int32_t k = 1; k <= nart; ++k) {
    // The reference is an id among the articulated texts, not a body number. The body is found by
    // its text, so both namespaces must hold the same name.
    const std::int32_t ref =
        at<std::int32_t>(art, sysdb::artstr::entry(sysdb::artstr::kSlave.position(), k, nart));
    const std::string id = name(ref, ns::kArticulatedTexts);
    const std::int32_t body_no = GET_ID(id, ns::kBodies);
    for (std::int32_t ih = 1; ih <= nhcpl_; ++ih) {
      const auto c = coupling(ih);
      std::int32_t other = 0;
      if (c(kh::kBody1) == body_no) {
        other = c(kh::kBody2);
      } else if (c(kh::kBody2) == body_no) {
        other = c(kh::kBody1);
      } else {
        continue;
      }
      const std::string trimmed(rtrim(id));
      heading();
      line(Line()
               .x(5)
               .a("Body")
               .i(body_no, 3)
               .a(" \"")
               .a(trimmed)
               .a("\"")
               .a(" has hydrodynamic coupling to body")
               .i(other, 3));
      line(Line().x(5).a("Body \"").a(trimmed).a("\" is an articulated structure!"));
      line(Line().x(5).a("NOT ALLOWED with hydrodyn. coupling to this body."));
      write_line(lpu_, "");
      throw Stop{kArticulated};
    }
  }
}

bool Check::coupling_pass() {
  // Each coupling evens out only its own two bodies, so a late rise may have to travel back. With
  // couplings (1,2), (2,3) and counts 200, 200, 300, the first pass lifts body 2, the second lifts
  // body 1 and the third changes nothing. Counts only go up, and no higher than the largest one
  // present, so the repetition ends.
  bool raised = false;
  for (std::int32_t ih = 1; ih <= nhcpl_; ++ih) {
    const std::int32_t b[2] = {coupling(ih)(kh::kBody1), coupling(ih)(kh::kBody2)};
    for (int e = 0; e < 2; ++e) {
      const std::int32_t type = body(b[e])(kb::IBDTYP);
      if (type == sysdb::body_type::kLargeVolume || type == sysdb::body_type::kMotionAsInput)
        continue;
      heading();
      line(Line()
               .x(5)
               .a("Body ")
               .a(name(b[e], ns::kBodies))
               .a(" in hydrodynamic coupling ")
               .a(name(ih, ns::kHydrodynamicCouplings)));
      line(Line().x(5).a("is type").i(type, 2).a(". Body type has to be 1 or 4"));
      throw Stop{e == 0 ? kType1 : kType2};
    }
    std::int32_t r[2];
    float t[2];
    for (int e = 0; e < 2; ++e) {
      const auto bd = body(b[e]);
      // A negative use word means no retardation functions. The -1 values then keep the body out
      // of both the raising of counts and the time step comparison.
      if (bd(kb::kRetardationUse) < 0) {
        r[e] = -1;
        t[e] = -1.0f;
      } else {
        r[e] = bd(kb::kRetardationSteps);
        t[e] = at<float>(retf_, bd(kb::kRetardationStart));
      }
    }
    // From here on the record is the one KHCMAT names for this pair, which is not necessarily
    // number ih.
    const std::int32_t hc = hc_of(b[0], b[1]);
    if (hc < 1) continue;
    const auto c = coupling(hc);
    std::int32_t steps = -1;
    // The step counts of the functions occupy every second word from kFirstSteps.
    for (std::int32_t f = 0; f < kh::kFunctions; ++f)
      steps = std::max(steps, c.at(kh::kFirstSteps, 2 * f));
    // Stored before the tests below, so the value is there even when one of them ends the check.
    c(kh::kMaxSteps) = steps;
    float tc = -1.0f;
    if (steps >= 1) {
      tc = at<float>(rhcpl_, static_cast<std::int64_t>(c(kh::kRealStart)) + kh::kTimeStepOffset);
      bool fault = false;
      for (int e = 0; e < 2; ++e) {
        // Catches both the -1 of an unused body and a count of zero. Both ends are reported before
        // the stop, and the label then names the first one at fault.
        if (r[e] >= 1) continue;
        heading();
        line(Line()
                 .x(5)
                 .a("Retardation functions are NOT used for body ")
                 .a(name(b[e], ns::kBodies)));
        line(Line().x(5).a("This is required because the body is"));
        line(Line()
                 .x(5)
                 .a("is included in hydrodynamic coupling ")
                 .a(name(hc, ns::kHydrodynamicCouplings))
                 .a(" where"));
        line(Line().x(5).a("coupling retardation functions are specified."));
        fault = true;
      }
      if (fault) throw Stop{r[0] < 1 ? kNoRetardation1 : kNoRetardation2};
    }
    // Steps of 100 with body counts 200 and 300 give 300, so only the first body is raised. The
    // new count goes into the body record, where later couplings of the same pass already see it.
    const std::int32_t m = std::max({steps, r[0], r[1]});
    for (int e = 0; e < 2; ++e) {
      if (r[e] < 0 || r[e] >= m) continue;
      body(b[e])(kb::kRetardationSteps) = m;
      raised = true;
    }
    // Still -1 when the coupling has no function steps, so there is nothing to compare.
    if (tc <= 0.0f) continue;
    for (int e = 0; e < 2; ++e) {
      if (t[e] <= 0.0f || std::fabs(tc - t[e]) <= kTimeStepTolerance) continue;
      heading();
      line(Line()
               .x(5)
               .a("Time step spes. in hydrodyn. coupling  ")
               .a(name(hc, ns::kHydrodynamicCouplings))
               .a(" is")
               .f(tc, 6, 3));
      line(Line()
               .x(5)
               .a("Time step spes. in ret. func. for body ")
               .a(name(b[e], ns::kBodies))
               .a(" is")
               .f(t[e], 6, 3));
      line(Line().x(5).a("Time steps MUST be IDENTICAL"));
      throw Stop{e == 0 ? kTimeStep1 : kTimeStep2};
    }
  }
  return raised;
}

// Writes the body numbers of `values` in the layout
//   5X,'Body',I3,' has hydrodyn. coupling to bodies:',/,12X,I4
// whose items start again from its beginning, on a new line, while numbers remain; the output
// ends at the first number field with no number left.
void write_group(std::int32_t lpu, const std::vector<std::int32_t>& values) {
  // Needs at least one value, as the first is read untested. The values 2, 1, 3 give a heading for
  // 2 with item 1, then a heading for 3 with a blank item line.
  std::size_t k = 0;
  Line l;
  for (;;) {
    l.x(5).a("Body").i(values[k++], 3).a(" has hydrodyn. coupling to bodies:");
    write_line(lpu, l.str());
    l = Line();
    l.x(12);
    if (k == values.size()) break;
    l.i(values[k++], 4);
    if (k == values.size()) break;
    write_line(lpu, l.str());
    l = Line();
  }
  write_line(lpu, l.str());
}

std::int32_t Check::groups() {
  std::vector<std::int32_t> link;
  std::vector<std::int32_t> list;
  try {
    // The product is formed in size_t because a 32-bit one would overflow from 46341 bodies on.
    link.assign(static_cast<std::size_t>(nbdy_) * static_cast<std::size_t>(nbdy_), 0);
    list.reserve(static_cast<std::size_t>(nbdy_) + 1);
  } catch (const std::bad_alloc&) {
    heading();
    line(Line().x(5).a("Error in array allocation: ISTAT = ").i(1, 5));
    throw Stop{kAllocation};
  }
  const Matrix1<std::int32_t> lk(link, nbdy_, nbdy_);
  for (std::int32_t j = 1; j <= nbdy_; ++j) {
    // The ones on the diagonal make a body a member of its own group. Without them two coupled
    // bodies would differ in their own rows, and a lone body would have a column sum of 0.
    for (std::int32_t i = 1; i <= nbdy_; ++i) lk(i, j) = i == j || hc_of(i, j) > 0 ? 1 : 0;
  }
  for (std::int32_t j = 1; j <= nbdy_; ++j) {
    for (std::int32_t k = j + 1; k <= nbdy_; ++k) {
      if (lk(j, k) != 1) continue;
      // Coupled bodies must have equal columns. Rows before j can be left out as long as KHCMAT is
      // symmetric: a difference in such a row l was already found when l itself was the first
      // body.
      for (std::int32_t l = j + 1; l <= nbdy_; ++l) {
        if (lk(l, j) == lk(l, k)) continue;
        heading();
        for (const std::int32_t b : {k, j}) {
          list.assign(1, b);
          for (std::int32_t o = 1; o <= nbdy_; ++o) {
            if (o != b && lk(o, b) == 1) list.push_back(o);
          }
          write_group(lpu_, list);
        }
        // Exactly one of the two bodies lacks the link to l, and that one is named.
        const std::int32_t from = lk(k, l) == 0 ? k : j;
        line(Line().x(5).a("Coupling between body").i(from, 3).a(": ").a(name(from, ns::kBodies)));
        line(Line().x(18).a("and body").i(l, 3).a(": ").a(name(l, ns::kBodies)).a(" is missing."));
        line(Line().x(5).a("Hydrodyn. coupling is required between").a(" ALL bodies in a group!"));
        throw Stop{kIncompleteGroup};
      }
    }
  }
  // A group of s bodies shows s times as a column sum of s.
  std::vector<std::int32_t> of_size(static_cast<std::size_t>(nbdy_) + 1, 0);
  for (std::int32_t i = 1; i <= nbdy_; ++i) {
    std::int32_t s = 0;
    for (std::int32_t l = 1; l <= nbdy_; ++l) s += lk(l, i);
    // Slot s + 1 counts the bodies whose column sum is s. Sums of 2, 2 and 1 give 2 / 2 + 1 / 1 =
    // 2 groups; the division leaves no remainder because the test above made the groups complete.
    ++View1(of_size)(s + 1);
  }
  std::int32_t count = 0;
  for (std::int32_t s = 1; s <= nbdy_; ++s) count += View1(of_size)(s + 1) / s;
  return count;
}

}  // namespace

void CKHCPL(std::int32_t NHCPL, std::int32_t NBDY, std::int32_t& NGROUP, std::int32_t NIKBDY,
            std::span<std::int32_t> IKBDY, std::span<const float> RETF,
            std::span<const std::int32_t> KHCMAT, std::int32_t NIKHCPL,
            std::span<std::int32_t> KHCPL, std::span<const float> RHCPL, std::int32_t NART,
            std::span<const std::int32_t> IART, std::int32_t lpu, std::int32_t& ierr) {
  Check check(NHCPL, NBDY, NIKBDY, IKBDY, RETF, KHCMAT, NIKHCPL, KHCPL, RHCPL, lpu);
  try {
    check.articulated(NART, IART);
    while (check.coupling_pass()) {
    }
    // Assigned only when groups() returns, so a fault leaves the caller's value alone.
    NGROUP = check.groups();
    ierr = 0;
  } catch (const Stop& stop) {
    ierr = -1;
    ERRMES("CKHCPL", stop.label, lpu, ierr);
  }
}

}  // namespace orva
