#pragma once
// The toast tips the outside services show (no advert ready, feedback sent or not):
// GameTipsPool's, unless a test installs its own shower to read them back.
#include <functional>

class ServiceTips {
public:
    using Shower = std::function<void(int termId)>;
    static void SetShower(Shower shower);
    static void Show(int termId);
};
