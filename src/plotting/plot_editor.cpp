/*
 * Runs the dialogue in which a user picks parameters, adjusts a plot and sends it to the screen or
 * the plot file. PLOADM checks the caller's arrays and wraps them in views; a PlotEditor then
 * leads one call from the choice of parameters through a loop of menus. The menus change one
 * settings object, from which PLOT draws. Scaling and logarithms work in place on the caller's
 * data, clipping on its curve table. A negative question status means ended input and travels up
 * as false to PLOADM. Markers, legend distance and axis ranges pass between calls in module state.
 */
#include "plotting/plot_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "plotting/plot_drawing.h"

namespace orva {

namespace {

// One marker type per curve style, in the codes that lines_and_markers lists: the first curve gets
// 7, a circle, the second 5, a square.
constexpr std::array<std::int32_t, kCurveStyles> kStartMarkers = {
    7, 5, 4, 1, 8, 6, 3, 7, 5, 4, 2, 8, 6, 7, 5, 4, 1, 8, 6, 3, 7, 5, 4, 1};

// What the editor keeps for the run: the settings that survive a call and the print amounts of
// its own dialogue.
struct PlotEditorState {
  // Starts from the table above and afterwards holds what the user typed in earlier calls.
  std::array<std::int32_t, kCurveStyles> marker_types = kStartMarkers;
  float legend_vdist = 0.0F;
  std::array<float, 6> axis_range{};
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
};

void reset_plot_editor_state();

PlotEditorState& editor_state() {
  return module_instance<PlotEditorState>(reset_plot_editor_state);
}

void reset_plot_editor_state() { editor_state() = PlotEditorState{}; }

// The markers start on for curves short enough to show them.
constexpr std::int32_t kMostPointsWithMarkers = 25;
// Values a logarithmic axis accepts.
constexpr float kLeastLogValue = 1.0E-20F;
constexpr float kHuge = 1.0E20F;

// Figure frame of a standard position code.
struct StandardPosition {
  // The first digit tells the layout (whole page, halves, thirds, quarters), the second the place
  // in it.
  std::int32_t code;
  // Right must equal left plus hlen, as in 4.3 + 13.83 = 18.13, because apply_position copies all
  // three without deriving one from another. The top is the value before room for a legend is
  // taken off.
  float left, right, bottom, hlen, top;
};
constexpr std::array<StandardPosition, 10> kPositions = {{
    {11, 4.3F, 18.13F, 4.0F, 13.83F, 26.55F},
    {21, 4.5F, 18.5F, 16.7F, 14.0F, 26.0F},
    {22, 4.5F, 18.5F, 3.8F, 14.0F, 13.1F},
    {31, 4.0F, 19.0F, 20.8F, 15.0F, 26.0F},
    {32, 4.0F, 19.0F, 12.3F, 15.0F, 17.5F},
    {33, 4.0F, 19.0F, 3.8F, 15.0F, 9.0F},
    {41, 3.0F, 10.0F, 16.7F, 7.0F, 26.0F},
    {42, 12.5F, 19.5F, 16.7F, 7.0F, 26.0F},
    {43, 3.0F, 10.0F, 3.8F, 7.0F, 13.1F},
    {44, 12.5F, 19.5F, 3.8F, 7.0F, 13.1F},
}};

// Answers null for a code not in the table, such as 12, which the limits of the question (11 to
// 44) let through.
const StandardPosition* standard_position(std::int32_t code) {
  for (const StandardPosition& p : kPositions) {
    if (p.code == code) return &p;
  }
  return nullptr;
}

// Values below the limit are raised to it, so zero or a negative number gives about -20 and not an
// infinity or NaN.
float safe_log10(float v) { return std::log10(std::max(v, kLeastLogValue)); }
float power10(float v) { return std::pow(10.0F, v); }

void say(std::int32_t unit, std::string_view line) { write_line(unit, line); }

// Least and greatest over points first..last of the chosen parameters, from column `m`.
std::array<float, 2> data_range(const PlotCurves& c, const std::vector<std::int32_t>& chosen,
                                const Matrix1<float>& m, bool kept_points) {
  // The start values are crossed on purpose of the first comparison: any ordinary value replaces
  // both, and if they are still crossed at the end no point was read.
  float least = std::numeric_limits<float>::max();
  float greatest = std::numeric_limits<float>::lowest();
  for (const std::int32_t j : chosen) {
    // After clipping the kept stretch counts; at a new choice the whole column does.
    const std::int32_t first = kept_points ? c.table(kCurveFirst, j) : 1;
    const std::int32_t last = kept_points ? c.table(kCurveLast, j) : c.table(kCurvePoints, j);
    for (std::int32_t i = first; i <= last; ++i) {
      least = std::min(least, m(i, j));
      greatest = std::max(greatest, m(i, j));
    }
  }
  // No points at all: 0 to 0 is returned, which the drawing widens, and the crossed start values
  // never leave this function.
  if (least > greatest) return {0.0F, 0.0F};
  return {least, greatest};
}

// One call of the editor: its settings, the caller's data and the dialogue around them.
class PlotEditor {
 public:
  // Curves, title and target are held by reference and the texts as spans, so all of them must
  // outlive the editor. PLOADM keeps to this by making its own locals before it.
  PlotEditor(const PlotCurves& curves, std::string& title, std::span<const std::string> xtext,
             std::span<const std::string> names, std::int32_t ixpar, const PlotTarget& target,
             std::int32_t iterm)
      : c_(curves),
        title_(title),
        xtext_(xtext),
        names_(names),
        ixpar_(ixpar),
        t_(target),
        iterm_(iterm) {}

  // The whole call: false when the input ended (status_ holds the question's status).
  bool run();
  std::int32_t status() const { return status_; }

