/*
 * Fills the static table fields from the current world's resources and registers a hook that
 * empties them again on a static reset. Each table goes through LoadTable, which puts an empty
 * table in place of a failed one, so after loading no field is null. Before loading and after a
 * reset they are all null.
 */
#include "game/tables/GlobalExcelData.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

template <class T>
std::shared_ptr<T> LoadTable(const eng::BuiltinResources* resources, std::string_view name) {
    // This text survives only when there are no resources; otherwise a failing LoadExcelData
    // replaces it with its own reason.
    std::string error = "no world to load from";
    std::shared_ptr<T> table;
    if (resources) table = LoadExcelData<T>(*resources, std::string(name), error);
    if (!table) {
        eng::Log::Error(
            eng::Format("[GlobalExcelData] table \"{0}\" not loaded: {1}", name, error));
        // The substitute keeps the asset's name but has had neither its rows filled nor Init
        // called.
        table = std::make_shared<T>();
        table->name = std::string(name);
    }
    return table;
}

// Drops this class's share of each table; one still held elsewhere lives on. A new table field
// needs its line here too, or its old data outlasts a reset.
void ClearTables() {
    using G = GlobalExcelData;
    G::DeflanData.reset();
    G::dressupData.reset();
    G::slotData.reset();
    G::clashEquipData.reset();
    G::randomData.reset();
    G::skinData.reset();
    G::randomNameData.reset();
    G::eventThemeData.reset();
    G::rankingData.reset();
    G::globalExcelData.reset();
    G::characterAData.reset();
    G::themeData.reset();
    G::liveThemeData.reset();
    G::peopleData.reset();
    G::collectData.reset();
    G::dailyTaskData.reset();
    G::stickerData.reset();
    G::momentData.reset();
    G::tagData.reset();
    G::asyLoadingEffectData.reset();
    G::ootdData.reset();
    G::ootdRankExcelData.reset();
}

}  // namespace

void GlobalExcelData::LoadConfigDataTable() {
    // Loading may happen again after a reset, but the hook is registered a single time.
    eng::RunOnce([] { eng::StaticReset::Register(&ClearTables); });

    eng::World* world = eng::World::Current();
    // Without a world every table is logged as not loaded and left empty; loading itself still
    // finishes.
    const eng::BuiltinResources* res = world ? &world->resources() : nullptr;
    // The indexes below pair each row type with its asset name by position, so inserting a name in
    // the list shifts all the pairs after it.
    const auto& n = kTableNames;
    DeflanData = LoadTable<default_languageExcelData>(res, n[0]);
    dressupData = LoadTable<DressUpExcelData>(res, n[1]);
    slotData = LoadTable<SlotExcelData>(res, n[2]);
    clashEquipData = LoadTable<ClashEquipExcelData>(res, n[3]);
    randomData = LoadTable<random_dressupExcelData>(res, n[4]);
    skinData = LoadTable<SkinExcelData>(res, n[5]);
    randomNameData = LoadTable<RandomNameExcelData>(res, n[6]);
    eventThemeData = LoadTable<EventThemeExcelData>(res, n[7]);
    rankingData = LoadTable<RankingExcelData>(res, n[8]);
    // This runs without a null check because LoadTable always returns a table, if only an empty
    // one.
    rankingData->OnInit();
    globalExcelData = LoadTable<GlobalsExcelData>(res, n[9]);
    characterAData = LoadTable<random_characterAExcelData>(res, n[10]);
    themeData = LoadTable<ThemeExcelData>(res, n[11]);
    liveThemeData = LoadTable<liveThemeExcelData>(res, n[12]);
    peopleData = LoadTable<PeopleExcelData>(res, n[13]);
    collectData = LoadTable<collectionExcelData>(res, n[14]);
    dailyTaskData = LoadTable<DailyTaskExcelData>(res, n[15]);
    stickerData = LoadTable<stickerExcelData>(res, n[16]);
    momentData = LoadTable<momentExcelData>(res, n[17]);
    tagData = LoadTable<tagExcelData>(res, n[18]);
    asyLoadingEffectData = LoadTable<AsyLoadingEffectExcelData>(res, n[19]);
    ootdData = LoadTable<ootdExcelData>(res, n[20]);
    // Inside this class the bare name means the field, so the leading :: is needed to reach the
    // type.
    ootdRankExcelData = LoadTable<::ootdRankExcelData>(res, n[21]);
}
