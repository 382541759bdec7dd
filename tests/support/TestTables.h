#pragma once
// The small test set of config tables (tests/data/tables, packed at build time).
#include "engine/core/World.h"
#include "game/tables/GlobalExcelData.h"

namespace testsupport {

// Points the current world's built-in resources at the packed test tables and loads
// them into GlobalExcelData. Needs a current world (WorldTest makes one).
inline void LoadTestTables() {
    eng::World::Current()->resources().SetRoot(TEST_TABLES_DIR);
    GlobalExcelData::LoadConfigDataTable();
}

}  // namespace testsupport
