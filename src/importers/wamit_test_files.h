// Test files in the layout of the WAMIT output file, for the tests of its readers: a header with
// the keywords at the columns the scan reads them from, then one block per period with the
// sections asked for. Values are given by functions of their indexes, so a test can compute
// each expected value itself.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace orva::wamit_test_files {

inline std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%15.6E", v);
  return buf;
}
inline std::string pad(std::string s, std::size_t n) {
  s.resize(std::max(n, s.size()), ' ');
  return s;
}

struct Out {
  std::string version = "6.4";
  std::string depth = "infinite";  // empty: no depth line
  std::string density = "1025.000";  // empty: no density line
  double length = 1.0;
  std::string symmetry;  // e.g. "X=0,Y=0"; empty: no line
  std::string xbody = " XBODY =    1.0000 YBODY =    2.0000 ZBODY =   -3.0000 PHIBODY =  30.0000";
  std::vector<double> volumes = {1000.0, 1000.0, 1000.0};
  std::vector<double> radii = {20, 0, 0, 0, 20, 0, 0, 0, 20};  // empty: no radii lines
  std::vector<double> cbar = {1, 0.1, 0.2, 2, 0.3, 0.4, 3, 0.5};  // C33 C34 C35 C44 C45 C46 C55 C56
  std::string cog = "0.0  0.0  -5.0";
  std::string mass_line;     // e.g. " Global body and external mass matrix:  mass.txt"
  std::string mass_rows;     // rows following a mass line without a file name
  std::string damping_rows;  // rows after "Global external damping matrix:" (empty: none)
  std::string header_extra;  // lines placed before "Output from  WAMIT"
  bool output_line = true;

  std::vector<std::string> periods;  // as written after "Wave period (sec) ="
  std::int32_t headings = 1;
  std::int32_t nbody = 1;
  // Sections.
  bool added = false;
  std::vector<std::pair<int, int>> entries;  // (I, J) of the added-mass table
  std::function<double(int, int, int)> a_bar = [](int k, int i, int j) { return k + i * 0.1 + j * 0.01; };
  std::function<double(int, int, int)> b_bar = [](int k, int i, int j) { return 2 * k + i * 0.1 + j * 0.01; };
  // The added mass of the limit blocks "zero" and "infinite" (first argument true for zero).
  std::function<double(bool, int, int)> limit_a_bar;
  bool haskind = false, diffraction = false, rao = false;
  // (period, heading, idof) -> amplitude, phase
  std::function<std::pair<double, double>(int, int, int)> force = [](int k, int h, int i) {
    return std::pair<double, double>{k * 100 + h * 10 + i, 10.0 * i};
  };
  bool momentum = false, pressure = false;
  std::vector<std::pair<double, double>> heading_pairs;  // drift blocks' heading pairs
  std::function<std::pair<double, double>(int, int, int)> drift = [](int k, int b, int i) {
    return std::pair<double, double>{k * 100 + b * 10 + i, 0.0};
  };

  double first_heading = 0.0, heading_step = 30.0;  // degrees
  double heading_deg(int h) const { return first_heading + heading_step * (h - 1); }

