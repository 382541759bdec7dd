/*
 * Time helpers without fields of their own, reached through the instance SingleTon keeps.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "game/frame/SingleTon.h"

class Tools : public SingleTon<Tools> {
public:
    int64_t ConverToTimeStamp(const eng::DateTime& time);
    int64_t GetNextDayTime(int days);
    std::string GetUTCTime();
};
