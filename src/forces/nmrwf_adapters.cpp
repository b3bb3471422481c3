/*
 * Keeps one object per corrected body, found by body number, and carries calls, codes and messages
 * between the program and that object. Set-up reads the panel file twice: the first pass gives the
 * count announced to the object, the second the panels in the band, which are mirrored and handed
 * over as one coordinate array. A step then takes the positions at a state, and the water heights
 * at those points go into the force call. The objects live in module state until
 * FREE_NMRWF_MEM_ORVA clears them.
 */
#include "forces/nmrwf_adapters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "forces/nmrwf_object.h"
#include "forces/restoring_force.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"

namespace orva {
namespace {

using Vec = Vector3<float>;

// Map entries stay where they are when others are added, so a pointer from nmrwf_object_of holds
// until FREE_NMRWF_MEM_ORVA or a reset removes the entry.
struct NmrwfAdapters {
  std::map<std::int32_t, NmrwfObject> bodies;
  // Answers for the log routines and for a body without an object.
  NmrwfObject shared;
};
// Declared ahead because adapters() needs its address while its body calls adapters().
void reset_nmrwf_adapters();
NmrwfAdapters& adapters() { return module_instance<NmrwfAdapters>(&reset_nmrwf_adapters); }
void reset_nmrwf_adapters() { adapters() = NmrwfAdapters{}; }

// Looks up without inserting, so asking for an unknown body adds no entry. Such a call gets the
// shared object, made new each time so that nothing from an earlier call shows in its answer.
NmrwfObject& object_of(std::int32_t body) {
  NmrwfAdapters& a = adapters();
  const auto it = a.bodies.find(body);
  if (it != a.bodies.end()) return it->second;
  a.shared = NmrwfObject{};
  return a.shared;
}

// MSG becomes a NUL followed by blanks; no allocation once MSG has its length.
void clear_message(std::string& MSG) {
  MSG.assign(kNmrwfMessageChars, ' ');
  MSG.front() = '\0';
}

// MSG takes the whole field, NUL and the characters behind it included, so its size stays
// kNmrwfMessageChars and readers must cut the text at the NUL.
void set_message(std::string& MSG, std::string_view text) {
  std::array<char, kNmrwfMessageChars> field{};
  put_nul_message(field, text);
  MSG.assign(field.data(), field.size());
}

// The object's message with `suffix` behind its text, when text, suffix and NUL fit.
void fetch_message(NmrwfObject& object, std::string_view suffix, std::string& MSG) {
  std::array<char, kNmrwfMessageChars> field{};
  std::fill(field.begin(), field.end(), ' ');
  object.GET_ERROR_MESSAGE_NMRWF(field, static_cast<std::int32_t>(field.size()));
  const std::string_view text = rtrim(nul_message(field));
  // For example, a text of 36 characters with a suffix of 22 puts the suffix at 37 to 58 and the
  // NUL at 59. If they do not fit, the object's message goes out without the suffix.
  if (text.size() + suffix.size() + 1 <= field.size()) {
    const View1 f{field};
    std::copy(suffix.begin(), suffix.end(), f.ptr(static_cast<std::int32_t>(text.size()) + 1));
    f(static_cast<std::int32_t>(text.size() + suffix.size()) + 1) = '\0';
  }
  MSG.assign(field.data(), field.size());
}

// True (and IERR, MSG set) when the object's call failed.
bool failed(std::int32_t code, NmrwfObject& object, std::string_view suffix, std::int32_t& IERR,
            std::string& MSG) {
  // Success leaves IERR and MSG untouched, so a caller that reports through them sets both
  // beforehand. Negative codes count as failures too.
  if (code == 0) return false;
  IERR = code;
  fetch_message(object, suffix, MSG);
  return true;
}

// Unit vectors of a frame, one per column of its rotation matrix. A yaw of 90 degrees alone gives,
// within rounding, I = (0, 1, 0), J = (-1, 0, 0) and K = (0, 0, 1).
struct Axes {
  Vec I, J, K;
};
// The body axes in earth axes for roll, pitch and yaw: the columns of Rz(yaw) Ry(pitch) Rx(roll).
Axes axes_of(float phi, float theta, float psi) {
  // The angles are in radians.
  const float c1 = std::cos(phi), s1 = std::sin(phi);
  const float c2 = std::cos(theta), s2 = std::sin(theta);
  const float c3 = std::cos(psi), s3 = std::sin(psi);
  return {{c2 * c3, c2 * s3, -s2},
          {s1 * s2 * c3 - c1 * s3, s1 * s2 * s3 + c1 * c3, s1 * c2},
          {c1 * s2 * c3 + s1 * s3, c1 * s2 * s3 - s1 * c3, c1 * c2}};
}

// One pass over a low-order panel file: the symmetry flags, every panel's vertices and whether
// it lies in the band. Storage grows with the panels actually read, so a count the file does
// not hold costs nothing.
struct PanelFile {
  // Images are asked for by the value 1 alone: ISX mirrors in x = 0, ISY in y = 0. Other whole
  // numbers mean no image.
  std::int32_t ISX = 0, ISY = 0;
  std::vector<Quad3<float>> panels;
  // Runs parallel to panels: 1 for a panel in the band, 0 for one outside. kept is the number of
  // ones.
  std::vector<std::int32_t> PCIND;
  std::int64_t kept = 0;
};

constexpr std::string_view kAdapter = " (INITIATE_NMRWF_ORVA)";

// Returns 0, or 100 when the file does not open, 200 on a read error, 300 when memory runs out and
// 400 when the counts disagree, with MSG set for each of these. The file holds a title line, a
// pair of values, the symmetry flags, the panel count and then 12 values per panel.
std::int32_t read_panel_file(std::int32_t body, std::int32_t nin, std::string_view name,
                             float zmin, float zmax, PanelFile& file, std::string& MSG) {
  // Without this the second pass would append its panels to those of the first.
  file = PanelFile{};
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  if (units().open(nin, rtrim(name), options) != 0) {
    set_message(MSG, Line().a("Can not open No.").i(body, 3)
                         .a(" NMRWF geometry file in INITIATE_NMRWF_ORVA.").str());
    return 100;
  }
  const UnitCloser closer(nin);
  // Counts reads, not text lines: a read may run over several lines, so the number reported
  // matches the file when each read takes one line.
  std::int64_t line_no = 1;
  const auto read_error = [&] {
    set_message(MSG, Line().a("An error occurred while reading No.").i(body, 3)
                         .a(" NMRWF geometry file in INITIATE_NMRWF_ORVA. LINE=")
                         .i(line_no, 6).str());
    return 200;
  };
  // One free-format read of n values, from a new line on, over as many lines as it takes.
  std::string line;
  // Each call starts on a fresh line, so surplus values on the last line of a read are dropped.
  // Twelve values may stand on one line or, say, on four lines of three.
  const auto read_values = [&](std::span<double> values) {
    std::size_t got = 0;
    while (got < values.size()) {
      if (units().read_line(nin, line) != 0) return false;
      ListDirected items(line);
      double v = 0;
      while (got < values.size() && items.next_real(v)) View1{values}(static_cast<std::int32_t>(++got)) = v;
      if (!items.ok()) return false;
      // A slash ends the read early. Values still missing then make it fail, instead of keeping
      // their old contents.
      if (items.at_slash()) break;
    }
    return got == values.size();
  };
  if (units().read_line(nin, line) != 0) return read_error();
  std::array<double, 2> pair{};
  line_no = 2;
  if (!read_values(pair)) return read_error();
  line_no = 3;
  if (!read_values(pair)) return read_error();
  // Symmetry flags: whole numbers within the integers (NaN fails every test), checked before
  // they are converted.
  for (const double flag : pair) {
    // Infinity equals its own truncation, so it is the range test that turns it away.
    if (flag != std::trunc(flag) || !(std::fabs(flag) <= 2147483647.0)) return read_error();
  }
  file.ISX = static_cast<std::int32_t>(pair[0]);
  file.ISY = static_cast<std::int32_t>(pair[1]);
  line_no = 4;
  std::array<double, 1> count{};
  // NaN differs from itself and so fails the comparison with its truncation. What passes lies
  // between 1 and 2147483647 and converts without loss.
  if (!read_values(count) || count[0] != std::trunc(count[0]) || count[0] < 1.0 ||
      count[0] > 2147483647.0)
    return read_error();
  const auto npan = static_cast<std::int64_t>(count[0]);
  // Starts at the full count and goes down for each panel outside, while PCIND is added up
  // separately after the loop as a cross-check.
  file.kept = npan;
  std::array<double, 12> values{};
  try {
    for (std::int64_t k = 1; k <= npan; ++k) {
      line_no = 4 + k;
      if (!read_values(values)) return read_error();
      Quad3<float> q;
      bool inside = true;
      const View1 v{values};
      for (std::int32_t m = 1; m <= 4; ++m) {
        Vec& node = View1{std::span(q.NODE)}(m);
        node = {static_cast<float>(v(3 * m - 2)), static_cast<float>(v(3 * m - 1)),
                static_cast<float>(v(3 * m))};
        // Both limits belong to the band and a NaN height lies outside. One vertex outside is
        // enough to leave out the whole panel; panels are not cut at the limits.
        inside = inside && node.Z >= zmin && node.Z <= zmax;
      }
      // Panels outside are stored as well, which keeps panels and PCIND in step.
      file.panels.push_back(q);
      file.PCIND.push_back(inside ? 1 : 0);
      if (!inside) --file.kept;
    }
  } catch (const std::bad_alloc&) {
    set_message(MSG, " Can't allocate array in INITIATE_NMRWF_ORVA. ");
    return 300;
  }
  std::int64_t sum = 0;
  for (const std::int32_t f : file.PCIND) sum += f;
  if (sum != file.kept) {
    set_message(MSG, " SUM(PCIND).NE.COUNT in INITIATE_NMRWF_ORVA. ");
    return 400;
  }
  return 0;
}

// Foretells how many panels mirror will produce: 10 kept panels with both flags at 1 give 40. The
// sum is in 64 bits because four times a large 32-bit count would overflow.
std::int64_t panel_count(const PanelFile& file) {
  std::int64_t n = file.kept;
  if (file.ISX == 1) n *= 2;
  if (file.ISY == 1) n *= 2;
  return n;
}

// The image of every panel so far in the plane where coordinate `axis` is 0, vertices reversed.
void mirror(std::vector<Quad3<float>>& panels, float Vec::*axis) {
  // The length is fixed before the loop, since the images go into the same vector and would
  // otherwise be mirrored in turn.
  const std::size_t n = panels.size();
  for (std::size_t k = 0; k < n; ++k) {
    // A copy, not a reference: push_back may move the vector's storage.
    const Quad3<float> source = View1{panels}(static_cast<std::int32_t>(k) + 1);
    Quad3<float> image;
    for (std::int32_t m = 1; m <= 4; ++m) {
      // Vertices 1, 2, 3, 4 come from 4, 3, 2, 1. Mirroring turns the sense of rotation and so the
      // direction of the area vector; the reversed order turns it back outward.
      Vec node = View1{std::span(source.NODE)}(5 - m);
      node.*axis = -(node.*axis);
      View1{std::span(image.NODE)}(m) = node;
    }
    panels.push_back(image);
  }
}

}  // namespace

NmrwfObject* nmrwf_object_of(std::int32_t IBODY) {
  NmrwfAdapters& a = adapters();
  const auto it = a.bodies.find(IBODY);
  return it == a.bodies.end() ? nullptr : &it->second;
}

void SET_LOG_FILE_NMRWF_ORVA(std::int32_t UNIT, std::string_view NAME, std::int32_t& IERR,
                             std::string& MSG) {
  IERR = 0;
  clear_message(MSG);
  // The log is opened through the shared object, so this works before a body has been set up.
  NmrwfObject& log_owner = adapters().shared;
  failed(log_owner.SET_LOG_FILE_NMRWF(UNIT, NAME), log_owner, " (SET_LOG_FILE_NMRWF_ORVA)", IERR,
         MSG);
}

void INITIATE_NMRWF_ORVA(std::int32_t IBODY, float RHO, float AG, std::span<const float> BTE,
                         std::int32_t NIN, std::string_view FILE, std::span<const float> GTB,
                         std::span<const float> ZRANGE, std::int32_t WAVE, std::int32_t& IERR,
                         std::string& MSG) {
  IERR = 0;
  clear_message(MSG);
  // The negated comparison also refuses NaN, as it does for AG below. These checks come before the
  // file is opened and before the body gets an entry.
  if (!(RHO > 0.0f)) {
    IERR = 1;
    set_message(MSG, " RHO.LE.0.0 in subroutine INITIATE_NMRWF_ORVA.");
    return;
  }
  if (!(AG > 0.0f)) {
    IERR = 2;
    set_message(MSG, " AG.LE.0.0 in subroutine INITIATE_NMRWF_ORVA.");
    return;
  }
  if (NIN < 1) {
    IERR = 2;
    set_message(MSG, " NIN<1 in subroutine INITIATE_NMRWF_ORVA.");
    return;
  }
  const View1 bte{BTE};
  const View1 gtb{GTB};
  const View1 zrange{ZRANGE};
  constexpr std::int32_t kBodies = 1;
  // Each object holds a single body, which is number 1 inside it whatever IBODY is. File messages
  // therefore say No. 1 for every body.
  constexpr std::int32_t L = 1;
  PanelFile file;
  IERR = read_panel_file(L, NIN, FILE, zrange(1), zrange(2), file, MSG);
  if (IERR != 0) return;
  const std::int64_t first_count = panel_count(file);
  // Creates the entry, or takes the existing one when a body is set up again. It stays in the map
  // when a later step fails, so an entry alone does not prove that the set-up was completed.
  NmrwfObject& object = adapters().bodies[IBODY];
  // A count beyond the object's integers is refused by the object as no panel would be.
  const std::int32_t notpc =
      first_count > 2147483647 ? 0 : static_cast<std::int32_t>(first_count);
  std::array<std::int32_t, kBodies> nopc = {notpc};
  if (failed(object.INITIATE_NMRWF(RHO, AG, kBodies, notpc, nopc, 1, -1), object, kAdapter,
             IERR, MSG))
    return;
  // WAVE = 1 passes -1; any other value passes 1.
  if (failed(object.SET_CORRECTION_COEFFICIENT_NMRWF(WAVE == 1 ? -1.0f : 1.0f), object, kAdapter,
             IERR, MSG))
    return;
  const std::string body_suffix =
      Line().a(" BODY_NUMBER=").i(L, 3).a(kAdapter).str();
  const Axes g = axes_of(gtb(4), gtb(5), gtb(6));
  if (failed(object.SET_GTB_TRANSFORM_NMRWF(L, gtb(1), gtb(2), gtb(3), g.I, g.J, g.K), object,
             body_suffix, IERR, MSG))
    return;
  const Axes b = axes_of(bte(4), bte(5), bte(6));
  if (failed(object.SET_INITIAL_BTE_TRANSFORM_NMRWF(L, bte(1), bte(2), bte(3), b.I, b.J, b.K),
             object, body_suffix, IERR, MSG))
    return;
  // Second pass: the panels taken, completed by their images.
  IERR = read_panel_file(L, NIN, FILE, zrange(1), zrange(2), file, MSG);
  if (IERR != 0) return;
  std::vector<float> xyz;
  try {
    std::vector<Quad3<float>> panels;
    const View1 pcind{file.PCIND};
    for (std::int32_t k = 1; k <= pcind.size(); ++k)
      if (pcind(k) == 1) panels.push_back(View1{file.panels}(k));
    if (static_cast<std::int64_t>(panels.size()) != file.kept) {
      IERR = 400;
      set_message(MSG, " COUNT.NE.SUM(PCIND) in INITIATE_NMRWF_ORVA. ");
      return;
    }
    // The order matters for the numbering: the y images are made from the originals and the x
    // images together. With 10 panels and both flags, 11 to 20 are x images and 31 to 40 are the y
    // images of those.
    if (file.ISX == 1) mirror(panels, &Vec::X);
    if (file.ISY == 1) mirror(panels, &Vec::Y);
    // Equals the count announced to INITIATE_NMRWF as long as the file does not change between the
    // two passes.
    const auto n = static_cast<std::int32_t>(panels.size());
    xyz.assign(12 * panels.size(), 0.0f);
    const View1 out{xyz};
    const View1 p{panels};
    for (std::int32_t l = 1; l <= n; ++l) {
      for (std::int32_t m = 1; m <= 4; ++m) {
        const Vec& node = View1{std::span(p(l).NODE)}(m);
        // Panel number runs fastest, then vertex, then coordinate. With n = 40, vertex 3 of panel
        // 2 has its X at 82, Y at 242 and Z at 402.
        out(l + n * (m - 1)) = node.X;
        out(l + n * (m - 1) + 4 * n) = node.Y;
        out(l + n * (m - 1) + 8 * n) = node.Z;
      }
    }
    // Called inside the try block, so a bad_alloc thrown from the object's own set-up also ends as
    // code 300.
    if (failed(object.SET_3D_QUAD_PANEL_CELLS_NMRWF(L, n, xyz), object, body_suffix, IERR, MSG))
      return;
  } catch (const std::bad_alloc&) {
    IERR = 300;
    set_message(MSG, " Can't allocate array in INITIATE_NMRWF_ORVA. ");
    return;
  }
  xyz = {};
  if (failed(object.CREATE_WATER_LINE_ELEMENT_NMRWF(), object, kAdapter, IERR, MSG)) return;
  failed(object.CALC_INITIAL_HYDROSTATIC_FORCE_NMRWF(), object, kAdapter, IERR, MSG);
}

void GET_NOPANEL_NMRWF_ORVA(std::int32_t IBODY, std::int32_t& NOPANEL, std::int32_t& IERR,
                            std::string& MSG) {
  NmrwfObject& object = object_of(IBODY);
  std::array<std::int32_t, 1> n{};
  // The object's code goes straight to IERR. On success MSG is not touched; on failure NOPANEL
  // keeps the caller's value.
  IERR = object.GET_NOPANEL_NMRWF(1, n);
  if (IERR != 0) {
    fetch_message(object, " (GET_NOPANEL_NMRWF_ORVA)", MSG);
    return;
  }
  NOPANEL = n[0];
}

void GET_NOWLE_NMRWF_ORVA(std::int32_t IBODY, std::int32_t& NOWLE, std::int32_t& IERR,
                          std::string& MSG) {
  NmrwfObject& object = object_of(IBODY);
  std::array<std::int32_t, 1> n{};
  IERR = object.GET_NOWLE_NMRWF(1, n);
  if (IERR != 0) {
    fetch_message(object, " (GET_NOWLE_NMRWF_ORVA)", MSG);
    return;
  }
  NOWLE = n[0];
}

void PANEL_POSITION_NMRWF_ORVA(std::int32_t IBODY, std::int32_t NOPANEL,
                               std::span<const float> STATE, std::span<float> GPP,
                               std::int32_t& IERR, std::string& MSG) {
  IERR = 0;
  clear_message(MSG);
  const View1 s{STATE};
  const Axes a = axes_of(s(4), s(5), s(6));
  NmrwfObject& object = object_of(IBODY);
  // NOPANEL must be this body's own count, images included. Passing 24 for a body with 164 panels
  // is refused with code 6.
  failed(object.GLOBAL_PANEL_POSITION_NMRWF(1, NOPANEL, s(1), s(2), s(3), a.I, a.J, a.K, GPP),
         object, " (PANEL_POSITION_NMRWF_ORVA)", IERR, MSG);
}

void WLE_POSITION_NMRWF_ORVA(std::int32_t IBODY, std::int32_t NOWLE, std::span<const float> STATE,
                             std::span<float> GWP, std::int32_t& IERR, std::string& MSG) {
  IERR = 0;
  clear_message(MSG);
  const View1 s{STATE};
  const Axes a = axes_of(s(4), s(5), s(6));
  NmrwfObject& object = object_of(IBODY);
  failed(object.GLOBAL_WLE_POSITION_NMRWF(1, NOWLE, s(1), s(2), s(3), a.I, a.J, a.K, GWP), object,
         " (WLE_POSITION_NMRWF_ORVA)", IERR, MSG);
}

void NMFORCE_NMRWF_ORVA(std::int32_t IBODY, std::int32_t NOPANEL, std::int32_t NOWLE,
                        std::span<const float> GPP, std::span<const float> ZETA_P,
                        std::span<const float> GWP, std::span<const float> ZETA_W,
                        std::span<float> F, std::int32_t& IERR, std::string& MSG) {
  IERR = 0;
  clear_message(MSG);
  NmrwfObject& object = object_of(IBODY);
  // GPP and GWP should come from the position calls for the same state as the heights, as the
  // points are not recomputed here.
  failed(object.CALC_NMFORCE_NMRWF(1, NOPANEL, NOWLE, GPP, ZETA_P, GWP, ZETA_W, F), object,
         " (NMFORCE_NMRWF_ORVA)", IERR, MSG);
}

void FREE_NMRWF_MEM_ORVA(std::int32_t& IERR, std::string& MSG) {
  IERR = 0;
  NmrwfAdapters& a = adapters();
  for (auto& [body, object] : a.bodies) {
    (void)body;
    // A failure returns with the map still whole, including objects already destroyed, so a
    // repeated call goes through them again. MSG is written on failure alone.
    if (failed(object.DESTROY_NMRWF(), object, " (FREE_NMRWF_MEM_ORVA)", IERR, MSG)) return;
  }
  a.bodies.clear();
  // With no object left the log still closes.
  failed(a.shared.DESTROY_NMRWF(), a.shared, " (FREE_NMRWF_MEM_ORVA)", IERR, MSG);
}

void nbc_restoring_call(std::span<std::int32_t> IWA, std::int32_t IBODY, RestoringCall& CALL,
                        std::int32_t& ierr) {
  // The data base's arrays of the panel points and their water heights are sized after
  // reading for the largest body.
  namespace ip = sysdb::ipdms;
  // A body without an entry in the array reads as 0 and counts as uncorrected.
  CALL.correction = dms::array_view<std::int32_t>(IWA, ip::kNonlinearBuoyancy).get_or(IBODY, 0);
  if (CALL.correction <= 0) return;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout,
                          View1<const std::int32_t>(dms::array_view<std::int32_t>(IWA, ip::ISYS)));
  std::int32_t status = 0;
  const auto body =
      sysdb::record(sysdb::kbdy::kLayout, dms::array_view<std::int32_t>(IWA, ip::KBDY), IBODY,
                    isys.get_or(sysdb::isys::NIKBDY, 0), status);
  CALL.nopanel = body.get_or(sysdb::kbdy_nbc::kNbcPanels, 0);
  CALL.nowle = body.get_or(sysdb::kbdy_nbc::kNbcWaterlineElements, 0);
  // Added in 64 bits because two 32-bit counts can overflow. The limit INT32_MAX / 3 keeps 3 * np
  // below within 32 bits.
  const std::int64_t n = static_cast<std::int64_t>(CALL.nopanel) + CALL.nowle;
  if (status != 0 || CALL.nopanel < 0 || CALL.nowle < 0 || n > INT32_MAX / 3) {
    ierr = -1;
    return;
  }
  const auto np = static_cast<std::int32_t>(n);
  // With 24 panels and 8 water-line elements this takes 96 coordinates, and the next view 32
  // heights. CALL then refers to storage in IWA and owns none of it.
  CALL.points =
      dms::array_view<float>(IWA, ip::kElevationPoints).subview(1, 3 * np, status).all();
  CALL.elevations =
      dms::array_view<float>(IWA, ip::kPointElevations).subview(1, np, status).all();
  if (status != 0) ierr = -1;
}

// Has to run before the start of the correction calls through this table. The position, force and
// release adapters are not part of it.
void install_nmrwf_adapters() {
  NmrwfStartRoutines& r = nmrwf_start_routines();
  r.SET_LOG_FILE_NMRWF_ORVA = SET_LOG_FILE_NMRWF_ORVA;
  r.INITIATE_NMRWF_ORVA = INITIATE_NMRWF_ORVA;
  r.GET_NOPANEL_NMRWF_ORVA = GET_NOPANEL_NMRWF_ORVA;
  r.GET_NOWLE_NMRWF_ORVA = GET_NOWLE_NMRWF_ORVA;
}

}  // namespace orva
