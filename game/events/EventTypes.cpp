/*
 * Turns event enumeration values into the names the bus puts in its messages. The overload is
 * picked by the enumeration's type, which EventId remembers through a function pointer, so value 0
 * reads as "LanguageClick" in one enumeration and "InitSuccess" in another. A value without a
 * member falls out of its switch and is written as a number.
 */
#include "game/events/EventTypes.h"

namespace {
std::string Number(int value) {
    return std::to_string(value);
}
}  // namespace

std::string EnumName(FunctionType value) {
    // With no default label, a compiler that warns about unhandled enumerators can point out a
    // member added to the enumeration but not here. Until it gets a case, such a member would show
    // up in messages as its number.
    switch (value) {
        case FunctionType::LanguageClick:
            return "LanguageClick";
        case FunctionType::UpdateFunctionUI:
            return "UpdateFunctionUI";
        case FunctionType::DressTypeClick:
            return "DressTypeClick";
        case FunctionType::ClickDollForDress:
            return "ClickDollForDress";
        case FunctionType::UpdateTrophy:
            return "UpdateTrophy";
        case FunctionType::UpdateDiamond:
            return "UpdateDiamond";
        case FunctionType::UpdateRedDot:
            return "UpdateRedDot";
        case FunctionType::UpdateHead:
            return "UpdateHead";
        case FunctionType::AddFans:
            return "AddFans";
        case FunctionType::AddSpeakToast:
            return "AddSpeakToast";
        case FunctionType::UpdateCollectUI:
            return "UpdateCollectUI";
        case FunctionType::UpdateSuitUI:
            return "UpdateSuitUI";
        case FunctionType::PhotoUpdateMaskPos:
            return "PhotoUpdateMaskPos";
        case FunctionType::PhotoUpdateItemIndex:
            return "PhotoUpdateItemIndex";
        case FunctionType::HideDressUI:
            return "HideDressUI";
        case FunctionType::OpenMomentsPanel:
            return "OpenMomentsPanel";
        case FunctionType::UpdateItemScroll:
            return "UpdateItemScroll";
        case FunctionType::InitTheme:
            return "InitTheme";
        case FunctionType::MainThemeBanUI:
            return "MainThemeBanUI";
        case FunctionType::MainThemeBanAdd:
            return "MainThemeBanAdd";
    }
    // Reached by a number cast to the enumeration that has no member: 2 gives "2".
    return Number(static_cast<int>(value));
}

std::string EnumName(SDKInitType value) {
    switch (value) {
        case SDKInitType::InitSuccess:
            return "InitSuccess";
    }
    return Number(static_cast<int>(value));
}

std::string EnumName(SDKInitSuccessType value) {
    // These values travel as the argument of SDKInitType::InitSuccess and are not ids themselves;
    // EventId has no constructor for them. The unused 1 reads as "1".
    switch (value) {
        case SDKInitSuccessType::AttributionInitSuccess:
            return "AttributionInitSuccess";
        case SDKInitSuccessType::RewardInitSuccess:
            return "RewardInitSuccess";
        case SDKInitSuccessType::InsertInitSuccess:
            return "InsertInitSuccess";
        case SDKInitSuccessType::BannerInitSuccess:
            return "BannerInitSuccess";
    }
    return Number(static_cast<int>(value));
}

std::string EnumName(AdsEvent value) {
    switch (value) {
        case AdsEvent::广告次数变化:
            return "广告次数变化";
    }
    return Number(static_cast<int>(value));
}