 private:
  // Questions with the editor's own print amounts and zero identifier words; false when the
  // input ended.
  bool menu(std::string title, std::span<const std::string> alts, std::int32_t mode,
            std::int32_t& choice);
  bool yesno(std::string_view question, std::int32_t def, std::int32_t& answer);
  bool edit(std::string question, std::int32_t length, std::string& text);
  // INPUT of reals or integers: `values` in and out; kept is true when every default was kept.
  bool reals(std::string_view title, std::span<const std::string> prompts,
             std::span<const float> limits, std::span<float> values, bool& kept);
  bool integers(std::string_view title, std::span<const std::string> prompts,
                std::span<const float> limits, std::span<std::int32_t> values);
  bool ask(std::string_view title, std::string_view types, std::span<const std::string> prompts,
           std::span<const float> limits, std::span<float> rvals, std::span<std::int32_t> ivals);

  bool choose();
  bool titles();
  // One row per curve and one and a half more: three curves at a spacing of 0.58 need 4.5 * 0.58 =
  // 2.61.
  float legend_height(float factor) const {
    return factor * static_cast<float>(s_.ns() + 1.5) * s_.yspace;
  }
  void legend_top_from_height() {
    // A legend outside on top stands between the figure and the upper end of the page, so the
    // figure is lowered by the legend's height. Other positions leave the top alone.
    if (s_.legend != 0 && s_.legend_pos == 5) s_.top = kFigureTop - legend_height(1.0F);
  }
  void apply_position(std::int32_t code);
  void draw(std::int32_t device);

  using Action = bool (PlotEditor::*)();
  // A sub-menu: shown again after each of its actions, with default 0, until 0 is chosen.
  bool submenu(std::string_view title, std::span<const std::string> alts,
               std::span<const Action> actions);
  bool position_menu();
  bool standard_positions();
  bool move_figure();
  bool move_legend();
  bool axes_menu();
  bool grid_and_ticks();
  bool axes_ranges();
  bool scale_axes();
  bool lin_log_axes();
  bool clip_x_axis();
  bool accessories_menu();
  bool lines_and_markers();
  bool texts_menu();
  bool figure_title();
  bool axes_annotation();
  bool character_style();

  // Every value of the chosen parameters on axis 1 (X) or 2 (Y), points 1..n.
  template <class F>
  void for_each_value(std::int32_t axis, F f) {
    // Hands f a reference into the caller's array, so f may change the data. It covers every point
    // of a chosen column, including those that clipping leaves out.
    const Matrix1<float>& m = axis == 1 ? c_.X : c_.Y;
    for (const std::int32_t j : s_.chosen) {
      for (std::int32_t i = 1; i <= c_.table(kCurvePoints, j); ++i) f(m(i, j));
    }
  }
  // Data, data range and stored range of an axis through f.
  template <class F>
  void transform_axis(std::int32_t axis, F f) {
    // Data and ranges must pass through the same f, or the axes would no longer fit the curves. A
    // column listed twice would be transformed twice; PARAM refuses such a choice.
    for_each_value(axis, [&](float& v) { v = f(v); });
    for (float& v : axis == 1 ? s_.xrange : s_.yrange) v = f(v);
    for (std::size_t i = 0; i < 3; ++i) {
      float& v = s_.axis_range[i + (axis == 1 ? 0 : 3)];
      v = f(v);
    }
  }

