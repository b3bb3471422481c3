// Test federations behind the flat bridge entries (hla_bridge_seam.h), for the tests of the
// co-simulation routines and the time loop: a recording fake and a null variant. Only tests
// include this header.
//
// The fake records every call with its arguments (copied while the call runs), hands out class,
// attribute and object handles, plays the other federates (objects they registered, attribute
// values they set and marked updated) and can refuse its k-th call with a status and two error
// texts. The null variant answers every call with success and records nothing, for benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "extlink/hla_bridge_seam.h"

namespace orva::hla_testing {

// One recorded call. Arguments are grouped by type instead of kept in their order: JOIN(host,
// port, fed, fe, t) puts host, fed and fe in `texts`, port in `ints` and t in `reals`.
struct FakeCall {
  std::string name;
  std::vector<std::string> texts;
  std::vector<std::int32_t> ints;
  std::vector<double> reals;
};

// Installs lambdas without captures in the process-wide bridge table; they reach the instance
// through the static pointer behind active(). Table and pointer are shared, so keep only one
// federation alive at a time.
class FakeFederation {
 public:
  FakeFederation() { install(); }
  // Puts back default entries and clears the pointer together, so no installed lambda is left to
  // reach the destroyed object.
  ~FakeFederation() {
    hla_bridge_entries() = HlaBridgeEntries{};
    active() = nullptr;
  }
  // A copy would share the table and the pointer with the original, and destroying either would
  // take the entries away from both.
  FakeFederation(const FakeFederation&) = delete;
  FakeFederation& operator=(const FakeFederation&) = delete;

  // Refuse the k-th counted call (1-based; the error-text and enabled entries are not counted)
  // with `status`, leaving the two texts for GETERROR and GETDETAILEDERROR.
  void refuse(std::int32_t k, std::int32_t status = -2, std::string error = "refused",
              std::string detail = "refused in detail") {
    // The count runs from construction, not from this call: after 5 recorded calls, k = 7 refuses
    // the second one from now. Just that one call is refused, since record() tests for equality.
    refuse_at = k;
    refuse_status = status;
    error_text = std::move(error);
    detail_text = std::move(detail);
  }

  // Another federate's object of class `class_name` (registered by it): its handle.
  std::int32_t play_object(const std::string& name, const std::string& class_name) {
    // Playing the same name again replaces the entry with a new handle; values stored under the
    // old handle stay there.
    const std::int32_t h = next_object++;
    objects[name] = {h, class_name};
    return h;
  }
  // Values of an attribute of an object, as if another federate set them and marked them.
  void set_dp(std::int32_t object, const std::string& attribute, std::vector<double> v) {
    // The key holds the attribute's name, not its handle, so a test can store values before the
    // code under test has asked for any attribute handle.
    dp[{object, attribute}] = std::move(v);
  }
  void set_int(std::int32_t object, const std::string& attribute, std::vector<std::int32_t> v) {
    ints[{object, attribute}] = std::move(v);
  }
  // Marks an attribute newly received: IS_ATTRIBUTE_UPDATED reports it once.
  void mark_updated(std::int32_t object, const std::string& attribute) {
    // A set holds the marks, so marking twice before a read still gives one report.
    updated.insert({object, attribute});
  }
  void clear_dp(std::int32_t object, const std::string& attribute) {
    // A later GETDPA for this attribute answers -3, as if no value had ever been set. An update
    // mark is not touched.
    dp.erase({object, attribute});
  }
  const std::vector<double>* dp_value(std::int32_t object, const std::string& attribute) const {
    // Null means nothing is stored, which differs from a stored empty vector. The pointer leads
    // into the map: later updates show through it, and clear_dp for the same key ends its
    // validity.
    const auto it = dp.find({object, attribute});
    return it == dp.end() ? nullptr : &it->second;
  }
  // The calls named `name`.
  std::vector<FakeCall> named(const std::string& name) const {
    std::vector<FakeCall> r;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(r),
                 [&](const FakeCall& c) { return c.name == name; });
    return r;
  }
  // The name of the attribute behind a handle ("" when unknown).
  std::string attribute_name(std::int32_t handle) const {
    // A search by value, since the map is keyed by class and name. GETCLSAH gives each new key its
    // own number, so at most one of its entries matches.
    for (const auto& [key, h] : attributes) {
      if (h == handle) return key.second;
    }
    return "";
  }

