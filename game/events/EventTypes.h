#pragma once
// The ids of the event bus. An id is a value of one of these enumerations; the same
// number in two enumerations names two different events.
#include <string>

// The game's UI events. Values 2, 10, 12, 17, 18 and 20 carry no event; 2 has no name.
enum class FunctionType {
    LanguageClick = 0,     // (int) the chosen language index
    UpdateFunctionUI = 1,  // ()
    DressTypeClick = 3,    // (int) the slot tab
    ClickDollForDress,     // (int item id, bool worn)
    UpdateTrophy,          // ()
    UpdateDiamond,         // ()
    UpdateRedDot,          // ()
    UpdateHead,            // ()
    AddFans,               // ()
    AddSpeakToast,
    UpdateCollectUI,  // ()
    UpdateSuitUI,
    PhotoUpdateMaskPos,    // (float x, float y)
    PhotoUpdateItemIndex,  // (int) the sticker index
    HideDressUI,           // ()
    OpenMomentsPanel,      // (float) the upper position of the home feed strip
    UpdateItemScroll,
    InitTheme,
    MainThemeBanUI,  // (int) a ranking value
    MainThemeBanAdd,
};

// The outside-service readiness notice; its argument is an SDKInitSuccessType.
enum class SDKInitType {
    InitSuccess = 0,
};

// What became ready (1 is unused).
enum class SDKInitSuccessType {
    AttributionInitSuccess = 0,  // the attribution service delivered its first conversion data
    RewardInitSuccess = 2,
    InsertInitSuccess = 3,
    BannerInitSuccess = 4,
};

// A shown-advert counter was stored (no arguments).
enum class AdsEvent {
    广告次数变化 = 0,
};

// Member names, as the bus writes them in its messages; a value without a member reads
// as its number.
std::string EnumName(FunctionType value);
std::string EnumName(SDKInitType value);
std::string EnumName(SDKInitSuccessType value);
std::string EnumName(AdsEvent value);
