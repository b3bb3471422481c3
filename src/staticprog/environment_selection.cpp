// SELENV: the choice of wave, wind and current condition of the static program.
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "fields/current_setup.h"
#include "fields/lutrava.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_slender_waves.h"
#include "staticprog/baldix_driver.h"
#include "staticprog/modify_system.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

constexpr I32 kMaxConditions = 50;  // the menus hold at most 50 entries
constexpr I32 kWindFieldModels = 10;

// The four selections in the order of ISYS words 90 to 93.
struct Choice {
  I32 rew = 0, irw = 0, cur = 0, wis = 0;
  bool operator==(const Choice&) const = default;
};

class EnvironmentSelection {
 public:
  EnvironmentSelection(std::span<I32> iwa, I32& ifile, I32& iresu, I32 lpu)
      : iwa_(iwa),
        ifile_(ifile),
        iresu_(iresu),
        lpu_(lpu),
        key_(layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS))),
        batch_(run_flags().DEFAULTS_BATCH) {}

  // 0, or the label of the failed step.
  I32 run() {
    const Choice stored{key_(sy::IREW), key_(sy::IIRW), key_(sy::ICUSTA), key_(sy::IWISTA)};
    now_ = stored;
    // What the report compares with: a word shown in a menu counts as cleared.
    shown_ = stored;
    const I32 nirw = key_(sy::NIRW), nrew = key_(sy::NREW);
    const I32 ncur = key_(sy::NCUSTA), nwis = key_(sy::NWISTA);
    if (ncur > kMaxConditions || nwis > kMaxConditions || nrew > kMaxConditions ||
        nirw > kMaxConditions) {
      return 100;
    }
    if ((nirw > 0 || nrew > 0) && !waves(nirw, nrew)) return label_;
    // The running field belongs to the old wind condition: it is stopped once the whole new
    // choice stands, so that a failure on the way keeps it.
    bool stop_wind = false;
    if (nwis > 0) {
      stop_wind = stored.wis > 0 && field_model(stored.wis);
      if (!wind(nwis)) return label_;
    }
    if (ncur > 0 && !current(ncur)) return label_;
    std::vector<std::string> report;
    if (!report_lines(report)) return label_;
    if (stop_wind && baldix_state().WIND_FIELD_ACTIVE) {
      label_ = 4050;
      I32 st = 0;
      LUTRAVA_TERMINATE_WIND(st);
      baldix_state().WIND_FIELD_ACTIVE = false;
      write_line(kConsoleOutput, " Lutrava terminated");
      if (st != 0) return label_;
    }
    if (now_ != shown_) {
      PRILFD(2, lpu_);
      PRITEX("New environmental conditions :", lpu_);
      PRITEX(std::string(30, '-'), lpu_);
    }
    for (const std::string& line : report) {
      PRILFD(1, lpu_);
      PRITEX(line, lpu_);
    }
    key_(sy::IREW) = now_.rew;
    key_(sy::IIRW) = now_.irw;
    key_(sy::ICUSTA) = now_.cur;
    key_(sy::IWISTA) = now_.wis;
    if (wave_counted_) key_(sy::NDIRWA) = wave_components_;
    return 0;
  }

 private:
  bool yes(std::string_view question, I32 label, I32& answer) {
    label_ = label;
    I32 idef = 1, st = 0;
    YESNO(ifile_, iresu_, idword_, question, idef, answer, st);
    return st >= 0;
  }

  // A menu without Return or Terminate entry; `texts` are the alternatives.
  bool menu(std::string title, const std::vector<std::string>& texts, I32 label, I32& choice) {
    label_ = label;
    I32 st = 0;
    MENU(ifile_, iresu_, idword_, title, static_cast<I32>(texts.size()), texts, 0, choice, st);
    return st >= 0;
  }

  // The identifiers of namespace `ns`, 8 characters each.
  bool identifiers(I32 ns, I32 n, std::vector<std::string>& ids) {
    ids.clear();
    for (I32 k = 1; k <= n; ++k) {
      FixedText id(8);
      I32 st = 0;
      GET_CHID(k, id, ns, st);
      if (st != 0) return false;
      ids.push_back(id.str());
    }
    return true;
  }

  // A condition chosen from the list of namespace `ns`; `shown` is the report's word.
  bool pick(std::string title, I32 ns, I32 n, I32 label, I32& selected, I32& shown) {
    label_ = label;
    std::vector<std::string> ids;
    if (!identifiers(ns, n, ids)) return false;
    shown = 0;
    I32 choice = selected;
    if (!menu(std::move(title), ids, label, choice)) return false;
    selected = choice;
    return true;
  }

  bool waves(I32 nirw, I32 nrew) {
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    I32 include = 0;
    if (batch_) {
      include = a.BATCH_REGULAR_WAVE != 0 || a.BATCH_IRREGULAR_WAVE != 0 ? 1 : 0;
    } else if (!yes("Include waves ?", 1000, include)) {
      return false;
    }
    if (include == 0) {
      now_.rew = 0;
      now_.irw = 0;
      return true;
    }
    if (nirw == 0) {
      now_.rew = batch_ ? a.BATCH_REGULAR_WAVE : (now_.rew == 0 ? 1 : now_.rew);
    } else if (nrew == 0) {
      now_.irw = batch_ ? a.BATCH_IRREGULAR_WAVE : (now_.irw == 0 ? 1 : now_.irw);
    } else if (batch_) {
      now_.rew = a.BATCH_REGULAR_WAVE;
      now_.irw = a.BATCH_IRREGULAR_WAVE;
    } else {
      I32 choice = now_.irw > 0 ? 1 : 2;
      if (!menu("Select wave type",
                {pad("Irregular wave specification", 30), pad("Regular wave specification", 30)},
                1050, choice)) {
        return false;
      }
      if (choice == 1) {
        now_.rew = 0;
        if (now_.irw == 0) now_.irw = 1;
      } else if (choice == 2) {
        now_.irw = 0;
        if (now_.rew == 0) now_.rew = 1;
      } else {
        label_ = 1100;
        return false;
      }
    }
    if (!batch_ && now_.rew > 0 && nrew > 1 &&
        !pick("Select regular wave condition", ORVA_NAMESPACE::kRegularWaves, nrew, 2000, now_.rew,
              shown_.rew)) {
      return false;
    }
    if (!batch_ && now_.irw > 0 && nirw > 1 &&
        !pick("Select irregular wave condition", ORVA_NAMESPACE::kIrregularWaves, nirw, 3000,
              now_.irw, shown_.irw)) {
      return false;
    }
    return wave_count(nirw, nrew);
  }

  // ISYS word 94 for the chosen wave, from its record.
  bool wave_count(I32 nirw, I32 nrew) {
    label_ = 3500;
    I32 st = 0;
    if (now_.rew > 0) {
      if (now_.rew > nrew) return false;
      const auto r = sysdb::record(sysdb::irewav::kLayout, dms::array_view<I32>(iwa_, ip::IREWAV),
                                   now_.rew, sysdb::irewav::kRecordWords, st);
      if (st != 0) return false;
      wave_components_ = r(sysdb::irewav::kComponents);
      wave_counted_ = true;
    } else if (now_.irw > 0) {
      if (now_.irw > nirw) return false;
      const auto r = sysdb::record(sysdb::iirwav::kLayout, dms::array_view<I32>(iwa_, ip::IIRWAV),
                                   now_.irw, sysdb::iirwav::kRecordWords, st);
      if (st != 0) return false;
      wave_components_ = r(sysdb::iirwav::kWindDirections) + r(sysdb::iirwav::kSwellDirections);
      wave_counted_ = true;
    }
    return true;
  }

  bool field_model(I32 cond) {
    I32 st = 0;
    const auto r = sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<I32>(iwa_, ip::IWINPA),
                                 cond, sysdb::iwinpa::kRecordWords, st);
    return st == 0 && r(sysdb::iwinpa::kType) >= kWindFieldModels;
  }

  bool wind(I32 nwis) {
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    I32 include = 0;
    if (batch_) {
      include = a.BATCH_WIND != 0 ? 1 : 0;
    } else if (!yes("Include wind ?", 4000, include)) {
      return false;
    }
    if (include == 0) {
      now_.wis = 0;
      return true;
    }
    if (nwis == 1) {
      now_.wis = 1;
    } else if (batch_) {
      now_.wis = a.BATCH_WIND;
    } else if (!pick("Select wind condition", ORVA_NAMESPACE::kWinds, nwis, 4100, now_.wis,
                     shown_.wis)) {
      return false;
    }
    label_ = 4100;
    return now_.wis <= nwis;
  }

  bool current(I32 ncur) {
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    I32 include = 0;
    if (batch_) {
      include = a.BATCH_CURRENT != 0 ? 1 : 0;
    } else if (!yes("Include current ?", 5000, include)) {
      return false;
    }
    if (include == 0) {
      now_.cur = 0;
      return true;
    }
    if (ncur == 1) {
      now_.cur = 1;
    } else if (batch_) {
      now_.cur = a.BATCH_CURRENT;
    } else if (!pick("Select current condition", ORVA_NAMESPACE::kCurrents, ncur, 5100, now_.cur,
                     shown_.cur)) {
      return false;
    }
    if (now_.cur <= 0) return true;
    label_ = 5200;
    I32 st = 0;
    INICM(IntView{iwa_},
          RealView(reinterpret_cast<float*>(iwa_.data()), static_cast<I32>(iwa_.size())), {},
          key_.words().all(), now_.cur, lpu_, st);
    return st >= 0;
  }

  // "text" and the identifier of condition `k` of namespace `ns`, or "NONE".
  bool named(std::string_view text, I32 k, I32 ns, std::vector<std::string>& report) {
    std::string name = "NONE";
    if (k > 0) {
      FixedText id(8);
      I32 st = 0;
      GET_CHID(k, id, ns, st);
      if (st != 0) return false;
      name = id.str();
    }
    report.push_back(std::string(text) + name);
    return true;
  }

  bool report_lines(std::vector<std::string>& report) {
    label_ = 6000;
    if (now_ == shown_) return true;
    if (shown_.rew == 0 && now_.rew > 0) report.emplace_back("Regular waves have been selected");
    if (shown_.irw == 0 && now_.irw > 0) {
      report.emplace_back("Irregular waves have been selected");
    }
    if (now_.rew != shown_.rew && now_.irw == 0 &&
        !named("Regular wave condition : ", now_.rew, ORVA_NAMESPACE::kRegularWaves, report)) {
      return false;
    }
    if (now_.irw != shown_.irw && now_.rew == 0 &&
        !named("Irregular wave condition : ", now_.irw, ORVA_NAMESPACE::kIrregularWaves, report)) {
      return false;
    }
    if (now_.wis != shown_.wis &&
        !named("Wind condition : ", now_.wis, ORVA_NAMESPACE::kWinds, report)) {
      return false;
    }
    if (now_.cur != shown_.cur &&
        !named("Current condition : ", now_.cur, ORVA_NAMESPACE::kCurrents, report)) {
      return false;
    }
    return true;
  }

  std::span<I32> iwa_;
  I32& ifile_;
  I32& iresu_;
  I32 lpu_;
  layout::RecordOf<sy::kLayout, I32> key_;
  bool batch_;
  std::array<I32, 2> idword_{};
  Choice now_, shown_;
  I32 wave_components_ = 0;  // ISYS word 94 of the chosen wave
  bool wave_counted_ = false;
  I32 label_ = 0;
};

}  // namespace

void SELENV(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr) {
  I32 st = 0;
  const bool trace = IPRINT(TP.nrpri, TP.names, TP.amounts, "SELENV", LPU, st) > 0;
  if (trace) ENTMES("SELENV", LPU);
  const I32 label = EnvironmentSelection(IWA, IFILE, IRESU, LPU).run();
  if (label != 0) {
    ierr = -1;
    ERRMES("SELENV", label, LPU, ierr);
    return;
  }
  if (trace) LEAMES("SELENV", LPU);
}

}  // namespace orva