  // In call order, with the refused call included.
  std::vector<FakeCall> calls;
  // Raised by record() alone, so init_ambassador does not count either.
  std::int32_t counted = 0;
  std::int32_t refuse_at = 0;
  std::int32_t refuse_status = -2;
  std::string error_text = "refused";
  std::string detail_text = "refused in detail";
  // Counts reads of both error texts, including those turned away for lack of buffer space.
  std::int32_t error_reads = 0;
  // Called after every recorded call that was not refused (a test's other federates acting).
  std::function<void(FakeFederation&, const FakeCall&)> on_call;

  std::map<std::string, std::int32_t> classes;  // class name -> handle
  // Keyed by class handle and attribute name; the value maps below use the same key type, but with
  // an object handle first.
  std::map<std::pair<std::int32_t, std::string>, std::int32_t> attributes;
  struct Object {
    std::int32_t handle;
    std::string class_name;
  };
  std::map<std::string, Object> objects;
  // Object handles start at 1, class handles at 100 and attribute handles at 1000, so with small
  // counts a handle of the wrong kind is easy to spot in a recorded call.
  std::int32_t next_object = 1;
  std::map<std::pair<std::int32_t, std::string>, std::vector<double>> dp;
  std::map<std::pair<std::int32_t, std::string>, std::vector<std::int32_t>> ints;
  std::set<std::pair<std::int32_t, std::string>> updated;

 private:
  // Returns a reference to the pointer, so that install() and the destructor can assign it.
  static FakeFederation*& active() {
    static FakeFederation* f = nullptr;
    return f;
  }
  // There is no null check: valid only while a FakeFederation is alive.
  static FakeFederation& f() { return *active(); }

