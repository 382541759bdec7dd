/*
 * Feeds advert impressions to the primary and secondary adapters and checks the revenue reported
 * to the publisher, analytics and attribution fakes and the running total kept in the preferences.
 * It also times the secondary adapter's load retries and the banner refresh. The fixture installs
 * both fakes and the unit ids before Init, so that the controller works with them. Results of SDK
 * callbacks appear only after a Step, whereas direct calls to ReportAdRevenue can be checked at
 * once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdsSdk.h"
#include "engine/platform/StandIns.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPrimaryPlatform.h"
#include "game/ads/AdsSecondaryPlatform.h"
#include "game/services/SDKID.h"
#include "tests/support/game/AdsFakes.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using nlohmann::json;

class RevenueTest : public servicestest::ServicesTest {
protected:
    RevenueTest() {
        Launch();
        eng::platform::SetPrimaryAds(primary);
        eng::platform::SetSecondaryAds(secondary);
        SDKID::PrimaryRewardVideoId = "r";
        SDKID::PrimaryInsertId = "i";
        SDKID::PrimaryBannerId = "b";
        AdsController::Init();
        // Lets the work that Init put off run, so that clearing the log afterwards leaves it empty
        // for the test.
        Step();
        fakes().log().Clear();
    }

    // "ads_revenue" events of the publisher bridge, as their JSON.
    std::vector<json> RevenueEvents() {
        std::vector<json> out;
        for (const auto& text : EventsNamed("ads_revenue")) out.push_back(json::parse(text));
        return out;
    }
    std::vector<json> AnalyticsEvents(const std::string& name) {
        std::vector<json> out;
        // The first argument is the event name and the second its parameters as JSON text, which
        // is parsed here.
        for (const auto& c : fakes().log().Calls("analytics", "LogEvent"))
            if (c.args[0] == name) out.push_back(json::parse(c.args[1].get<std::string>()));
        return out;
    }
    // Calls the fake's impression callback on the calling thread, so a test chooses the thread it
    // arrives on.
    void Impression(const json& map) { primary->impression(map); }

    // These initialisers run before the constructor body, so both fakes exist by the time it
    // installs them.
    std::shared_ptr<adstest::FakePrimaryAds> primary = std::make_shared<adstest::FakePrimaryAds>();
    std::shared_ptr<adstest::FakeSecondaryAds> secondary =
        std::make_shared<adstest::FakeSecondaryAds>();
};

TEST_F(RevenueTest, ImpressionFromAnSdkThreadIsReportedOnTheMainThread) {
    adstest::OnWorker([&] {
        Impression({{"tpAdUnitId", "r"}, {"format", "Reward"}, {"ecpm", 20}});
    });
    // Until the main thread steps, nothing is reported and no total is stored.
    EXPECT_TRUE(RevenueEvents().empty());
    EXPECT_FALSE(prefs().HasKey(AdsPlatformBase::kRevenueKey));
    Step();
    ASSERT_EQ(RevenueEvents().size(), 1u);
    // The ecpm is a price for a thousand impressions: 20 / 1000 is 0.02.
    EXPECT_FLOAT_EQ(RevenueEvents()[0]["revenue"].get<float>(), 0.02f);
    EXPECT_EQ(RevenueEvents()[0]["adzcode"], "Reward");
    EXPECT_EQ(AnalyticsEvents("Ad_Impression_Revenue").size(), 1u);
    auto attribution = fakes().log().Calls("attributionRevenue", "LogAdRevenue");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].args[4]["placement"], "place");
    EXPECT_EQ(attribution[0].args[4]["ad_unit"], "r");
}

TEST_F(RevenueTest, PrimaryImpressionMaps) {
    struct Case {
        const char* name;
        json map;
        bool reported;
        float revenue;
        std::string adzcode;
        std::string unitName;
    };
    // An ecpm of 250 is dropped altogether, while a missing one is reported as 0. Text is
    // converted, so "1.5" gives 0.0015. Without a unit id the adzcode is empty even though a
    // format is given. A bidding network is named "Bidding" in place of its source name.
    std::vector<Case> cases = {
        {"ecpm above 200",
         {{"tpAdUnitId", "r"}, {"format", "Reward"}, {"ecpm", 250}},
         false,
         0,
         "",
         ""},
        {"ecpm as text",
         {{"tpAdUnitId", "r"}, {"format", "Reward"}, {"ecpm", "1.5"}},
         true,
         0.0015f,
         "Reward",
         ""},
        {"no unit id", {{"format", "Banner"}, {"ecpm", 3}}, true, 0.003f, "", ""},
        {"no ecpm", {{"tpAdUnitId", "r"}, {"format", "Inter"}}, true, 0, "Inter", ""},
        {"bidding",
         {{"tpAdUnitId", "r"},
          {"format", "Inter"},
          {"ecpm", 1},
          {"adSourceName", "net"},
          {"isBiddingNetwork", true}},
         true,
         0.001f,
         "Inter",
         "Bidding"},
        {"not bidding",
         {{"tpAdUnitId", "r"},
          {"format", "Inter"},
          {"ecpm", 1},
          {"adSourceName", "net"},
          {"isBiddingNetwork", false}},
         true,
         0.001f,
         "Inter",
         "net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing otherwise, and the counts below would include earlier cases.
        fakes().log().Clear();
        Impression(c.map);
        Step();
        auto events = RevenueEvents();
        ASSERT_EQ(events.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(AnalyticsEvents("ad_impression").size(), c.reported ? 1u : 0u);
        // A dropped impression has no event to look into.
        if (!c.reported) continue;
        EXPECT_NEAR(events[0]["revenue"].get<float>(), c.revenue, 1e-7);
        EXPECT_EQ(events[0]["adzcode"], c.adzcode);
        EXPECT_EQ(AnalyticsEvents("ad_impression")[0]["ad_unit_name"], c.unitName);
    }
}

TEST_F(RevenueTest, ObjectToFloat) {
    struct Case {
        json value;
        float expected;
    };
    // Text that is a number as a whole keeps its fraction, but "12.5a" gives only the leading 12.
    // JSON null and text without a leading number give 0.
    for (const Case& c : {Case{nullptr, 0}, Case{2.5, 2.5f}, Case{"1.5", 1.5f}, Case{"12.5a", 12},
                          Case{"abc", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_FLOAT_EQ(AdsPrimaryPlatform::ObjectToFloat(&c.value), c.expected);
    }
    // A null pointer, as opposed to a pointer to a JSON null, gives 0 too.
    EXPECT_EQ(AdsPrimaryPlatform::ObjectToFloat(nullptr), 0);
}

TEST_F(RevenueTest, TotalIsSentOnceItReachesOneCent) {
    AdsSecondaryPlatform adapter;
    eng::platform::SecondaryAdInfo info;
    info.format = "REWARDED";
    info.revenue = 0.004;
    // Two reports add up to 0.008, below the limit of 0.01, so they are only stored. The third
    // makes 0.012; that whole sum is sent and the stored total starts again at 0.
    adapter.ReportAdRevenue(info, "");
    adapter.ReportAdRevenue(info, "");
    EXPECT_TRUE(AnalyticsEvents("Total_Ads_Revenue_001").empty());
    EXPECT_NEAR(prefs().GetFloat(AdsPlatformBase::kRevenueKey), 0.008f, 1e-6);
    adapter.ReportAdRevenue(info, "");
    auto totals = AnalyticsEvents("Total_Ads_Revenue_001");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_NEAR(totals[0]["value"].get<float>(), 0.012f, 1e-6);
    EXPECT_EQ(totals[0]["currency"], "USD");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().GetFloat(AdsPlatformBase::kRevenueKey, -1), 0.0f);
}

TEST_F(RevenueTest, SecondaryRevenueIsRoundedToSevenPlaces) {
    AdsSecondaryPlatform adapter;
    eng::platform::SecondaryAdInfo info;
    info.format = "INTER";
    info.revenue = 0.00123456789;
    adapter.ReportAdRevenue(info, "cid");
    ASSERT_EQ(RevenueEvents().size(), 1u);
    // 0.00123456789 to seven decimal places is 0.0012346.
    EXPECT_FLOAT_EQ(RevenueEvents()[0]["revenue"].get<float>(), 0.0012346f);
    EXPECT_EQ(RevenueEvents()[0]["creative_id_third"], "cid");
}

// The secondary adapter's load retries, started as for the secondary-ads test group.
class SecondaryRetryTest : public RevenueTest {
protected:
    // The adapter gets its ids first; then the SDK reports that it is up, and the Step lets the
    // first loads happen. Clearing the calls leaves only retries to be counted.
    SecondaryRetryTest() {
        adapter = std::make_shared<AdsSecondaryPlatform>();
        adapter->InitAdId("sr", "si", "", "");
        secondary->initialized();
        Step();
        secondary->calls.Clear();
    }
    // Real seconds until the adapter asks for `call` again.
    double SecondsUntil(const std::string& call) {
        // Compares with the count at the start, so earlier loads do not matter. The limit is 1000
        // steps of 0.1 s, or 100 s, longer than the longest delay of 64 s; -1 means that no call
        // came.
        int before = secondary->calls.Count(call);
        for (int tenth = 1; tenth <= 1000; ++tenth) {
            Step(0.1);
            if (secondary->calls.Count(call) > before) return tenth / 10.0;
        }
        return -1;
    }
    std::shared_ptr<AdsSecondaryPlatform> adapter;
};

TEST_F(SecondaryRetryTest, FailedLoadsBackOffAndALoadedInterstitialResetsTheDelay) {
    std::vector<double> waits;
    for (int i = 0; i < 3; ++i) {
        // Each failure in a row doubles the delay: 2, 4, then 8 seconds.
        secondary->reward.loadFailed("sr", "{}");
        waits.push_back(SecondsUntil("LoadRewarded"));
    }
    // Each callback is posted to the next frame, so a wait may end a frame late.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NEAR(waits[0], 2, 0.25);
    EXPECT_NEAR(waits[1], 4, 0.25);
    EXPECT_NEAR(waits[2], 8, 0.25);

    // The delay is shared by both kinds of advert: an interstitial that loads brings the next
    // reward retry back to 2 s.
    secondary->insert.loaded("si", {});
    Step();
    secondary->reward.loadFailed("sr", "{}");
    EXPECT_NEAR(SecondsUntil("LoadRewarded"), 2, 0.25);

    // 2 to the power of 6 is 64, and the delay grows no further: a ninth attempt waits 64 s as
    // well, not 512.
    EXPECT_FLOAT_EQ(AdsSecondaryPlatform::RetryDelay(6), 64);
    EXPECT_FLOAT_EQ(AdsSecondaryPlatform::RetryDelay(9), 64);
}

TEST_F(RevenueTest, BannerLoadedWhileNotWantedIsHiddenOnEveryRefresh) {
    AdsController::isAutoShowBanner = false;
    // Looks for a first call rather than an additional one, so it relies on the calls being
    // cleared at the start of each round.
    auto secondsUntil = [&](const std::string& call) {
        for (int s = 1; s <= 40; ++s) {
            Step(1.0);
            if (primary->calls.Count(call) > 0) return s;
        }
        return -1;
    };
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        primary->calls.Clear();
        // Refreshes are 30 s apart and the new banner is loaded 3 s after the old one is
        // destroyed. The second round starts at that load, so 27 s remain.
        EXPECT_NEAR(secondsUntil("DestroyBanner"), refresh == 0 ? 30 : 27, 1);
        EXPECT_EQ(secondsUntil("LoadBanner"), 3);
        // The load succeeds while the banner is not wanted, so it must be hidden once in each
        // round and never displayed.
        primary->banner.loaded("b");
        Step();
        EXPECT_EQ(primary->calls.Count("HideBanner"), 1);
        EXPECT_EQ(primary->calls.Count("DisplayBanner"), 0);
    }
}

}  // namespace
