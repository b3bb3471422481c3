#include "geometry/panel_file.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/list_read.h"
#include "base/units.h"
#include "base/views.h"
#include "geometry/matrix_operations.h"
#include "geometry/panel_integration.h"
#include "geometry/panel_model.h"
#include "geometry/quad_panel.h"

namespace orva {
namespace {

using NMRWF_R1_DATA::VECTOR_3D;

std::int32_t fail(std::span<char> msg, std::int32_t code, std::string_view text) {
  put_nul_message(msg, text);
  return code;
}

// The panel model's message of a failed step, with `suffix` over its NUL where it fits.
std::int32_t model_failure(std::span<char> msg, std::int32_t code, std::string_view suffix) {
  GET_ERROR_MESSAGE_NMRWF_R1(msg);
  put_nul_suffix(msg, suffix);
  return code;
}

std::string body_suffix(std::int32_t n, std::string_view routine) {
  return " BODY_NUMBER=" + fmt_i(n, 3) + " (" + std::string(routine) + ")";
}

std::int32_t no_memory(std::span<char> msg) {
  return fail(msg, kPanelFileNoMemory, " Can't allocate array in INITIATE_HSFOESOBICW. ");
}

// Rotation and translation of a pose: the columns I, J, K of TRAMATD and t.
struct Placement {
  VECTOR_3D t;
  VECTOR_3D I;
  VECTOR_3D J;
  VECTOR_3D K;
};

Placement placement(std::span<const double> pose) {
  const View1<const double> p(pose);
  Mat3 R;
  TRAMATD({p(4), p(5), p(6)}, R);
  const auto column = [&R](int j) { return VECTOR_3D{m3(R, 1, j), m3(R, 2, j), m3(R, 3, j)}; };
  return {{p(1), p(2), p(3)}, column(1), column(2), column(3)};
}

// One reading of a panel file on its unit, which is closed on every return. Reads 1 to 4, and
// with `panels` the panels too, checking the counts against `first`.
class PanelFileReading {
 public:
  PanelFileReading(std::int32_t n, std::span<char> msg) : n_(n), msg_(msg) {}
  ~PanelFileReading() { units().close(kPanelFileUnit); }
  PanelFileReading(const PanelFileReading&) = delete;
  PanelFileReading& operator=(const PanelFileReading&) = delete;

  std::int32_t read(std::string_view fileName, PanelFileHeader& header,
                    const PanelFileHeader* first, FArray<double, 3>* panels) {
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    if (units().open(kPanelFileUnit, rtrim(fileName), options) != 0) {
      return fail(
          msg_, kPanelFileCannotOpen,
          "Can not open No." + fmt_i(n_, 3) + " NMRWF geometry file " + "in INITIATE_HSFOESOBICW.");
    }
    if (ListRead(kPanelFileUnit).status() != 0) return read_error(1);
    double scale = 0.0;
    double gravity = 0.0;
    if (ListRead(kPanelFileUnit)(scale)(gravity).status() != 0) return read_error(2);
    if (ListRead(kPanelFileUnit)(header.xSymmetry)(header.ySymmetry).status() != 0) {
      return read_error(3);
    }
    // The second reading must find the counts the panel model was set up with.
    if (first != nullptr &&
        (header.xSymmetry != first->xSymmetry || header.ySymmetry != first->ySymmetry)) {
      return read_error(3);
    }
    if (ListRead(kPanelFileUnit)(header.NPAN).status() != 0) return read_error(4);
    // Each panel begins a line of its own: a count beyond the file's lines is refused here,
    // before it sizes the panel arrays.
    std::error_code size_error;
    const auto bytes = std::filesystem::file_size(std::string(rtrim(fileName)), size_error);
    if (!size_error && static_cast<std::uintmax_t>(std::max(header.NPAN, 0)) > bytes / 2) {
      return read_error(4);
    }
    if (first != nullptr && header.NPAN != first->NPAN) return read_error(4);
    if (panels == nullptr) return 0;
    FArray<double, 3>& nodes = *panels;
    for (std::int32_t k = 1; k <= header.NPAN; ++k) {
      ListRead statement(kPanelFileUnit);
      for (std::int32_t j = 1; j <= 4; ++j) {
        for (std::int32_t c = 1; c <= 3; ++c) statement(nodes(k, j, c));
      }
      if (statement.status() != 0) return read_error(4 + static_cast<std::int64_t>(k));
    }
    return 0;
  }