  // Records a call; the refusal status when it is the refused one, else 0.
  static std::int32_t record(FakeCall c) {
    FakeFederation& s = f();
    // Counting comes before the comparison, so the first call is number 1 and the default
    // refuse_at of 0 never matches.
    ++s.counted;
    s.calls.push_back(std::move(c));
    if (s.counted == s.refuse_at) return s.refuse_status;
    return 0;
  }
  static void after() {
    // The hook gets a reference into `calls` that is good only until the vector grows; a hook that
    // makes recorded calls itself must first copy what it needs. Some entries, such as RESIGN and
    // ISAUPDATED, do not come through here.
    FakeFederation& s = f();
    if (s.on_call) s.on_call(s, s.calls.back());
  }
  std::string class_of(std::int32_t handle) const {
    for (const auto& [name, h] : classes) {
      if (h == handle) return name;
    }
    return "";
  }
  // The object is not needed: attribute handles are distinct across classes, so the handle alone
  // gives the name.
  std::string attr(std::int32_t object, std::int32_t handle) const {
    (void)object;
    return attribute_name(handle);
  }
  static std::int32_t text_out(const std::string& t, char* buf, std::int32_t len) {
    ++f().error_reads;
    // Without room for even the terminator nothing is written.
    if (len <= 0) return -2;
    // One place is kept for the terminator: "refused" with len 5 copies min(7, 4) = 4 characters
    // and leaves "refu".
    const auto n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(len - 1));
    std::memcpy(buf, t.data(), n);
    buf[n] = '\0';
    return 0;
  }
  template <typename T>
  static std::vector<T> list(std::span<const T> v, std::int32_t n) {
    // Bounds the count on both sides: a negative n gives an empty list, and n = 5 with a span of 3
    // gives 3 entries. The recorded n stays as the caller passed it.
    const auto k = std::min<std::size_t>(v.size(), static_cast<std::size_t>(std::max(n, 0)));
    return std::vector<T>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k));
  }

  void install() {
    active() = this;
    HlaBridgeEntries& e = hla_bridge_entries();
    e.init_ambassador = [](const char*, std::int32_t) -> std::int32_t { return 0; };
    e.ENABLED = []() { return true; };
    // The text is looked up at the time of the read, so it is the latest one set by refuse() or by
    // a failed lookup.
    e.GETERROR = [](char* b, std::int32_t n) { return text_out(f().error_text, b, n); };
    e.GETDETAILEDERROR = [](char* b, std::int32_t n) { return text_out(f().detail_text, b, n); };
    e.JOIN = [](const char* host, std::int32_t port, const char* fed, const char* fe, double t) {
      // Strings are built from the C pointers, so none of them may be null.
      const std::int32_t r = record({"JOIN", {host, fed, fe}, {port}, {t}});
      if (r == 0) after();
      return r;
    };
    e.JOINDUM = [](const char* path, const char* fed, std::int32_t flag, double t) {
      const std::int32_t r = record({"JOINDUM", {path, fed}, {flag}, {t}});
      if (r == 0) after();
      return r;
    };
    e.RESIGN = []() { return record({"RESIGN", {}, {}, {}}); };
    e.SYNC = [](const char* label) {
      const std::int32_t r = record({"SYNC", {label}, {}, {}});
      if (r == 0) after();
      return r;
    };
    e.GETCLSH = [](const char* name) -> std::int32_t {
      const std::int32_t r = record({"GETCLSH", {name}, {}, {}});
      if (r != 0) return r;
      auto& c = f().classes;
      // The right side of an assignment is evaluated first, so size() is read before c[name]
      // inserts: the first class gets 100, the second 101. A known name keeps its handle.
      if (c.find(name) == c.end()) c[name] = 100 + static_cast<std::int32_t>(c.size());
      after();
      return c[name];
    };
    e.GETCLSAH = [](std::int32_t cls, const char* name) -> std::int32_t {
      const std::int32_t r = record({"GETCLSAH", {name}, {cls}, {}});
      if (r != 0) return r;
      auto& a = f().attributes;
      // The class is part of the key: the same attribute name in two classes gets two handles, and
      // both lead back to that name.
      const auto key = std::pair{cls, std::string(name)};
      if (a.find(key) == a.end()) a[key] = 1000 + static_cast<std::int32_t>(a.size());
      after();
      return a[key];
    };
    e.PUBLISHCA = [](std::int32_t cls, std::span<const std::int32_t> h,
                     std::span<const std::int32_t> t, std::int32_t n) {
      // Layout of the recorded integers: class, n, the n entries of h, then the n entries of t.
      // For class 100, n = 2, h = {1000, 1001} and t = {1, 1} this gives 100, 2, 1000, 1001, 1, 1.
      std::vector<std::int32_t> v{cls, n};
      for (std::int32_t x : list(h, n)) v.push_back(x);
      for (std::int32_t x : list(t, n)) v.push_back(x);
      const std::int32_t r = record({"PUBLISHCA", {}, v, {}});
      if (r == 0) after();
      return r;
    };
    e.SUBSCRIBECA = [](std::int32_t cls, std::span<const std::int32_t> h,
                       std::span<const std::int32_t> t, std::int32_t n) {
      std::vector<std::int32_t> v{cls, n};
      for (std::int32_t x : list(h, n)) v.push_back(x);
      for (std::int32_t x : list(t, n)) v.push_back(x);
      const std::int32_t r = record({"SUBSCRIBECA", {}, v, {}});
      if (r == 0) after();
      return r;
    };
    e.REGISTEROBJ = [](const char* name, std::int32_t cls) -> std::int32_t {
      const std::int32_t r = record({"REGISTEROBJ", {name}, {cls}, {}});
      if (r != 0) return r;
      // The class handle is turned back into its name, because `objects` stores names and GETOBJ
      // compares them.
      const std::int32_t h = f().play_object(name, f().class_of(cls));
      after();
      return h;
    };
    e.INITIALIZEOBJA = [](std::int32_t object, std::span<const std::int32_t> h,
                          std::span<const std::int32_t> sizes, std::int32_t n) {
      // Same layout as PUBLISHCA, led by the object and ending with the sizes.
      std::vector<std::int32_t> v{object, n};
      for (std::int32_t x : list(h, n)) v.push_back(x);
      for (std::int32_t x : list(sizes, n)) v.push_back(x);
      const std::int32_t r = record({"INITIALIZEOBJA", {}, v, {}});
      if (r == 0) after();
      return r;
    };
    // Answers 0 unless refused; no size is worked out from the stored values.
    e.GETASIZE = [](std::int32_t object, std::int32_t a) {
      return record({"GETASIZE", {}, {object, a}, {}});
    };
    e.GETINTA = [](std::int32_t object, std::int32_t a, std::span<std::int32_t> v) {
      // Resolved before recording, so that a test can pick out the call by attribute name.
      const std::string name = f().attr(object, a);
      std::int32_t r = record({"GETINTA", {name}, {object, a}, {}});
      if (r != 0) return r;
      const auto it = f().ints.find({object, name});
      // The comma sets the text and then yields the status. This replaces the current error_text,
      // even one refuse() left for a later call. The explicit std::int32_t keeps the deduced
      // return type the same in every branch.
      if (it == f().ints.end()) return f().error_text = "No data available", std::int32_t{-3};
      // Stored values that do not fit are refused before anything is copied. Fewer than asked for
      // is accepted: 3 stored values and a span of 5 change the first 3 and leave the other 2.
      if (it->second.size() > v.size()) return std::int32_t{-2};
      std::copy(it->second.begin(), it->second.end(), v.begin());
      after();
      return std::int32_t{0};
    };
    // There is no store for floats, so a read that is not refused reports missing data with -3.
    e.GETFLOATA = [](std::int32_t object, std::int32_t a, std::span<float>) {
      return record({"GETFLOATA", {}, {object, a}, {}}) != 0 ? f().refuse_status : -3;
    };
    e.GETDPA = [](std::int32_t object, std::int32_t a, std::span<double> v) {
      const std::string name = f().attr(object, a);
      std::int32_t r = record({"GETDPA", {name}, {object, a}, {}});
      if (r != 0) return r;
      const auto it = f().dp.find({object, name});
      if (it == f().dp.end()) return f().error_text = "No data available", std::int32_t{-3};
      // As in GETINTA, a span that is too short is left untouched.
      if (it->second.size() > v.size()) return std::int32_t{-2};
      std::copy(it->second.begin(), it->second.end(), v.begin());
      after();
      return std::int32_t{0};
    };
    e.GETCHARA = [](std::int32_t object, std::int32_t a, std::span<char>) {
      return record({"GETCHARA", {}, {object, a}, {}}) != 0 ? f().refuse_status : -3;
    };
    e.UPDATEINTA = [](std::int32_t object, std::int32_t a, std::span<const std::int32_t> v) {
      const std::string name = f().attr(object, a);
      // Values follow the two handles, so the first one is ints[2] of the recorded call.
      std::vector<std::int32_t> w{object, a};
      w.insert(w.end(), v.begin(), v.end());
      const std::int32_t r = record({"UPDATEINTA", {name}, w, {}});
      // Stored before the hook runs, so the hook and later GETINTA calls see the new values. The
      // comma keeps both steps under the condition: a refused update changes nothing.
      if (r == 0) f().ints[{object, name}].assign(v.begin(), v.end()), after();
      return r;
    };
    e.UPDATEFLOATA = [](std::int32_t object, std::int32_t a, std::span<const float> v) {
      // Recorded only, widened to double; a later GETFLOATA does not return these values.
      return record({"UPDATEFLOATA", {f().attr(object, a)}, {object, a},
                     std::vector<double>(v.begin(), v.end())});
    };
    e.UPDATEDPA = [](std::int32_t object, std::int32_t a, std::span<const double> v) {
      const std::string name = f().attr(object, a);
      const std::int32_t r =
          record({"UPDATEDPA", {name}, {object, a}, std::vector<double>(v.begin(), v.end())});
      // Replaces the whole stored vector, which dp_value() and GETDPA then return. No update mark
      // is set: only mark_updated() does that.
      if (r == 0) f().dp[{object, name}].assign(v.begin(), v.end()), after();
      return r;
    };
    e.UPDATECHARA = [](std::int32_t object, std::int32_t a, std::span<const char> v) {
      // The characters become the second text, taken by the span's length, so no terminator is
      // needed.
      return record({"UPDATECHARA", {f().attr(object, a), std::string(v.begin(), v.end())},
                     {object, a}, {}});
    };
    e.ISAUPDATED = [](std::int32_t object, std::int32_t a) {
      const std::string name = f().attr(object, a);
      const std::int32_t r = record({"ISAUPDATED", {name}, {object, a}, {}});
      if (r != 0) return r;
      // erase returns how many entries it removed, 1 or 0, so the report and the clearing of the
      // mark are one step. A refused call returned earlier and leaves the mark in place.
      return static_cast<std::int32_t>(f().updated.erase({object, name}));
    };
    e.GETAUPDATETIME = [](std::int32_t object, std::int32_t a, double& t) {
      // Set before recording, so t is 0 even when the call is refused.
      t = 0.0;
      return record({"GETAUPDATETIME", {}, {object, a}, {}});
    };
    e.SENDOBJUPDATES = [](std::int32_t object) {
      // The values were already stored by the update entries; sending moves no data and gives the
      // hook its chance to react.
      const std::int32_t r = record({"SENDOBJUPDATES", {}, {object}, {}});
      if (r == 0) after();
      return r;
    };
    e.SENDTSOBJUPDATES = [](std::int32_t object, double t) {
      const std::int32_t r = record({"SENDTSOBJUPDATES", {}, {object}, {t}});
      if (r == 0) after();
      return r;
    };
    e.GETOBJ = [](const char* name, std::int32_t cls) -> std::int32_t {
      const std::int32_t r = record({"GETOBJ", {name}, {cls}, {}});
      if (r != 0) return r;
      const auto it = f().objects.find(name);
      // A known name asked for under another class is treated like an unknown one. Objects from
      // REGISTEROBJ and from play_object() are found alike.
      if (it == f().objects.end() || it->second.class_name != f().class_of(cls)) {
        f().error_text = "Object not known";
        return -1;
      }
      after();
      return it->second.handle;
    };
    // Ownership is not modelled: this and the next two entries record the request and change no
    // state.
    e.DIVESTAO = [](std::int32_t object, std::int32_t a, std::int32_t code) {
      return record({"DIVESTAO", {f().attr(object, a)}, {object, a, code}, {}});
    };
    e.ACQUIREAO = [](std::int32_t object, std::int32_t a, std::int32_t code) {
      return record({"ACQUIREAO", {f().attr(object, a)}, {object, a, code}, {}});
    };
    e.INQUIREAO = [](std::int32_t object, std::int32_t a) {
      return record({"INQUIREAO", {}, {object, a}, {}});
    };
    e.REQTIMEADV = [](double t) {
      // Returns at once without waiting. A hook that looks for this name can set the other
      // federates' values for the requested time before the caller goes on.
      const std::int32_t r = record({"REQTIMEADV", {}, {}, {t}});
      if (r == 0) after();
      return r;
    };
  }
};