  const PlotCurves& c_;
  std::string& title_;
  std::span<const std::string> xtext_;
  std::span<const std::string> names_;
  std::int32_t ixpar_;
  const PlotTarget& t_;
  std::int32_t iterm_;
  PlotSettings s_;
  std::int32_t status_ = 0;
};

bool PlotEditor::menu(std::string title, std::span<const std::string> alts, std::int32_t mode,
                      std::int32_t& choice) {
  PlotEditorState& st = editor_state();
  std::array<std::int32_t, 2> idword{};
  MENU(st.ifile, st.iresu, idword, title, static_cast<std::int32_t>(alts.size()), alts, mode,
       choice, status_);
  // Zero and positive statuses are answers, among them 10 for a kept default; a negative one stops
  // the editor.
  return status_ >= 0;
}

bool PlotEditor::yesno(std::string_view question, std::int32_t def, std::int32_t& answer) {
  PlotEditorState& st = editor_state();
  std::array<std::int32_t, 2> idword{};
  YESNO(st.ifile, st.iresu, idword, question, def, answer, status_);
  return status_ >= 0;
}

bool PlotEditor::edit(std::string question, std::int32_t length, std::string& text) {
  PlotEditorState& st = editor_state();
  std::array<std::int32_t, 2> idword{};
  // The question works on a copy of the asked length, and the answer goes back over the characters
  // that text already has. Its length therefore stays the same: a title of 44 characters receives
  // the first 44 of the 46 asked for. When the input ends, text is unchanged.
  std::string line = pad(text, static_cast<std::size_t>(length));
  INPTEX(st.ifile, st.iresu, idword, question, 1, length, line, status_);
  if (status_ < 0) return false;
  text.replace(0, std::min(text.size(), line.size()), line, 0, std::min(text.size(), line.size()));
  return true;
}

bool PlotEditor::ask(std::string_view title, std::string_view types,
                     std::span<const std::string> prompts, std::span<const float> limits,
                     std::span<float> rvals, std::span<std::int32_t> ivals) {
  PlotEditorState& st = editor_state();
  std::array<std::int32_t, 2> idword{};
  // INPUT takes value arrays for all its types at once. The letters in types say which is meant
  // for each prompt, and the others must still be there with the same number of places.
  std::vector<std::string> cvals(types.size(), std::string(16, ' '));
  INPUT(st.ifile, st.iresu, idword, title, static_cast<std::int32_t>(types.size()), types, prompts,
        limits, rvals, ivals, cvals, status_);
  return status_ >= 0;
}

bool PlotEditor::reals(std::string_view title, std::span<const std::string> prompts,
                       std::span<const float> limits, std::span<float> values, bool& kept) {
  std::vector<std::int32_t> ivals(values.size(), 0);
  const std::string types(values.size(), 'R');
  if (!ask(title, types, prompts, limits, values, ivals)) return false;
  // Lets a caller skip converting and storing values that nobody changed.
  kept = status_ == 10;
  return true;
}

bool PlotEditor::integers(std::string_view title, std::span<const std::string> prompts,
                          std::span<const float> limits, std::span<std::int32_t> values) {
  // Unused places for the real values; the answers arrive in values.
  std::vector<float> rvals(values.size(), 0.0F);
  const std::string types(values.size(), 'I');
  return ask(title, types, prompts, limits, rvals, values);
}

void PlotEditor::draw(std::int32_t device) { PLOT(c_, names_, title_, s_, device, t_); }

bool PlotEditor::run() {
  PlotEditorState& st = editor_state();
  // The settings that survive a call come in and go back whatever way the call ends.
  s_.marker_types = st.marker_types;
  s_.legend_vdist = st.legend_vdist;
  s_.axis_range = st.axis_range;
  // The destructor writes the settings back at every return of run, also when the input ends in
  // the middle of a question. It refers to s_ and the module state, so it works on their values at
  // that moment, including what PLOT stored.
  struct KeepForNextCall {
    PlotSettings& s;
    PlotEditorState& st;
    ~KeepForNextCall() {
      st.marker_types = s.marker_types;
      st.legend_vdist = s.legend_vdist;
      st.axis_range = s.axis_range;
    }
  } keep{s_, st};

  // Line types cycle through seven values with this pair of devices and through three otherwise:
  // curve 5 gets type 7 or type 4. Unlike the markers they are set anew at each call, so typed
  // line types last for one call.
  const bool long_line_set = t_.screen == 72 && t_.plotting == 90;
  for (std::int32_t k = 1; k <= kCurveStyles; ++k) {
    const View1 lines(s_.line_types);
    const View1 colours(s_.colours);
    lines(k) = long_line_set ? std::array{1, 4, 5, 6, 7, 8, 9}[(k - 1) % 7]
                             : std::array{1, 4, 5}[(k - 1) % 3];
    // Colours run from 2 to 15 and then start over at 2 for curve 15. Colour 1 is never given to a
    // curve, as texts and frames use it.
    colours(k) = k <= 14 ? k + 1 : k - 13;
  }
  // While the plot file has not been opened there is no page to add to, so the first plot counts
  // as a new page even if the same page is asked for.
  s_.new_page = !*t_.plot_open;

  if (!choose()) return false;
  static const std::array<std::string, 8> kAlts = {
      "View graph",         "Plot new page", "Plot same page", "Select parameters",
      "Position and scale", "Axes / grid",   "Accessories",    "Texts"};
  // The default moves on with the usual course of work: view, then plot on a new page, then select
  // other parameters, then view again.
  std::int32_t choice = 1;
  for (;;) {
    if (!menu("Plot menu", kAlts, 1, choice)) return false;
    switch (choice) {
      case 1:
        draw(t_.screen);
        choice = 2;
        break;
      case 2:
      case 3: {
        // For the same page the switch is left as it is. It is cleared after each plot, so a later
        // plot adds to the page unless a new one is asked for.
        if (choice == 2) s_.new_page = true;
        draw(t_.plotting);
        const std::array<std::string, 1> message = {
            pad("Plot has been written to file : " + pad(t_.file, 13), 45)};
        DISTEX(1, 1, 1, message);
        s_.new_page = false;
        choice = 4;
        break;
      }
      case 4:
        // Other parameters also bring back automatic ranges and ask for the titles again.
        if (!choose()) return false;
        choice = 1;
        break;
      case 5:
      case 6:
      case 7:
      case 8: {
        const bool ok = choice == 5   ? position_menu()
                        : choice == 6 ? axes_menu()
                        : choice == 7 ? accessories_menu()
                                      : texts_menu();
        if (!ok) return false;
        choice = 1;
        break;
      }
      // Leaving the menu is the one way to end with true; the destructor above then saves the
      // settings.
      default:
        return true;
    }
  }
}

// Steps 1 to 3 of a choice: the parameters, the settings that follow from them, the titles.
bool PlotEditor::choose() {
  std::int32_t ix = 0;
  PARAM(c_, ixpar_, title_, xtext_, names_, s_.xtitle, s_.ytitle, s_.legend, s_.chosen, ix,
        s_.xrange, s_.yrange, iterm_, status_);
  if (status_ < 0) return false;
  // A constant curve gets a range around its value: 5 to 5 becomes 4.5 to 5.5. A constant 0 stays
  // 0 to 0 and is widened later by define_axis. A negative value gives reversed ends, which MIMATB
  // puts in order when the axis is defined.
  for (std::array<float, 2>* r : {&s_.xrange, &s_.yrange}) {
    if ((*r)[0] == (*r)[1]) *r = {0.9F * (*r)[0], 1.1F * (*r)[1]};
  }
  std::int32_t most_points = 0;
  s_.longest = 0;
  for (const std::int32_t j : s_.chosen) {
    most_points = std::max(most_points, c_.table(kCurvePoints, j));
    const std::string& name = View1(names_)(j);
    // Length of the longest chosen name, from which legend_box takes the width of the box.
    s_.longest = std::max(s_.longest, LENNTO(name, static_cast<std::int32_t>(name.size())));
  }
  // Decided afresh at every choice by the longest curve: 25 points switch the markers on, 26 off.
  // The user can still turn them over in the accessories menu.
  s_.markers = most_points <= kMostPointsWithMarkers ? 1 : 0;
  // Has to follow PARAM, which sets the legend switch and the number of curves that the height
  // depends on.
  legend_top_from_height();
  // Ranges typed for the former parameters would not suit the new ones, so the axes return to the
  // data's range.
  s_.user_ranges = 0;
  s_.use_title = 1;
  return titles();
}

bool PlotEditor::titles() {
  if (s_.use_title == 1 && !edit("Figure title", 46, title_)) return false;
  return axes_annotation();
}

bool PlotEditor::submenu(std::string_view title, std::span<const std::string> alts,
                         std::span<const Action> actions) {
  for (;;) {
    std::int32_t choice = 0;
    if (!menu(std::string(title), alts, 1, choice)) return false;
    if (choice == 0) return true;
    // Guards the lookup below. An answer outside the list shows the menu again.
    if (choice < 1 || choice > static_cast<std::int32_t>(actions.size())) continue;
    // Row n of the menu runs element n of actions, so both lists must be kept in the same order.
    // An action answers false when the input ended; a refused option answers true and the menu
    // returns.
    if (!(this->*View1(actions)(choice))()) return false;
  }
}

void PlotEditor::apply_position(std::int32_t code) {
  const StandardPosition* p = standard_position(code);
  // An unlisted code leaves the whole layout as it was.
  if (p == nullptr) return;
  s_.position = code;
  s_.left = p->left;
  s_.right = p->right;
  s_.bottom = p->bottom;
  s_.hlen = p->hlen;
  // Part pages reserve 0.8 of the full legend height. At position 21 with two curves and a spacing
  // of 0.578 that is 0.8 * 3.5 * 0.578 = 1.62, which lowers the top from 26.0 to about 24.4.
  const float h = legend_height(code == 11 ? 1.0F : 0.8F);
  s_.top = s_.legend != 0 && s_.legend_pos == 5 ? p->top - h : p->top;
}

// ---- Position menu ------------------------------------------------------------------------

bool PlotEditor::position_menu() {
  static const std::array<std::string, 3> kAlts = {"Standard positions", "Move figure",
                                                   "Move legend"};
  static constexpr std::array<Action, 3> kActions = {
      &PlotEditor::standard_positions, &PlotEditor::move_figure, &PlotEditor::move_legend};
  return submenu("Plot position and scale", kAlts, kActions);
}

bool PlotEditor::standard_positions() {
  // The standard frames are laid out with the legend above the figure and with a title, so both
  // are set before the code is asked for and used.
  s_.legend_pos = 5;
  s_.use_title = 1;
  static const std::array<std::string_view, 13> kTable = {"Whole page      11",
                                                          "",
                                                          "Upper half      21",
                                                          "Lower  \"        22",
                                                          "",
                                                          "Upper third     31",
                                                          "Mid     \"       32",
                                                          "Lower   \"       33",
                                                          "",
                                                          "Upper left      41",
                                                          "  \"   right      42",
                                                          "Lower left      43",
                                                          "  \"   right      44"};
  for (int i = 0; i < 3; ++i) say(iterm_, "");
  say(iterm_, "     Available plot positions");
  for (const std::string_view line : kTable)
    say(iterm_, line.empty() ? "" : "          " + std::string(line));
  static const std::array<std::string, 1> kPrompt = {"Give plot position"};
  static const std::array<float, 2> kLimits = {11.0F, 44.0F};
  // The present code is the default; a rejected code becomes the default of the next round.
  std::array<std::int32_t, 1> code = {s_.position};
  for (;;) {
    if (!integers("Position code", kPrompt, kLimits, code)) return false;
    // The limits of the question admit every number from 11 to 44, so the gaps between the listed
    // codes are caught here.
    if (standard_position(code[0]) != nullptr) break;
    for (const std::string& line :
         {std::string(), std::string(),
          Line().x(2).a(" **** ILLEGAL CODE:").i(code[0], 4).a(" ****").str(), std::string(),
          std::string()}) {
      say(kConsoleOutput, line);
    }
  }
  apply_position(code[0]);
  return true;
}

bool PlotEditor::move_figure() {
  static const std::array<std::string, 4> kPrompts = {
      "Distance from left side", "Distance from top", "Length on horizontal axis",
      "Length on vertical axis"};
  static const std::array<float, 8> kLimits = {0.0F, 30.0F, 0.0F, 30.0F, 0.0F, 30.0F, 0.0F, 30.0F};
  // The user works in centimetres on paper, and page units are 1.071 times as many across and
  // 1.079 times down: a length of 10 cm is stored as 10.71. The distance from the top is measured
  // downwards, whereas the page counts upwards.
  std::array<float, 4> v = {s_.left / 1.071F, (kPageHeight - s_.top) / 1.079F, s_.hlen / 1.071F,
                            s_.vlen / 1.079F};
  bool kept = false;
  if (!reals("Move/scale figure (cm)", kPrompts, kLimits, v, kept)) return false;
  // Returning here spares the layout a division and multiplication that could change its last
  // digits.
  if (kept) return true;
  s_.left = 1.071F * v[0];
  s_.top = kPageHeight - 1.079F * v[1];
  s_.hlen = 1.071F * v[2];
  s_.vlen = 1.079F * v[3];
  // The right and bottom edges follow from the values just typed and must be renewed with them,
  // since axes, grid and legend are placed by the edges.
  s_.right = s_.left + s_.hlen;
  s_.bottom = s_.top - s_.vlen;
  return true;
}

bool PlotEditor::move_legend() {
  // Entries 2 to 4 repeat the words above them with ditto marks.
  static const std::array<std::string, 6> kAlts = {"Inside : upper left",  "   \"   :   \"   right",
                                                   "   \"   : lower left", "   \"   :   \"   right",
                                                   "Outside: top",         "Move/scale"};
  // The rows of this menu are the position codes that legend_box distinguishes, so their order
  // must not change. Rows 1 to 4 lie inside the frame, 5 above it, and 6 takes typed distances.
  std::int32_t choice = s_.legend_pos;
  if (!menu("Legend position", kAlts, 0, choice)) return false;
  s_.legend_pos = choice;
  if (choice != 6) {
    // The top of the figure depends on whether the legend stands outside, so the frame is laid out
    // again. For a listed position code this also replaces edges set by Move figure.
    apply_position(s_.position);
    return true;
  }
  static const std::array<std::string, 3> kPrompts = {
      "Dist. left figure left legend", "Dist. top figure top legend", "Scale factor"};
  static const std::array<float, 6> kLimits = {0.0F, 20.0F, 0.0F, 20.0F, 0.2F, 5.0F};
  std::array<float, 3> v = {s_.legend_hdist, s_.legend_vdist, s_.legend_scale};
  bool kept = false;
  if (!reals("Move/scale legend", kPrompts, kLimits, v, kept)) return false;
  // A distance of exactly 0 would put the box on the frame line.
  s_.legend_hdist = v[0] == 0.0F ? 1.0E-5F : v[0];
  s_.legend_vdist = v[1] == 0.0F ? 1.0E-5F : v[1];
  s_.legend_scale = v[2];
  std::int32_t answer = 1;
  // Asked after the distances have been stored, so these stay even if the input ends here.
  if (!yesno("Frame around legend ?", 1, answer)) return false;
  s_.legend_frame = answer;
  return true;
}

// ---- Axes menu ----------------------------------------------------------------------------

bool PlotEditor::axes_menu() {
  static const std::array<std::string, 5> kAlts = {"Grid / tics", "Axes ranges", "Scale axes",
                                                   "Lin / log axes", "Clip X-axis"};
  static constexpr std::array<Action, 5> kActions = {
      &PlotEditor::grid_and_ticks, &PlotEditor::axes_ranges, &PlotEditor::scale_axes,
      &PlotEditor::lin_log_axes, &PlotEditor::clip_x_axis};
  return submenu("Axes / grid", kAlts, kActions);
}

bool PlotEditor::grid_and_ticks() {
  if (s_.xlog != 0 || s_.ylog != 0) {
    say(kConsoleOutput, "*** Illegal option with log-axes");
    say(kConsoleOutput, "");
    // A refusal is not an ended input: true goes back to the axes menu.
    return true;
  }
  if (!yesno("Grid ?", s_.grid, s_.grid)) return false;
  static const std::array<std::string, 3> kAlts = {"No minor ticks", "Left & bottom minor ticks",
                                                   "All edges"};
  if (!menu("Partition of main intervals of axes", kAlts, 0, s_.minor)) return false;
  // Rows 2 and 3 have minor ticks and need a partition. With row 1 the earlier partitions stay for
  // later use. The drawing tests the same numbers: above 1 means ticks, 3 means ticks on the
  // opposite edges too.
  if (s_.minor != 2 && s_.minor != 3) return true;
  static const std::array<std::string, 2> kPrompts = {"X-axis partition", "Y-axis partition"};
  static const std::array<float, 4> kLimits = {1.0F, 50.0F, 1.0F, 50.0F};
  std::array<std::int32_t, 2> v = {s_.xpart, s_.ypart};
  if (!integers("Minor ticks partition of major intervals", kPrompts, kLimits, v)) return false;
  s_.xpart = v[0];
  s_.ypart = v[1];
  return true;
}

bool PlotEditor::axes_ranges() {
  for (std::int32_t axis = 1; axis <= 2; ++axis) {
    const std::string a = axis == 1 ? "X" : "Y";
    const bool log = (axis == 1 ? s_.xlog : s_.ylog) != 0;
    // Low, high and step of this axis, the same three places that define_axis fills for automatic
    // ranges. After a picture has been drawn the defaults shown are thus its rounded ends and
    // step.
    float* stored = s_.axis_range.data() + (axis == 1 ? 0 : 3);
    const std::array<std::string, 3> prompts = {"Lowest " + a + " value", "Highest " + a + " value",
                                                "Step of " + a + " values"};
    // On a logarithmic axis both ends must be positive, because their logarithms are taken. The
    // step has a positive lower limit on either kind of axis.
    const float lowest = log ? kLeastLogValue : -kHuge;
    const std::array<float, 6> limits = {lowest, kHuge, lowest, kHuge, kLeastLogValue, kHuge};
    // On a logarithmic axis the stored range is in decades.
    std::array<float, 3> v{};
    for (;;) {
      // Read again in each round, so ends typed in the wrong order are dropped and the question
      // returns with the stored values. A stored 2 on a logarithmic axis is shown as 100.
      for (std::size_t i = 0; i < 3; ++i) v[i] = log ? power10(stored[i]) : stored[i];
      bool kept = false;
      if (!reals(a + "-axis range", prompts, limits, v, kept)) return false;
      if (v[0] > v[1]) continue;
      // Kept defaults are not stored, which avoids changing them slightly on the way through power
      // and logarithm.
      if (!kept) {
        for (std::size_t i = 0; i < 3; ++i) stored[i] = log ? safe_log10(v[i]) : v[i];
      }
      break;
    }
  }
  // Set after both axes have been answered. From then on define_axis leaves off rounding the data
  // range, until a new choice of parameters clears the switch.
  s_.user_ranges = 1;
  return true;
}

bool PlotEditor::scale_axes() {
  if (s_.xlog != 0 || s_.ylog != 0) {
    say(kConsoleOutput, "*** Illegal with log-axes");
    say(kConsoleOutput, "");
    return true;
  }
  static const std::array<std::string, 2> kPrompts = {"X-axis", "Y-axis"};
  static const std::array<float, 4> kLimits = {1.0E-20F, kHuge, 1.0E-20F, kHuge};
  // The factors begin at 1 every time because they apply to the data as it now stands: scaling by
  // 2 twice multiplies the values by 4.
  std::array<float, 2> v = {1.0F, 1.0F};
  bool kept = false;
  if (!reals("Axes multiplicators", kPrompts, kLimits, v, kept)) return false;
  // X and Y are scaled in the caller's arrays together with both kinds of range, so the next
  // picture needs no factor.
  transform_axis(1, [&](float x) { return x * v[0]; });
  transform_axis(2, [&](float y) { return y * v[1]; });
  s_.xmult = v[0];
  s_.ymult = v[1];
  return true;
}

bool PlotEditor::lin_log_axes() {
  // Remembered before the flags are cleared, as defaults for the two questions.
  const std::array<std::int32_t, 2> was = {s_.xlog, s_.ylog};
  for (std::int32_t axis = 1; axis <= 2; ++axis) {
    std::int32_t& flag = axis == 1 ? s_.xlog : s_.ylog;
    // Both axes first return to linear values. The test for positive values then sees real data
    // instead of decades, and no logarithm is taken twice. Clearing the flag right away keeps flag
    // and data in agreement if the input ends at a question.
    if (flag != 0) transform_axis(axis, power10);
    flag = 0;
  }
  std::array<std::int32_t, 2> wanted{};
  if (!yesno("Logarithmic X-axis ?", was[0], wanted[0])) return false;
  if (!yesno("Logarithmic Y-axis ?", was[1], wanted[1])) return false;
  const View1 want(wanted);
  for (std::int32_t axis = 1; axis <= 2; ++axis) {
    if (want(axis) != 1) continue;
    bool positive = true;
    // All points are tested before one is changed, so an axis is converted as a whole or stays
    // linear. One value below the limit, zero for example, is enough to refuse it.
    for_each_value(axis, [&](float& v) { positive = positive && v >= kLeastLogValue; });
    if (!positive) {
      const std::string a = axis == 1 ? "x" : "y";
      say(iterm_, "");
      say(iterm_, "     *** ERROR, Logaritmic " + a + "-axis can not be defined due");
      say(iterm_, "     " + std::string("           to negative or close to zero values"));
      continue;
    }
    transform_axis(axis, safe_log10);
    (axis == 1 ? s_.xlog : s_.ylog) = 1;
  }
  return true;
}

bool PlotEditor::clip_x_axis() {
  static const std::array<std::string, 2> kPrompts = {"X min", "X max"};
  static const std::array<float, 4> kLimits = {-kHuge, kHuge, -kHuge, kHuge};
  // Starts from the present X range; after a rejected round the values just typed are offered
  // again.
  std::array<float, 2> keep = s_.xrange;
  for (;;) {
    bool kept = false;
    if (!reals("Specify X-range to keep", kPrompts, kLimits, keep, kept)) return false;
    bool short_curve = false;
    for (std::int32_t k = 1; k <= s_.ns(); ++k) {
      const std::int32_t j = View1(s_.chosen)(k);
      const std::int32_t n = c_.table(kCurvePoints, j);
      // Compares the end points alone and goes on after the warning, so a curve that turns back in
      // between is not reported.
      if (n >= 1 && c_.X(1, j) > c_.X(n, j)) {
        say(iterm_, "");
        say(iterm_, "     *** WARNING, X-arrays must be increasing when ");
        say(iterm_, "     " + std::string("    clipping is selected"));
      }
      // The search runs forward for the lower limit and backward for the upper. With X = 0, 1, 2,
      // 3, 4 and limits 1.5 to 3 it keeps points 3 to 4.
      std::int32_t first = n;
      for (std::int32_t i = 1; i <= n; ++i) {
        if (c_.X(i, j) >= keep[0]) {
          first = i;
          break;
        }
      }
      // If no point qualifies the start values stand. With the same X and limits 10 to 20, first
      // stays 5 and last is 5, a single point, which the test below rejects.
      std::int32_t last = 1;
      for (std::int32_t i = n; i >= 1; --i) {
        if (c_.X(i, j) <= keep[1]) {
          last = i;
          break;
        }
      }
      // Clipping changes the bounds in the curve table and leaves the X and Y values alone. Each
      // round searches the full curve again, so a wider range brings points back; so does a new
      // choice in PARAM.
      c_.table(kCurveFirst, j) = first;
      c_.table(kCurveLast, j) = last;
      // Two points are the least that make a line. The loop still goes on to the remaining curves,
      // so all short ones are named before the question returns.
      if (last - first < 1) {
        say(iterm_, "");
        say(iterm_, Line().x(5).a("*** ERROR, Selected parameter no. ").i(k, 2).str());
        say(iterm_, "     " + std::string("    has less than 2 points"));
        short_curve = true;
      }
    }
    if (!short_curve) break;
  }
  // Both ranges are taken from the kept points, so the Y axis also closes in on what will be
  // drawn.
  s_.xrange = data_range(c_, s_.chosen, c_.X, true);
  s_.yrange = data_range(c_, s_.chosen, c_.Y, true);
  return true;
}

// ---- Accessories menu ---------------------------------------------------------------------

bool PlotEditor::accessories_menu() {
  // Switches show their state after a label of 21 characters; choosing one turns it over.
  struct Entry {
    std::string_view label;
    // Points to the switch in the settings that the row turns over. Null marks the row that opens
    // a dialogue of its own, which also shows no state.
    std::int32_t PlotSettings::*flag;
  };
  static constexpr std::array<Entry, 8> kEntries = {{
      {"Legend On/Off        ", &PlotSettings::legend},
      {"Smoothing On/Off     ", &PlotSettings::smoothing},
      {"Markers (all) On/Off ", &PlotSettings::markers},
      {"Lines (all) On/off   ", &PlotSettings::lines},
      {"Specify lines and markers", nullptr},
      {"Frame around plot    ", &PlotSettings::frame},
      {"Bottom ident. text   ", &PlotSettings::bottom_ident},
      {"Color                ", &PlotSettings::colour},
  }};
  for (;;) {
    // Built again in each round, so that a switch just turned over is shown in its new state.
    std::array<std::string, kEntries.size()> alts;
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      const Entry& e = kEntries[i];
      alts[i] = std::string(e.label);
      if (e.flag != nullptr) alts[i] += s_.*e.flag != 0 ? "On " : "Off";
    }
    std::int32_t choice = 0;
    if (!menu("Accessories", alts, 1, choice)) return false;
    if (choice == 0) return true;
    // Keeps the lookup below inside the table and shows the menu again for other answers.
    if (choice < 1 || choice > static_cast<std::int32_t>(kEntries.size())) continue;
    const Entry& e = View1(kEntries)(choice);
    if (e.flag == nullptr) {
      if (!lines_and_markers()) return false;
    } else {
      // Any value other than 0 counts as on and becomes 0; 0 becomes 1.
      s_.*e.flag = s_.*e.flag == 0 ? 1 : 0;
    }
  }
}

bool PlotEditor::lines_and_markers() {
  static const std::array<std::string_view, 14> kTable = {
      " ",
      "",
      "       Lines                       Markers",
      "       -----------------------------------------------------",
      "       1 = solid line              0 = dot       5 = square",
      "       3 = dotted line             1 = delta     6 = diamond",
      "       4 = dashed line             2 = nabla     7 = circle",
      "       5 = dash-dot line           3 = plus      8 = star",
      "      >5   machine dependent       4 = cross",
      "               -1 = no line/marker",
      "",
      "       Para-  ",
      "       meter  Line  Marker  Name",
      "       -----------------------------------------------------",
  };
  for (const std::string_view line : kTable) say(iterm_, line);
  const View1 lines(s_.line_types);
  const View1 markers(s_.marker_types);
  const View1 names(names_);
  for (std::int32_t k = 1; k <= s_.ns(); ++k) {
    const std::int32_t j = View1(s_.chosen)(k);
    // Types are kept by place in the choice, not by parameter number. The table prints the number
    // j beside the types of style k, and the questions below store under the same style.
    const std::int32_t style = curve_style(k);
    say(iterm_, Line()
                    .x(8)
                    .i(j, 2)
                    .x(4)
                    .i(lines(style), 3)
                    .x(4)
                    .i(markers(style), 3)
                    .x(4)
                    .a(names(j), 40)
                    .str());
  }
  static const std::array<std::string, 2> kPrompts = {"Line type", "Marker type"};
  // Line types up to 15 are let through, beyond the ones listed, because their meaning depends on
  // the device. Markers end at 8, the last in the table.
  static const std::array<float, 4> kLimits = {-1.0F, 15.0F, -1.0F, 8.0F};
  for (std::int32_t k = 1; k <= s_.ns(); ++k) {
    const std::int32_t style = curve_style(k);
    std::array<std::int32_t, 2> v = {lines(style), markers(style)};
    if (!integers("Line and marker for " + View1(names_)(View1(s_.chosen)(k)), kPrompts, kLimits,
                  v)) {
      return false;
    }
    // Stored curve by curve, so an input that ends midway leaves the earlier answers in force.
    lines(style) = v[0];
    markers(style) = v[1];
  }
  return true;
}

// ---- Texts menu ---------------------------------------------------------------------------

bool PlotEditor::texts_menu() {
  static const std::array<std::string, 3> kAlts = {"Figure title", "Axes annotation",
                                                   "Character style"};
  static constexpr std::array<Action, 3> kActions = {
      &PlotEditor::figure_title, &PlotEditor::axes_annotation, &PlotEditor::character_style};
  return submenu("Texts", kAlts, kActions);
}

bool PlotEditor::figure_title() {
  // The title is asked for if it is to be used, and the && stops the second question when the
  // first one met the end of the input. The old text stays when the title is switched off.
  return yesno("Use title on plot ?", 1, s_.use_title) &&
         (s_.use_title != 1 || edit("Figure title", 46, title_));
}

bool PlotEditor::axes_annotation() {
  return edit("X-axis title", 40, s_.xtitle) && edit("Y-axis title", 40, s_.ytitle);
}

bool PlotEditor::character_style() {
  static const std::array<std::string, 5> kFonts = {
      "VANT-F standard", "Simplex Roman", "Complex Roman", "Complex Italic", "Duplex Roman"};
  // Menu rows count from 1 and font numbers from 0, so the default goes up by one and the answer
  // down by one: Simplex Roman is row 2 and font 1.
  std::int32_t font = s_.font + 1;
  if (!menu("Character font", kFonts, 0, font)) return false;
  s_.font = font - 1;
  static const std::array<std::string, 6> kPrompts = {"Marker size (0.01)",
                                                      "Character shearing (deg) (0.0)",
                                                      "X - character space (0.204)",
                                                      "Y - character space (0.578)",
                                                      "X - relative character size (0.7)",
                                                      "Y - relative character size (0.5)"};
  static const std::array<float, 12> kLimits = {1.0E-4F, 1.0F, 0.0F,    40.0F, 0.02F,   1.0F,
                                                0.02F,   1.5F, 1.0E-4F, 1.0F,  1.0E-4F, 1.0F};
  // The order must match the prompts, the pairs of limits and the assignments below.
  std::array<float, 6> v = {s_.marker_size, s_.shear_deg, s_.xspace, s_.yspace, s_.xrel, s_.yrel};
  bool kept = false;
  if (!reals("Marker and character size", kPrompts, kLimits, v, kept)) return false;
  s_.marker_size = v[0];
  s_.shear_deg = v[1];
  // Kept in step with the degrees, from which PLOT works out the slant itself.
  s_.shear_rad = v[1] / kShearDegreesPerRadianF;
  s_.xspace = v[2];
  s_.yspace = v[3];
  s_.xrel = v[4];
  s_.yrel = v[5];
  // The spacing in Y sets the height of the legend, so the top of the figure must follow when the
  // legend stands outside.
  legend_top_from_height();
  return true;
}

}  // namespace

