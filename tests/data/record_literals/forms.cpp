// The forms check-record-literals.sh reports, each on a line marked "caught", beside the named
// forms it passes. Read by the script only, never compiled.
constexpr I32 kDpActive = 229;  // caught: a local number that reaches a record below
constexpr I32 kSteps = 12;      // a local number that reaches no record
void forms(Record kdyn_, View1<float> r_, View1<float> rec, View1<float> block,
           View1<float> rdyn, std::span<I32> iwa, View1<I32> isys, I32 o) {
  kdyn_(23) = 1;                                   // caught: a member view
  const float a = r_(7);                           // caught
  const float b = rec(21);                         // caught: a view named for what it is
  const View1<float> c = arr<float>(iwa, 174);     // caught: a store array by number
  block(75) = a;                                   // caught
  rdyn(o + 5) = b;                                 // caught: an offset plus a number
  const bool dp = isys(kDpActive) == 1;            // the constant's use: reported at its line
  kdyn(23) = 0;                                    // caught: a view the layouts name
  const View1<float> d = dms::array_view<float>(iwa, 154);  // caught
  DMSPNT(iwa, 101, o);                             // caught
  const I32 e = DMSGET(iwa, 11, 26);               // caught
  const float f = rdyn.get_or(o + 4, 0.0f);        // caught
  kdyn_(kdyn::kController) = 1;
  const float g = r_(1) + rec(relm::kLength) + rdyn(o + rdyn::kGain);
  for (I32 k = 1; k <= kSteps; ++k) block(k) = arr<float>(iwa, dynarr::kResultBuffers)(1);
  const I32 h = DMSGET(iwa, sysdb::ipdms::ISYS, sysdb::isys::NBDY);
}
// Only a layout makes words; this file defines no layout list.
void words(Record rec, I32 p, I32 k) {
  rec(Word::at(7)) = 0;                                      // caught
  rec(sysdb::kelm::KelmWord::at(p)) = 0;                     // caught
  rec(rt::word::at(p + k)) = 0;                              // caught
  rec(layout::word_t<sysdb::relm::kLayout>::at(p)) = 0;      // caught
  rec(layout::WordOf<Table<Kind, 3>::kind>::at(p)) = 0;      // caught
  rec.at(kelm::NPTH, k) = rec.from(kelm::NPTV, k)(1) + words.at(3) + std::vector<I32>{}.at(k);
  rec(sysdb::kbdy::element_int_word(p, k)) = 0;  // ORVA_RECORD_LAYOUT(kLayout, LIST) in a comment
}
