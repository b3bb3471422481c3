// A layout header: it defines a layout list, so its helpers may make words from numbers.
// Read by the record-literal check only, never compiled.
#pragma once
#define ORVA_DEMO_WORDS(X) X(kCount, 1) X(kTable, 2)
namespace demo {
ORVA_RECORD_LAYOUT(kLayout, ORVA_DEMO_WORDS)
constexpr Word table(std::int64_t i) { return Word::at(kTable.position() + i); }
constexpr auto point(std::int64_t i) { return layout::word_t<kLayout>::at(2 + i); }
}  // namespace demo
