// Shared by the targets of the programs that read a dynamic run: the moored barge's finished
// run and, beside it, a run of the same barge stopped in its time loop (a time step far past its
// stable limit), whose stored steps fentar keeps under the files' temporary names. Both are made
// once in the scratch folder, by baldix and fentar in this process. An input is one time-series
// file and, in its last byte, where it goes: even, the stopped run's kept file with the finished
// run's files moved away (the readers then take the kept steps); odd, the finished run's file
// with the stopped run's kept files beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_static_dynamic.h"

namespace orva::fuzz {

inline constexpr const char* kFinishedPre = "pre-BARGE-CALM.qel";
inline constexpr const char* kFinishedTsf = "tsf-BARGE-CALM.ffi";
inline constexpr const char* kKeptPre = "pre-BARGE-CALM.qel.tmp";
inline constexpr const char* kKeptTsf = "tsf-BARGE-CALM.ffi.tmp";

// The four run files as the programs wrote them (made once).
struct StoppedRun {
  std::string finished_pre, finished_tsf, kept_pre, kept_tsf;
};

inline const StoppedRun& stopped_run() {
  static const StoppedRun run = [] {
    enter_scratch_folder();
    write_text("sys-BARGE.dat", source_file("examples/moored-barge/sys-BARGE.dat"));
    write_text("static.cmd", source_file("examples/moored-barge/static.cmd"));
    write_text("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\nstatic.cmd\n");
    require(run_whole_program(
                "", [] { return run_standard(baldix_program(), "baldix"); }, "baldix")
                    .status == 0,
            "baldix writes the barge's initial condition");
    write_text("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\n\nrun-BARGE.par\n");
    write_text("run-BARGE.par",
               "wave_method = 2\npower_of_2_fft = 10\ntime_step = 0.2\n"
               "number_simulation_steps = 1024\n");
    require(run_whole_program(
                "", [] { return run_standard(fentar_program(), "fentar"); }, "fentar")
                    .status == 0,
            "fentar finishes the barge's run");
    write_text("run-BARGE.par",
               "wave_method = 2\npower_of_2_fft = 10\ntime_step = 2.0\n"
               "number_simulation_steps = 1024\n");
    run_whole_program(
        "", [] { return run_standard(fentar_program(), "fentar"); }, "fentar");
    StoppedRun r{read_file(kFinishedPre), read_file(kFinishedTsf), read_file(kKeptPre),
                 read_file(kKeptTsf)};
    require(!r.finished_tsf.empty() && !r.kept_tsf.empty() && !r.kept_pre.empty(),
            "the stopped run keeps the steps it stored beside the finished run");
    return r;
  }();
  return run;
}

// The run's files for one input: see the head of this file. Print and export files of an
// earlier input go.
inline void lay_out_run(const std::uint8_t* data, std::size_t size) {
  const StoppedRun& run = stopped_run();
  const std::span<const char> tsf = chars(data, size - 1);
  const bool beside = (data[size - 1] & 1) != 0;
  for (const char* f : {kFinishedPre, kFinishedTsf, kKeptPre, kKeptTsf, "prg-BARGE-CALM.lis",
                        "prh-BARGE-CALM.lis", "heave.m", "fentar-BARGE-CALM.lock"}) {
    std::filesystem::remove(f);
  }
  if (beside) {
    write_text(kFinishedPre, run.finished_pre);
    write_file(kFinishedTsf, tsf);
    write_text(kKeptPre, run.kept_pre);
    write_text(kKeptTsf, run.kept_tsf);
  } else {
    write_text(kKeptPre, run.kept_pre);
    write_file(kKeptTsf, tsf);
  }
  write_text("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\n\nrun-BARGE.par\n");
}

}  // namespace orva::fuzz