// Settles which columns are plotted and resets what depends on them: the clipping bounds, both
// data ranges, the axis titles and the legend switch. With a negative ierr it returns early and
// leaves these as they were.
void PARAM(const PlotCurves& curves, std::int32_t IXPAR, std::string_view TITLE,
           std::span<const std::string> XTEXT, std::span<const std::string> NAMES,
           std::string& XTITLE, std::string& YTITLE, std::int32_t& LEGEND,
           std::vector<std::int32_t>& CHOSEN, std::int32_t& IX, std::array<float, 2>& XRANGE,
           std::array<float, 2>& YRANGE, std::int32_t ITERM, std::int32_t& ierr) {
  // Every caller's parameters bring their own X values.
  static_cast<void>(IXPAR);
  IX = 0;
  const std::int32_t nc = curves.NC;
  const View1 names(NAMES);
  const View1 xtext(XTEXT);
  if (nc == 1) {
    // A single parameter is taken without a question and ierr is not written. In the editor it is
    // the last status, which is not negative here, since a negative one would have ended the
    // dialogue.
    CHOSEN = {1};
  } else {
    say(ITERM, "");
    say(ITERM, "");
    say(ITERM, fmt_a(TITLE, 44));
    say(ITERM, " " + std::string(56, '-'));
    for (std::int32_t j = 1; j <= nc; ++j) {
      say(ITERM, Line().x(1).i(j, 2).x(4).a(rtrim(names(j))).str());
      say(ITERM, Line().x(10).a(xtext(j)).str());
    }
    PlotEditorState& st = editor_state();
    std::array<std::int32_t, 2> idword{};
    constexpr std::int32_t kMostAnswers = 20;
    // Room for 20 answers, or for as many as there are parameters if these are fewer: 6 parameters
    // give 6 places.
    std::vector<std::int32_t> given(static_cast<std::size_t>(std::min(nc, kMostAnswers)), 0);
    for (;;) {
      std::int32_t n = 0;
      INPIAR(st.ifile, st.iresu, idword, "Parameters to be plotted",
             static_cast<std::int32_t>(given.size()), n, 1, nc, given, ierr);
      if (ierr < 0) return;
      // The answers keep the order in which they were typed, which decides curve styles, legend
      // rows and the source of the X title. Sorting is done on a copy and serves the search for
      // duplicates, which stand side by side once sorted.
      std::vector<std::int32_t> list(given.begin(), given.begin() + n);
      std::vector<std::int32_t> sorted = list;
      std::sort(sorted.begin(), sorted.end());
      if (n == 0) {
        say(ITERM, "");
        say(ITERM, "  ** ERROR ** No parameters were selected");
      } else if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        say(ITERM, "");
        say(ITERM, "  ** ERROR ** Parameters must be unique");
      } else {
        CHOSEN = std::move(list);
        break;
      }
    }
  }
  for (const std::int32_t j : CHOSEN) {
    // A fresh choice shows whole curves, whatever an earlier clipping left in the table.
    curves.table(kCurveFirst, j) = 1;
    curves.table(kCurveLast, j) = curves.table(kCurvePoints, j);
  }
  XRANGE = data_range(curves, CHOSEN, curves.X, false);
  YRANGE = data_range(curves, CHOSEN, curves.Y, false);
  // All curves share one X axis, and its title comes from the first parameter typed.
  XTITLE = pad(std::string_view(xtext(CHOSEN.front())).substr(0, 40), XTITLE.size());
  if (CHOSEN.size() == 1) {
    YTITLE = pad(names(CHOSEN.front()), YTITLE.size());
    LEGEND = 0;
  } else {
    // Several curves have no common name, so the Y title is left blank for the user to fill and
    // the legend names them instead.
    YTITLE.assign(YTITLE.size(), ' ');
    LEGEND = 1;
  }
}

