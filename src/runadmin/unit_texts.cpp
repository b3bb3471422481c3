/*
 * Turns generic unit texts into fixed-width texts of the run's unit system by searching a table of
 * replacements. The unit names live in module state; they are set as plain texts or unpacked from
 * the system control array, and UNITTX reads them at each call to choose the table column. Until
 * they name metre, second and kilogram or megagram, the generic text comes back unchanged except
 * for its width. The mass unit classification at the end works on its argument alone.
 */
#include "runadmin/unit_texts.h"

#include <array>

#include "base/fixed_text.h"
#include "base/module_state.h"
#include "base/views.h"
#include "runadmin/sysdb_system.h"

namespace orva {
namespace {

struct UnitRow {
  std::string_view generic;
  std::string_view kilogram;  // empty: no row in the kilogram system
  std::string_view megagram;
};

// Tried in this order; the first row whose generic text occurs in the given text wins.
constexpr std::array<UnitRow, 54> kUnitRows = {{
    {"(F)", "(N)", "(kN)"},
    {"(F/L)", "(N/m)", "(kN/m)"},
    {"(FL)", "(Nm)", "(kNm)"},
    {"(FL/L)", "(Nm/m)", "(kNm/m)"},
    {"(FT/L)", "(Ns/m)", "(kNs/m)"},
    {"(FTT/L)", "(Ns2/m)", "(kNs2/m)"},
    {"(FLT)", "(Nms)", "(kNms)"},
    {"(FLTT)", "(Nms2)", "(kNms2)"},
    {"(F/T)", "(N/s)", "(kN/s)"},
    {"(FL/T)", "(Nm/s)", "(kNm/s)"},
    {"(F/LT)", "(N/ms)", "(kN/ms)"},
    {"(FT2/L3)", "(Ns2/m3)", "(kNs2/m3)"},
    {"(FT2/L2)", "(Ns2/m2)", "(kNs2/m2)"},
    {"(F/L2)", "", "(kN/m2)"},
    {"(FT/L2)", "(Ns/m2)", "(kNs/m2)"},
    {"(F(T/L)**2)", "(Ns2/m2)", "(kNs2/m2)"},
    {"(FLT**2)", "(Nms2)", "(kNms2)"},
    {"(L)", "(m)", "(m)"},
    {"(L**2)", "(m2)", "(m2)"},
    {"(L*L)", "(m2)", "(m2)"},
    {"(L**3)", "(m3)", "(m3)"},
    {"(LL)", "(m2)", "(m2)"},
    {"(L3)", "(m3)", "(m3)"},
    {"(A)", "(m/s2)", "(m/s2)"},
    {"(M)", "(kg)", "(tonne)"},
    {"(M/L)", "(kg/m)", "(tonne/m)"},
    {"(ML)", "(kg m)", "(tonne m)"},
    {"(ML**2)", "(kg m2)", "(tonne m2)"},
    {"(M/L**3)", "(kg/m3)", "(tonne/m3)"},
    {"(M/V)", "(kg/m3)", "(tonne/m3)"},
    {"(T)", "(s)", "(s)"},
    {"(T/L)", "(s/m)", "(s/m)"},
    {"(V)", "(m/s)", "(m/s)"},
    {"(L/T)", "(m/s)", "(m/s)"},
    {"(L/T*T)", "(m/s2)", "(m/s2)"},
    {"(rad)", "(rad)", "(rad)"},
    {"(rad/T)", "(rad/s)", "(rad/s)"},
    {"(rad/T*T)", "(rad/s2)", "(rad/s2)"},
    {"(DEG)", "(deg)", "(deg)"},
    {"(deg)", "(deg)", "(deg)"},
    {"(DEG/T)", "(deg/s)", "(deg/s)"},
    {"(deg/T)", "(deg/s)", "(deg/s)"},
    {"(DEG/T*T)", "(deg/s2)", "(deg/s2)"},
    {"(deg/T*T)", "(deg/s2)", "(deg/s2)"},
    {"(L**2*T/rad)", "(m2s/rad)", "(m2s/rad)"},
    {"(L**2/T*rad)", "(m2/(s rad))", "(m2/(s rad))"},
    {"(L**2/T**3*rad)", "(m2/(s3rad))", "(m2/(s3rad))"},
    {"(rad*T)", "(rad s)", "(rad s)"},
    {"(rad/T**3)", "(rad/s3)", "(rad/s3)"},
    {"(deg*T)", "(deg s)", "(deg s)"},
    {"(deg/T**3)", "(deg/s3)", "(deg/s3)"},
    {"(DEG*T)", "(deg s)", "(deg s)"},
    {"(DEG/T**3)", "(deg/s3)", "(deg/s3)"},
    {"(1/T)", "(Hz)", "(Hz)"},
}};

// The longest texts of the table, such as "(m2/(s rad))", fill these 12 characters exactly; a
// longer one would be cut.
constexpr std::size_t kUnitTextLength = 12;
constexpr std::size_t kUnitNameLength = 8;

}  // namespace

UnitNames& unit_names() {
  return module_instance<UnitNames>(reset_unit_names);
}

void set_unit_names(std::string_view length, std::string_view time, std::string_view mass) {
  UnitNames& n = unit_names();
  n.length = pad(length, kUnitNameLength);
  n.time = pad(time, kUnitNameLength);
  n.mass = pad(mass, kUnitNameLength);
}

void reset_unit_names() { unit_names() = UnitNames{}; }

void set_unit_names_from_system(std::span<const std::int32_t> isys) {
  namespace sr = sysdb::isys_reader;
  const auto k = layout::record_view(sysdb::isys::kLayout, View1<const std::int32_t>(isys));
  const auto name = [&](layout::word_t<sysdb::isys::kLayout> word) {
    return unpack_text(k.span(word, 2), kUnitNameLength);
  };
  set_unit_names(name(sr::kLengthUnitName), name(sr::kTimeUnitName), name(sr::kMassUnitName));
}

std::string UNITTX(std::string_view GENERIC) {
  std::string result = pad(GENERIC, kUnitTextLength);
  UnitNames& n = unit_names();
  if (!fixed_equal(n.length, "m") && !fixed_equal(n.length, "M")) return result;
  if (!fixed_equal(n.time, "s") && !fixed_equal(n.time, "S")) return result;
  // The capitals are written back to the module state, so after this call a reader of unit_names()
  // sees "KG" where "kg" was set. Names that fail the length or time test return before this and
  // keep their spelling.
  n.mass = to_upper(n.mass);
  bool kilogram = false;
  if (fixed_equal(n.mass, "KG")) {
    kilogram = true;
  } else if (!fixed_equal(n.mass, "MG")) {
    return result;
  }
  for (const UnitRow& row : kUnitRows) {
    const std::string_view text = kilogram ? row.kilogram : row.megagram;
    // Without this skip "(F/L2)" in a kilogram system would match its row and return blanks
    // instead of the generic text.
    if (text.empty()) continue;
    // The match may lie anywhere in the text and replaces the whole of it: "Force (F)" gives
    // "(N)". The brackets keep "(F)" from matching within "(F/L)".
    if (GENERIC.find(row.generic) != std::string_view::npos) return pad(text, kUnitTextLength);
  }
  return result;
}

}  // namespace orva

namespace orva {

bool classify_mass_unit(std::string_view unit, MassUnitScale& scale) {
  const auto end = unit.find_last_not_of(' ');
  // Trailing blanks are dropped, leading ones count: "kg" padded to 8 characters is accepted and "
  // kg" is not.
  const std::string_view u =
      end == std::string_view::npos ? std::string_view() : unit.substr(0, end + 1);
  for (const std::string_view mg : {"Mg", "mg", "MG", "mG"}) {
    // The comma operator assigns the scale and then returns true; for an unknown unit scale keeps
    // what the caller had.
    if (u == mg) return scale = {1000.0f, 7.0e7f}, true;
  }
  for (const std::string_view kg : {"kg", "Kg", "KG", "kG"}) {
    if (u == kg) return scale = {1.0f, 7.0e10f}, true;
  }
  return false;
}

}  // namespace orva
