// The table of machine constants and logical unit numbers. Every routine asks ISETMC for the
// entry of its file's role; no unit number is written as a literal where the table has it.
#pragma once

#include <cstdint>

namespace orva {

// Entry i of the table for 1 <= i <= 90, else 0.
std::int32_t ISETMC(std::int32_t i);

// Named entries for the roles the suite reads.
namespace mc {
inline constexpr std::int32_t kPrintUnit = 2;
inline constexpr std::int32_t kFirstRecord = 3;
inline constexpr std::int32_t kWordsPerInteger = 5;
inline constexpr std::int32_t kWordsPerReal = 6;
inline constexpr std::int32_t kWordsPerDouble = 7;
inline constexpr std::int32_t kCharsPerWord = 8;
inline constexpr std::int32_t kWordsPerComplex = 9;
inline constexpr std::int32_t kDoubleDigits = 11;
inline constexpr std::int32_t kLargestInteger = 12;
inline constexpr std::int32_t kRealMaxExponent = 13;
inline constexpr std::int32_t kTerminalIn = 18;
inline constexpr std::int32_t kTerminalOut = 19;
inline constexpr std::int32_t kPlotUnit = 25;
inline constexpr std::int32_t kInitialConditionUnit = 41;
inline constexpr std::int32_t kPregeneratedUnit = 42;
inline constexpr std::int32_t kTimeSeriesUnit = 43;
inline constexpr std::int32_t kBatchCommandUnit = 45;
inline constexpr std::int32_t kSystemDescriptionUnit = 46;
inline constexpr std::int32_t kSeriesTextUnit = 47;
inline constexpr std::int32_t kAsciiUnit = 48;
inline constexpr std::int32_t kDialogueUnit = 49;
inline constexpr std::int32_t kFirstMacroUnit = 50;
inline constexpr std::int32_t kMacroLevels = 51;
inline constexpr std::int32_t kType12Unit = 52;
inline constexpr std::int32_t kTorkaUnit = 53;
inline constexpr std::int32_t kAsciiSeriesUnit = 70;
inline constexpr std::int32_t kStaticResultUnit = 71;
inline constexpr std::int32_t kEigenResultUnit = 74;
inline constexpr std::int32_t kWindFile1Unit = 84;
inline constexpr std::int32_t kWindFile2Unit = 85;
inline constexpr std::int32_t kWindFile3Unit = 86;
inline constexpr std::int32_t kNbcLogUnit = 87;
}  // namespace mc

// Units of their own, beside the table. The eigenvalue result file: the table's entry 74 is also
// the wind-turbine result file, which the static program holds open while it runs.
inline constexpr std::int32_t kEigenFileUnit = 208;

}  // namespace orva