// Every entry succeeds at once: handles 1, reads leave the caller's values as they are. Nothing
// is recorded or allocated.
class NullFederation {
 public:
  // Fills the same process-wide table as FakeFederation, so the two must not be alive together.
  NullFederation() {
    HlaBridgeEntries& e = hla_bridge_entries();
    e.init_ambassador = [](const char*, std::int32_t) -> std::int32_t { return 0; };
    e.ENABLED = []() { return true; };
    // With room in the buffer, the assignment writes the terminator and its value 0 serves as the
    // status; without room the answer is -2.
    e.GETERROR = [](char* b, std::int32_t n) -> std::int32_t { return n > 0 ? (*b = 0) : -2; };
    e.GETDETAILEDERROR = e.GETERROR;
    e.JOIN = [](const char*, std::int32_t, const char*, const char*, double) { return 0; };
    e.JOINDUM = [](const char*, const char*, std::int32_t, double) { return 0; };
    e.RESIGN = []() { return 0; };
    e.SYNC = [](const char*) { return 0; };
    e.GETCLSH = [](const char*) { return 1; };
    e.GETCLSAH = [](std::int32_t, const char*) { return 1; };
    e.PUBLISHCA = [](std::int32_t, std::span<const std::int32_t>, std::span<const std::int32_t>,
                     std::int32_t) { return 0; };
    // PUBLISHCA, SUBSCRIBECA and INITIALIZEOBJA take the same parameters, so one function serves
    // all three.
    e.SUBSCRIBECA = e.PUBLISHCA;
    e.REGISTEROBJ = [](const char*, std::int32_t) { return 1; };
    e.INITIALIZEOBJA = e.PUBLISHCA;
    e.GETASIZE = [](std::int32_t, std::int32_t) { return 0; };
    e.GETINTA = [](std::int32_t, std::int32_t, std::span<std::int32_t>) { return 0; };
    e.GETFLOATA = [](std::int32_t, std::int32_t, std::span<float>) { return 0; };
    e.GETDPA = [](std::int32_t, std::int32_t, std::span<double>) { return 0; };
    e.GETCHARA = [](std::int32_t, std::int32_t, std::span<char>) { return 0; };
    e.UPDATEINTA = [](std::int32_t, std::int32_t, std::span<const std::int32_t>) { return 0; };
    e.UPDATEFLOATA = [](std::int32_t, std::int32_t, std::span<const float>) { return 0; };
    e.UPDATEDPA = [](std::int32_t, std::int32_t, std::span<const double>) { return 0; };
    e.UPDATECHARA = [](std::int32_t, std::int32_t, std::span<const char>) { return 0; };
    e.ISAUPDATED = [](std::int32_t, std::int32_t) { return 0; };
    // The comma clears t first and then returns the status 0.
    e.GETAUPDATETIME = [](std::int32_t, std::int32_t, double& t) { return t = 0.0, 0; };
    e.SENDOBJUPDATES = [](std::int32_t) { return 0; };
    e.SENDTSOBJUPDATES = [](std::int32_t, double) { return 0; };
    e.GETOBJ = [](const char*, std::int32_t) { return 1; };
    e.DIVESTAO = [](std::int32_t, std::int32_t, std::int32_t) { return 0; };
    e.ACQUIREAO = e.DIVESTAO;
    e.INQUIREAO = [](std::int32_t, std::int32_t) { return 0; };
    e.REQTIMEADV = [](double) { return 0; };
  }
  // Default entries return to the table, so nothing of this variant stays behind for the next
  // test.
  ~NullFederation() { hla_bridge_entries() = HlaBridgeEntries{}; }
  NullFederation(const NullFederation&) = delete;
  NullFederation& operator=(const NullFederation&) = delete;
};

}  // namespace orva::hla_testing
