// Where a group's words lie in one object's row of the tables a run keeps per channel group:
// the activation table (array 653, one word per group: how the group is stored), the method
// table (array 654, two per group: the method and its option) and the channel table (array 655,
// two per group: the channel count and the first channel). A row is an object: the bodies
// first, then the objects after them. ngrp is the groups per row the run recorded (NGRP).
// Words are counted from 1, as the views take them.
#pragma once

#include <cstdint>

#include "runadmin/channel_groups.h"

namespace orva {

// A group by its number in a row (1..ngrp) rather than as a ChannelGroup: for a loop over every
// group a run recorded, or a group number read from a file, which may name groups this program
// does not list. The caller keeps the number inside the row, or reads the word through a view
// that checks its range.
struct RowGroup {
  constexpr explicit RowGroup(std::int32_t n) : number(n) {}
  std::int32_t number;
};

// Word `word` (1, or 2 for the second of a pair) of group g in row `row` of a table of
// `per_group` words per group: the one formula the three tables share.
constexpr std::int64_t channel_group_row_word(std::int32_t row, std::int32_t ngrp,
                                              std::int32_t per_group, RowGroup g,
                                              std::int32_t word = 1) {
  return (static_cast<std::int64_t>(row - 1) * ngrp + g.number - 1) * per_group + word;
}
constexpr std::int64_t channel_group_row_word(std::int32_t row, std::int32_t ngrp,
                                              std::int32_t per_group, ChannelGroup g,
                                              std::int32_t word = 1) {
  return channel_group_row_word(row, ngrp, per_group, RowGroup(group_number(g)), word);
}

// The activation table's word of group g in row `row`.
constexpr std::int64_t activation_word(std::int32_t row, std::int32_t ngrp, ChannelGroup g) {
  return channel_group_row_word(row, ngrp, 1, g);
}
constexpr std::int64_t activation_word(std::int32_t row, std::int32_t ngrp, RowGroup g) {
  return channel_group_row_word(row, ngrp, 1, g);
}

// The method table's words of group g in row `row`: 1 the method, 2 its option.
constexpr std::int64_t method_word(std::int32_t row, std::int32_t ngrp, ChannelGroup g,
                                   std::int32_t word) {
  return channel_group_row_word(row, ngrp, 2, g, word);
}
constexpr std::int64_t method_word(std::int32_t row, std::int32_t ngrp, RowGroup g,
                                   std::int32_t word) {
  return channel_group_row_word(row, ngrp, 2, g, word);
}

// The channel table's words of group g in row `row`: 1 the channel count, 2 the first channel.
constexpr std::int64_t channel_word(std::int32_t row, std::int32_t ngrp, ChannelGroup g,
                                    std::int32_t word) {
  return channel_group_row_word(row, ngrp, 2, g, word);
}
constexpr std::int64_t channel_word(std::int32_t row, std::int32_t ngrp, RowGroup g,
                                    std::int32_t word) {
  return channel_group_row_word(row, ngrp, 2, g, word);
}

}  // namespace orva