void PLOADM(std::int32_t NP, std::int32_t NC, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<float> W1, std::span<float> W2, std::string& TITLE,
            std::span<const std::string> XTEXT, std::span<const std::string> NAMES,
            std::int32_t IXPAR, std::int32_t ISCREEN, std::int32_t IPLOT, std::string_view PLFILE,
            std::int32_t IPLUNIT, std::string_view DATE, std::string_view USER,
            std::string_view IDENT, std::string_view PROG, bool& SCREEN_OPEN, bool& PLOT_OPEN,
            std::int32_t ITERM, std::int32_t& ierr) {
  // The caller's dimensions must fit its arrays and every parameter its column.
  const auto fits = [](std::size_t size, std::int64_t need) {
    return need >= 0 && static_cast<std::int64_t>(size) >= need;
  };
  const std::int64_t np = NP;
  const std::int64_t nc = NC;
  // The terms are joined by &&, so sizes are compared after both dimensions are known to be at
  // least 1. The curve table needs three numbers per parameter.
  bool sound = NP >= 1 && NC >= 1 && fits(ICURVE.size(), 3 * nc) && fits(X.size(), np * nc) &&
               fits(Y.size(), np * nc) && fits(W1.size(), np) && fits(W2.size(), np) &&
               fits(XTEXT.size(), nc) && fits(NAMES.size(), nc);
  // With wrong dimensions the matrices stay empty, so no view ever claims more elements than its
  // array holds.
  const PlotCurves curves{
      NP,
      NC,
      sound ? Matrix1<std::int32_t>(ICURVE.data(), 3, NC) : Matrix1<std::int32_t>(),
      sound ? Matrix1<float>(X.data(), NP, NC) : Matrix1<float>(),
      sound ? Matrix1<float>(Y.data(), NP, NC) : Matrix1<float>(),
      View1<float>(W1),
      View1<float>(W2)};
  for (std::int32_t j = 1; sound && j <= NC; ++j) {
    const std::int32_t n = curves.table(kCurvePoints, j);
    // The count of points in each column must lie between 0 and NP. The later loops run up to this
    // count without checking it again, and the loop here stops at the first bad one.
    sound = n >= 0 && n <= NP;
  }
  if (!sound) {
    // Wrong dimensions give the caller a negative status before anything is drawn or asked.
    ierr = -1;
    ERRMES("PLOADM", 10, ITERM, ierr);
    return;
  }
  // The two flags are passed as addresses, so opening or releasing a device in PLOT shows in the
  // caller's variables and holds for its next call.
  const PlotTarget target{ISCREEN, IPLOT, PLFILE, IPLUNIT,      DATE,
                          USER,    IDENT, PROG,   &SCREEN_OPEN, &PLOT_OPEN};
  // Made after curves and target, to which it keeps references, and therefore destroyed before
  // them.
  PlotEditor editor(curves, TITLE, XTEXT, NAMES, IXPAR, target, ITERM);
  // Leaving through the menu is success whatever the last question said (a kept default
  // answers 10); an ended input is the caller's to handle.
  ierr = editor.run() ? 0 : editor.status();
}

// Takes the device data from one object. Its opened flags go on by reference, so they carry from
// one call to the next as long as the caller keeps that object.
void PLOADM(std::int32_t NP, std::int32_t NC, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<float> W1, std::span<float> W2, std::string& TITLE,
            std::span<const std::string> XTEXT, std::span<const std::string> NAMES,
            std::int32_t IXPAR, PlotDevices& PLOT, std::int32_t ITERM, std::int32_t& ierr) {
  PLOADM(NP, NC, ICURVE, X, Y, W1, W2, TITLE, XTEXT, NAMES, IXPAR, PLOT.screen_device,
         PLOT.plot_device, PLOT.plot_file, PLOT.plot_unit, PLOT.date, PLOT.user, PLOT.ident,
         PLOT.program, PLOT.screen_opened, PLOT.plot_opened, ITERM, ierr);
}

}  // namespace orva
