// Module state: what a module keeps for the whole program (card reader, dialogue switches, page
// state, identifier map, ...) is one instance per program behind an accessor. Each instance
// registers its reset when it is made, so that reset_all_module_state() can bring the whole
// program back to its state at start; tests do so before and after each case.
#pragma once

namespace orva {

using ModuleReset = void (*)();

// Adds `reset` to the resets that reset_all_module_state() runs.
void register_module_reset(ModuleReset reset);

// Runs every registered reset, the latest registered first, and then resets the unit table,
// which closes the files the modules left open and gives units 5 and 6 back to the console.
void reset_all_module_state();

namespace detail {

// The instance of `State` once made; null before its first use.
template <class State>
constinit inline State* module_instance_address = nullptr;

// The first use: makes the instance and registers its reset. Out of line, so that the accessor
// every later use inlines is a load and a test.
template <class State>
[[gnu::noinline, gnu::cold]] State* make_module_instance(ModuleReset reset) {
  struct Registered {
    explicit Registered(ModuleReset r) { register_module_reset(r); }
    State state{};
  };
  static Registered instance(reset);
  return &instance.state;
}

}  // namespace detail

// The program's one instance of `State`, made at first use with `reset` registered. One
// accessor per state type: every call with the same type returns the same instance.
template <class State>
inline State& module_instance(ModuleReset reset) {
  State* state = __atomic_load_n(&detail::module_instance_address<State>, __ATOMIC_ACQUIRE);
  if (state == nullptr) [[unlikely]] {
    state = detail::make_module_instance<State>(reset);
    __atomic_store_n(&detail::module_instance_address<State>, state, __ATOMIC_RELEASE);
  }
  return *state;
}

}  // namespace orva
