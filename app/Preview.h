#pragma once
// `game --preview NAME --screenshot FILE`: draws one template of content/templates, headless,
// on the 1080 x 1920 screen of a booted game scene, and saves the picture.
//
// NAME is the template's file under content/templates without ".json" ("Main/GeneralTips")
// or its asset path. A screen (a template whose root carries a screen component) is loaded
// onto the canvas of its layer and initialised as the game opens it; any other template (an
// item) is placed in the middle of "UICanvas". Every missing sprite, font, term or child the
// template names is logged; the run exits with 1 when anything is missing or an error is
// logged, and with 2 on a bad name.
#include "app/AppOptions.h"

int RunPreview(AppOptions options);
