#pragma once
// The store's in-app review flow: request it, then launch it with the review information,
// as a routine of the GameConfig object. Failures only log; the player sees nothing.
#include "engine/core/Routine.h"

class AppReview {
public:
    // NativeController.OpenReview; nothing in the game calls it.
    static void OpenReview();
    // What the Android platform's OpenReview runs.
    static void OpenAndroidReview();
    // Makes OpenAndroidReview the Android platform's review opener.
    static void Install();
    static eng::Routine ReviewFlowRoutine();
};
