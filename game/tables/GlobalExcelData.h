#pragma once
// The config tables of the game, one static field per loaded table. LoadConfigDataTable
// fills them once at start-up; afterwards they are read-only.
#include <array>
#include <memory>
#include <string_view>

#include "tables/ExcelTables.h"

class GlobalExcelData {
public:
    static inline std::shared_ptr<default_languageExcelData> DeflanData;
    static inline std::shared_ptr<DressUpExcelData> dressupData;
    static inline std::shared_ptr<SlotExcelData> slotData;
    static inline std::shared_ptr<ClashEquipExcelData> clashEquipData;
    static inline std::shared_ptr<random_dressupExcelData> randomData;
    static inline std::shared_ptr<SkinExcelData> skinData;
    static inline std::shared_ptr<RandomNameExcelData> randomNameData;
    static inline std::shared_ptr<EventThemeExcelData> eventThemeData;
    static inline std::shared_ptr<RankingExcelData> rankingData;
    static inline std::shared_ptr<GlobalsExcelData> globalExcelData;
    static inline std::shared_ptr<random_characterAExcelData> characterAData;
    static inline std::shared_ptr<ThemeExcelData> themeData;
    static inline std::shared_ptr<liveThemeExcelData> liveThemeData;
    static inline std::shared_ptr<PeopleExcelData> peopleData;
    static inline std::shared_ptr<collectionExcelData> collectData;
    static inline std::shared_ptr<DailyTaskExcelData> dailyTaskData;
    static inline std::shared_ptr<stickerExcelData> stickerData;
    static inline std::shared_ptr<momentExcelData> momentData;
    static inline std::shared_ptr<tagExcelData> tagData;
    static inline std::shared_ptr<AsyLoadingEffectExcelData> asyLoadingEffectData;
    static inline std::shared_ptr<ootdExcelData> ootdData;
    // The field shares its name with its class, so the type is named from the global scope.
    static inline std::shared_ptr<::ootdRankExcelData> ootdRankExcelData;

    // The asset names in load order.
    static constexpr std::array<std::string_view, 22> kTableNames{"default_language",
                                                                  "dressup",
                                                                  "slot",
                                                                  "ClashEquip",
                                                                  "random_dressup",
                                                                  "Skin",
                                                                  "RandomName",
                                                                  "EventTheme",
                                                                  "Ranking",
                                                                  "Globals",
                                                                  "random_characterA",
                                                                  "Theme",
                                                                  "liveTheme",
                                                                  "People",
                                                                  "collection",
                                                                  "DailyTask",
                                                                  "sticker",
                                                                  "moment",
                                                                  "tag",
                                                                  "AsyLoadingEffect",
                                                                  "ootd",
                                                                  "ootdRank"};

    // Loads the 22 tables by name from the current world's built-in resources, in the
    // order above, indexing each as it arrives ("Ranking" also builds its reward lists,
    // before "Globals" is read). A table that cannot be loaded is logged as an error and
    // left empty, so lookups answer "no row" instead of failing later.
    static void LoadConfigDataTable();
};
