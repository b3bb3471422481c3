/*
 * Numbers the users that share one table of velocity points and keeps its running totals, so that
 * neighbouring words bound a user's points; the reader overload takes the count and the table from
 * the data base.
 */
#include "sysdesc/external_users.h"

#include <cstdint>

#include "runadmin/sysdb_system.h"
#include "sysdesc/reader_context.h"

namespace orva {

std::int32_t register_external_user(std::int32_t& nusers, View1<std::int32_t> table,
                                    std::int32_t npcur, std::int32_t& ierr) {
  const std::int32_t k = ++nusers;
  if (table.empty()) return k;
  if (k + 1 > table.size()) {
    --ierr;
    return k;
  }
  if (k == 1) table(1) = 0;
  // Summed in 64 bits so that the range test precedes the store: word k = 5 with npcur = 3 gives
  // 8.
  const std::int64_t last = static_cast<std::int64_t>(table(k)) + npcur;
  if (last > INT32_MAX || last < INT32_MIN) {
    --ierr;
    return k;
  }
  table(k + 1) = static_cast<std::int32_t>(last);
  return k;
}

std::int32_t register_external_user(ReaderContext& ctx, std::int32_t npcur) {
  const View1<std::int32_t> table =
      ctx.scan == 1 ? View1<std::int32_t>{} : ctx.ints(sysdb::ipdms::DRLF);
  return register_external_user(
      layout::record_view(sysdb::isys::kLayout, ctx.isys())(sysdb::isys::kDrlfWords), table, npcur,
      ctx.nerr);
}

}  // namespace orva