 private:
  std::int32_t read_error(std::int64_t line) {
    return fail(msg_, kPanelFileReadError,
                "An error occurred while reading No." + fmt_i(n_, 3) +
                    " NMRWF geometry file in INITIATE_HSFOESOBICW. LINE=" + fmt_i(line, 6));
  }

  std::int32_t n_;
  std::span<char> msg_;
};

// Panels m + 1 .. 2 m: the mirror images of panels 1 .. m about the plane where coordinate
// `axis` is 0, vertex order reversed so that the area vectors still point out of the body.
void mirror(FArray<double, 3>& nodes, std::int32_t m, std::int32_t axis) {
  for (std::int32_t k = 1; k <= m; ++k) {
    for (std::int32_t j = 1; j <= 4; ++j) {
      for (std::int32_t c = 1; c <= 3; ++c) {
        const double v = nodes(k, 5 - j, c);
        nodes(m + k, j, c) = c == axis ? -v : v;
      }
    }
  }
}

}  // namespace

std::int64_t PanelFileHeader::panel_count() const {
  return static_cast<std::int64_t>(NPAN) * (xSymmetry == 1 ? 2 : 1) * (ySymmetry == 1 ? 2 : 1);
}

std::int32_t read_panel_file_header(std::int32_t n, std::string_view fileName,
                                    PanelFileHeader& header, std::span<char> ERRMSG) {
  return PanelFileReading(n, ERRMSG).read(fileName, header, nullptr, nullptr);
}

std::int32_t read_panel_file_panels(std::int32_t n, std::string_view fileName,
                                    const PanelFileHeader& first, FArray<double, 3>& NODES,
                                    std::span<char> ERRMSG) {
  // Room for the panels and their mirror images, as the first reading counted them.
  const std::int64_t count = first.panel_count();
  if (count > std::numeric_limits<std::int32_t>::max()) return no_memory(ERRMSG);
  try {
    NODES.resize({static_cast<std::int32_t>(std::max<std::int64_t>(count, 0)), 4, 3});
  } catch (const std::bad_alloc&) {
    return no_memory(ERRMSG);
  }
  PanelFileHeader header;
  const std::int32_t ierr = PanelFileReading(n, ERRMSG).read(fileName, header, &first, &NODES);
  if (ierr != 0) return ierr;
  std::int32_t m = header.NPAN;
  if (header.xSymmetry == 1) {
    mirror(NODES, m, 1);
    m *= 2;
  }
  if (header.ySymmetry == 1) mirror(NODES, m, 2);
  return 0;
}

void INITIATE_HSFOESOBICW(double RHO, double AG, std::int32_t NOBODYI,
                          std::span<const FixedText> FILENAMES, std::span<const double> POSITIONS,
                          std::int32_t& IERR, std::span<char> ERRMSG) {
  IERR = 0;
  std::fill(ERRMSG.begin(), ERRMSG.end(), ' ');
  if (RHO <= 0.0) {
    IERR = fail(ERRMSG, 1, " RHO.LE.0.0 in subroutine INITIATE_HSFOESOBICW.");
    return;
  }
  if (AG <= 0.0) {
    IERR = fail(ERRMSG, 2, " AG.LE.0.0 in subroutine INITIATE_HSFOESOBICW.");
    return;
  }
  if (NOBODYI < 1) {
    IERR = fail(ERRMSG, 2, " NOBODYI<1 in subroutine INITIATE_HSFOESOBICW.");
    return;
  }
  const View1<const FixedText> names = View1(FILENAMES).part(1, NOBODYI);
  const Matrix1<const double> positions(POSITIONS, 6, NOBODYI);
  std::vector<PanelFileHeader> header_list;
  std::vector<std::int32_t> nopc_list;
  try {
    header_list.resize(static_cast<std::size_t>(NOBODYI));
    nopc_list.resize(static_cast<std::size_t>(NOBODYI));
  } catch (const std::bad_alloc&) {
    IERR = no_memory(ERRMSG);
    return;
  }
  const View1<PanelFileHeader> headers(header_list);
  const View1<std::int32_t> nopc(nopc_list);

  // First reading: the panel counts.
  constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
  std::int64_t total = 0;
  for (std::int32_t n = 1; n <= NOBODYI; ++n) {
    PanelFileHeader& header = headers(n);
    IERR = read_panel_file_header(n, names(n).view(), header, ERRMSG);
    if (IERR != 0) return;
    // A count from the file that no array can hold.
    const std::int64_t count = header.panel_count();
    total += count;
    if (count > kMaxCount || total > kMaxCount) {
      IERR = no_memory(ERRMSG);
      return;
    }
    nopc(n) = static_cast<std::int32_t>(count);
  }
  const auto NOTPC = static_cast<std::int32_t>(total);

  const std::int32_t code = INITIATE_NMRWF_R1(RHO, AG, NOBODYI, NOTPC, nopc.all(), 1, -1);
  if (code != 0) {
    IERR = model_failure(ERRMSG, code, " (INITIATE_HSFOESOBICW)");
    return;
  }
  for (std::int32_t n = 1; n <= NOBODYI; ++n) {
    const Placement p = placement(positions.column(n).all());
    const std::int32_t gtb = SET_GTB_TRANSFORM_NMRWF_R1(n, p.t.X, p.t.Y, p.t.Z, p.I, p.J, p.K);
    if (gtb != 0) {
      IERR = model_failure(ERRMSG, gtb, body_suffix(n, "INITIATE_HSFOESOBICW"));
      return;
    }
  }

  // Second reading: the panels.
  for (std::int32_t n = 1; n <= NOBODYI; ++n) {
    FArray<double, 3> nodes;
    IERR = read_panel_file_panels(n, names(n).view(), headers(n), nodes, ERRMSG);
    if (IERR != 0) return;
    const std::int32_t cells = SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(n, nopc(n), nodes.span());
    if (cells != 0) {
      IERR = model_failure(ERRMSG, cells, body_suffix(n, "INITIATE_HSFOESOBICW"));
      return;
    }
  }
}

void GET_HYDROSTATIC_FORCE_HSFOESOBICW(std::int32_t BNI, std::span<const double, 6> POSE,
                                       std::span<double, 6> FORCE, std::int32_t& IERR,
                                       std::span<char> ERRMSG) {
  IERR = 0;
  std::fill(ERRMSG.begin(), ERRMSG.end(), ' ');
  const Placement p = placement(POSE);
  std::int32_t code = SET_BTE_TRANSFORM_NMRWF_R1(BNI, p.t.X, p.t.Y, p.t.Z, p.I, p.J, p.K);
  if (code == 0) code = CALC_HYDROSTATIC_FORCE_NMRWF_R1(BNI, FORCE);
  if (code != 0) {
    IERR = model_failure(ERRMSG, code, body_suffix(BNI, "GET_HYDROSTATIC_FORCE_HSFOESOBICW"));
  }
}

void FREE_HSFOESOBICW(std::int32_t& IERR, std::span<char> ERRMSG) {
  std::fill(ERRMSG.begin(), ERRMSG.end(), ' ');
  IERR = DESTROY_NMRWF_R1();
  if (IERR != 0) model_failure(ERRMSG, IERR, " (FREE_NMRWF_MEM_ORVA)");
}

}  // namespace orva
