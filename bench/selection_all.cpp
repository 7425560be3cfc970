// Selecting every entity of a drawing of N lines (hds_ssget "X"), the set
// building that "ALL" at the selection prompt also goes through. Time per
// entity should stay flat as N grows.
#include <benchmark/benchmark.h>

#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/selection_set.h"

namespace {

void fillModelSpace(HxDbDatabase& db, long count) {
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite) != Hoxa::eOk) return;
  for (long i = 0; i < count; ++i) {
    auto* line = new HxDbLine({i * 1.0, 0, 0}, {i * 1.0 + 0.5, 1, 0});
    HxDbObjectId id;
    if (space->appendHxDbEntity(id, line) == Hoxa::eOk) line->close();
  }
  space->close();
}

void selectEverything(benchmark::State& state) {
  HxDbDatabase db;
  hxdbSetCurDwg(&db);
  fillModelSpace(db, state.range(0));
  for (auto _ : state) {
    hds_name set;
    if (hds_ssget("X", nullptr, nullptr, nullptr, set) != RTNORM) {
      state.SkipWithError("selection failed");
      break;
    }
    long length = 0;
    hds_sslength(set, &length);
    benchmark::DoNotOptimize(length);
    hds_ssfree(set);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  hxdbSetCurDwg(nullptr);
}

}  // namespace

BENCHMARK(selectEverything)->Arg(10'000)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond);
