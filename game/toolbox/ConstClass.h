/*
 * Compile-time string constants, kept in one place so that code using a shared name cannot drift
 * apart in spelling; nothing here holds state.
 */
#pragma once
// Fixed names the doll and the tutorial share.
class ConstClass {
public:
    static constexpr const char* DefaultRole = "24301001";
    static constexpr const char* DefaultAnim = "idle1";
    static constexpr const char* DefaultSkeletonName = "fashion_SkeletonData";
    static constexpr const char* DefaultSkeletonMatName = "fashion_Material";
    static constexpr const char* GuideModuleStep = "GuideModuleStep";
    static constexpr const char* TriggerGuidesData = "TriggerGuidesData";
};