  std::string str() const {
    std::string s;
    s += " WAMIT  Version " + version + "\n\n";
    char buf[120];
    std::snprintf(buf, sizeof buf, " Length scale:   %12.6f\n", length);
    s += buf;
    if (!depth.empty()) s += " Water depth:  " + depth + "\n";
    if (!density.empty()) s += " Water density:   " + density + "\n";
    s += " Gravity:     9.80665\n";
    if (!symmetry.empty()) s += " Symmetry planes: " + symmetry + "\n";
    if (!xbody.empty()) s += xbody + "\n";
    s += header_extra;
    s += pad(" Volumes (VOLX,VOLY,VOLZ):", 28);
    for (double v : volumes) s += num(v);
    s += "\n";
    s += " Center of Gravity  (Xg,Yg,Zg):  " + cog + "\n";
    s += " Hydrostatic and gravitational restoring coefficients:\n";
    s += pad(" C(3,3),C(3,4),C(3,5):", 24) + num(cbar[0]) + num(cbar[1]) + num(cbar[2]) + "\n";
    s += pad(" C(4,4),C(4,5),C(4,6):", 24) + num(cbar[3]) + num(cbar[4]) + num(cbar[5]) + "\n";
    s += pad(" C(5,5),C(5,6):", 24) + num(cbar[6]) + num(cbar[7]) + "\n";
    for (int r = 0; r < 3 && !radii.empty(); ++r) {
      s += pad(r == 0 ? " Radii of gyration:" : "", 22);
      for (int c = 0; c < 3; ++c) s += num(radii[static_cast<std::size_t>(3 * r + c)]);
      s += "\n";
    }
    if (!mass_line.empty()) s += mass_line + "\n" + mass_rows;
    if (!damping_rows.empty()) s += " Global external damping matrix:\n" + damping_rows;
    if (!output_line) return s;
    s += " Output from  WAMIT\n\n";
    s += pad("", 40) + "Barge test run\n\n";
    s += pad("", 16) + "model of a barge\n";
    s += " Fifth line of the run text\n\n\n\n";
    int k = 0;
    for (const std::string& p : periods) {
      if (p == "zero" || p == "infinite") {
        // A limit block as the listings write it: no damping, rows 2I6, E15.6 (the added mass
        // of the entries at period number 99, or of limit_a_bar when given).
        s += p == "zero"
                 ? " Wave period = zero" + std::string(33, ' ') + "Wavenumber = infinite \n"
                 : " Wave period = infinite" + std::string(29, ' ') + "Wavenumber = zero \n";
        s += std::string(72, '-') + "\n\n\n";
        if (!added) continue;
        s += "    ADDED-MASS COEFFICIENTS\n     I     J         A(I,J)\n\n";
        for (const auto& [i, j] : entries) {
          char row[80];
          std::snprintf(row, sizeof row, "%6d%6d", i, j);
          s += row + num(limit_a_bar ? limit_a_bar(p == "zero", i, j) : a_bar(99, i, j)) + "\n";
        }
        s += "\n\n";
        continue;
      }
      s += " Wave period (sec) = " + p + "\n\n";
      double T = 0.0;
      const bool proper = std::sscanf(p.c_str(), "%lf", &T) == 1 && T > 0.0;
      if (proper) ++k;
      const int kk = proper ? k : 99;
      if (added) {
        s += "    ADDED-MASS AND DAMPING COEFFICIENTS\n\n     I     J         A(I,J)         B(I,J)\n\n";
        for (const auto& [i, j] : entries)
          s += "  " + std::to_string(i) + "  " + std::to_string(j) + num(a_bar(kk, i, j)) +
               num(b_bar(kk, i, j)) + "\n";
        s += "\n";
      }
      if (!proper) continue;  // limit periods hold the added mass only
      const auto forces = [&](const char* title, bool rao_block) {
        s += std::string("    ") + title + "\n\n";
        for (int h = 1; h <= headings; ++h) {
          s += "  Wave Heading (deg) :" + num(heading_deg(h)) + "\n\n";
          s += rao_block ? "     I     Mod[RAO(I)]   Pha[RAO(I)]\n\n"
                         : "     I     Mod[Xh(I)]     Pha[Xh(I)]\n\n";
          for (int i = 1; i <= 6 * nbody; ++i) {
            const auto [amp, ph] = force(k, h, i);
            s += "  " + std::to_string(i) + num(amp) + num(ph) + "\n";
          }
          s += "\n";
        }
      };
      if (haskind) forces("HASKIND EXCITING FORCES AND MOMENTS", false);
      if (diffraction) forces("DIFFRACTION EXCITING FORCES AND MOMENTS", false);
      if (rao) forces("RESPONSE AMPLITUDE OPERATORS", true);
      const auto drifts = [&](const char* title, const std::vector<int>& dofs) {
        s += std::string("    ") + title + "\n\n";
        std::vector<std::pair<double, double>> pairs = heading_pairs;
        if (pairs.empty())
          for (int h = 1; h <= headings; ++h) pairs.push_back({heading_deg(h), heading_deg(h)});
        int b = 0;
        for (const auto& [h1, h2] : pairs) {
          ++b;
          s += "  Wave Heading (deg) :" + num(h1) + num(h2) + "\n\n";
          s += "     I     Mod[F(I)]   Pha[F(I)]\n\n";
          if (version[0] < '5') {
            std::string line;
            for (std::size_t n = 0; n < dofs.size(); ++n) {
              line += num(drift(k, b, dofs[n]).first);
              if (n % 3 == 2) {
                s += line + "\n";
                line.clear();
              }
            }
          } else {
            for (int nb = 0; nb < nbody; ++nb)
              for (int i : dofs) {
                const auto [amp, ph] = drift(k, b, i);
                s += "  " + std::to_string(i + 6 * nb) + num(amp) + num(ph) + "\n";
              }
          }
          s += "\n";
        }
      };
      if (momentum) drifts("SURGE, SWAY & YAW DRIFT FORCES (Momentum Conservation)", {1, 2, 6});
      if (pressure)
        drifts("SURGE, SWAY, HEAVE, ROLL, PITCH & YAW DRIFT FORCES (Pressure Integration)",
               {1, 2, 3, 4, 5, 6});
    }
    return s;
  }
};

// Every (I, J) of one body's 6 x 6 table, row by row, for body `body`.
inline std::vector<std::pair<int, int>> full_table(int body = 1) {
  std::vector<std::pair<int, int>> e;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) e.push_back({i + 6 * (body - 1), j + 6 * (body - 1)});
  return e;
}

}  // namespace orva::wamit_test_files
