#include "app/FeatureLinks.h"

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/daily/SignPanel.h"
#include "game/daily/TaskPanel.h"
#include "game/data/CollectManager.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/feedback/PraiseData.h"
#include "game/feedback/PraisePanel.h"
#include "game/home/HomeNav.h"
#include "game/home/MainPanel.h"
#include "game/home/StartPanel.h"
#include "game/live/LiveMain.h"
#include "game/moments/MomentsLinks.h"
#include "game/moments/MomentsManager.h"
#include "game/nav/Nav.h"
#include "game/ootd/OOTDLinks.h"
#include "game/ootd/OOTDRankManager.h"
#include "game/photo/PhotoLinks.h"
#include "game/photo/PhotoMain.h"
#include "game/pk/PKChoose.h"
#include "game/pk/PKEnd.h"
#include "game/pk/PKManager.h"
#include "game/pk/PKScore.h"
#include "game/pk/RankLinks.h"
#include "game/pk/RankManager.h"
#include "game/reward/RewardPanel.h"

#if GAME_DEBUG_OPTIONS
#include "game/debug/DebugBuild.h"
#include "game/debug/DebugOptions.h"
#include "game/services/GameConfig.h"
#endif

void FeatureLinks::Install() {
    // The rate-us reward grants its pieces through the wardrobe and shows them in the reward
    // popup; the duel result asks for the rate-us prompt after its first claim.
    PraiseLinks::addUnlockDress.Install([](int itemId, bool markNew) {
        DressManager::Instance()->AddUnlockDress(itemId, markNew);
    });
    PraiseLinks::showPraisePanel.Install([] { PraisePanel::Ins()->SetShow(); });
    PraiseLinks::showRewardPanel.Install(
        [](const std::vector<int>& kinds, const std::vector<int>& ids, const std::string& tag) {
            try {
                RewardPanel::Ins()->SetShow(3, CommonData::PopupArgs{{kinds, ids, tag}});
            } catch (const UiLoadError& e) {
                eng::Log::Error(std::string("FeatureLinks: no reward popup: ") + e.what());
            }
        });
    // The home popup queue opens its screens here; those not built yet are named and skipped.
    CommonLinks::popupOpener.Install([](const CommonData::PopupRequest& request) {
        if (request.screen == CommonData::PopupScreen::RewardPanel) {
            try {
                RewardPanel::Ins()->SetShow(1, request.args);
            } catch (const UiLoadError& e) {
                eng::Log::Error(std::string("FeatureLinks: no reward popup: ") + e.what());
            }
            return;
        }
        eng::Log::Warning("FeatureLinks: popup of slot " + std::to_string(request.slot) + " (" +
                          request.path + ") is not built yet");
    });
#if GAME_DEBUG_OPTIONS
    // A debug build: the run-mode object asks whether it is a GM build and opens the panel;
    // the panel's result test plays the home outfit against a random opponent, lost.
    GameConfigLinks::isGmBuild.Install(&DebugBuild::IsGmBuild);
    GameConfigLinks::startDebugPanel.Install(&DebugOptions::StartPanel);
    DebugLinks::pkResultTest.Install([] {
        PKManager* pk = PKManager::Instance();
        if (const auto& home = PersistentDataManager::Instance()->Data().homeDressRoleDataJson)
            pk->dressRoleData.DeepCopy(*home);
        pk->SetRandomCharacterA();
        if (MainPanel* panel = MainPanel::Live()) panel->Hide();
        PKEnd::Ins()->SetShow(PKManager::kLose, PKManager::kThemeMode);
    });
#endif
    // The screen manager's first screen; the title leads to the home screen and the
    // tutorial's first dress-up (closing into home), and boots the ranking, OOTD, collection
    // and Moments managers: each gets its StartLinks line here when it lands (the ranking
    // and OOTD boards have).
    Nav::ShowTitleScreen.Install([] { StartPanel::Ins()->SetShow(); });
    StartLinks::rankManagerInit.Install([] { RankManager::Instance()->Init(); });
    StartLinks::ootdRankManagerInit.Install([] { OOTDRankManager::Instance()->Init(); });
    StartLinks::showHome.Install([] { MainPanel::Ins()->SetShow(); });
    StartLinks::showFirstDressUp.Install(
        [](std::function<void()> close) { DressPanel::Ins()->SetShow(0, std::move(close)); });
    StartLinks::collectManagerInit.Install([] { CollectManager::Instance()->Init(); });
    // A wardrobe piece unlocked by an advert counts for the video suits that hold it.
    DressLinks::addAdDress.Install([](int id) { CollectManager::Instance()->AddAdDress(id); });
    StartLinks::momentsManagerInit.Install([] { MomentsManager::Instance()->Init(); });
    // The wardrobe lists the duel theme's pieces first.
    DressLinks::duelThemeId.Install([] { return PKManager::Instance()->ThemeID; });
    // The dress-up screen's duel modes.
    DressDuelLinks::init.Install([] { PKManager::Instance()->Init(); });
    DressDuelLinks::dressRoleData.Install([] { return &PKManager::Instance()->dressRoleData; });
    DressDuelLinks::setDressRoleData.Install(
        [](const DressRoleData& outfit) { PKManager::Instance()->SetPlayerOutfit(outfit); });
    DressDuelLinks::sceneId.Install([] { return PKManager::Instance()->SceneID; });
    DressDuelLinks::getDressScore.Install([] { return PKManager::Instance()->GetDressScore(); });
    DressDuelLinks::isOver.Install([] { return PKManager::Instance()->IsOver(); });
    DressDuelLinks::isCanSave.Install([] { return PKManager::Instance()->IsCanSave(); });
    DressDuelLinks::setRandomCharacterB.Install(
        [](int mode) { PKManager::Instance()->SetRandomCharacterB(mode); });
    DressDuelLinks::calculateScore.Install([] { PKManager::Instance()->CalculateScore(); });
    DressDuelLinks::getNowDressString.Install([] { PKManager::Instance()->GetNowDressString(); });
    // The tutorial's step counter: a first home save ends step 2 and stores step 3, so the
    // next launch goes straight home.
    DressLinks::overGuideForStep.Install(
        [](int step) { GuideManager::Instance()->OverGuideForStep(step, true); });
    DressLinks::saveGuideForStep.Install(
        [](int step) { GuideManager::Instance()->SaveGuideForStep(step); });
    // The dress-up screen: opened by home and by the title's first tutorial step; it goes
    // home after a home save.
    HomeNav::OpenDressPanel.Install(
        [](int mode, std::function<void()> close) { DressPanel::Ins()->SetShow(mode, close); });
    Nav::MainPanelSetShow.Install([] { MainPanel::Ins()->SetShow(); });
    // The photo studio: from the dress-up screen (and the duel result), and from home.
    Nav::PhotoMainSetShow.Install(
        [](const DressRoleData& outfit, std::function<void()> done, std::function<void()> back) {
            PhotoMain::Ins()->SetShow(std::move(back), outfit, std::move(done));
        });
    HomeNav::OpenPhotoMain.Install(
        [](std::function<void()> close, const DressRoleData& outfit, std::function<void()> done) {
            PhotoMain::Ins()->SetShow(std::move(close), outfit, std::move(done));
        });
    // The studio's hand-over to the Moments feature (PhotoLinks): the player's posts, their
    // count and like score come from the feed's model; the post composer, the feed screen
    // and the OOTD mark are installed here when their screens land.
    PhotoLinks::OwnPostCount.Install(
        [] { return static_cast<int>(MomentsManager::Instance()->momentsDataList3.size()); });
    PhotoLinks::LikeScore.Install([](const MomentsRecords::MomentsData& post) {
        return MomentsManager::GetLikeScore(&post);
    });
    PhotoLinks::AddPlayerOOTDMomentsData.Install(
        [](std::shared_ptr<MomentsRecords::MomentsData> post) {
            MomentsManager::Instance()->AddPlayerOOTDMomentsData(post);
        });
    PhotoLinks::SavePlayerMomentsData.Install(
        [] { MomentsManager::Instance()->SavePlayerMomentsData(); });
    // The feed's calls into the outfit-of-the-day event, and the event's into the feed.
    MomentsLinks::rankPhase.Install([] { return OOTDRankManager::Instance()->rankPhase; });
    MomentsLinks::GetIsDayTag.Install(
        [](int tagId) { return OOTDRankManager::Instance()->GetIsDayTag(tagId); });
    MomentsLinks::RankListChange.Install(
        [](int likes) { OOTDRankManager::Instance()->RankListChange(likes); });
    OOTDLinks::RandomMomentsDataByTag.Install([](const std::string& tag, bool reroll) {
        MomentsManager::Instance()->RandomMomentsDataByTag(tag, reroll);
    });
    OOTDLinks::GetOOTDMomentsData.Install(
        [] { return MomentsManager::Instance()->GetOOTDMomentsData(); });
    // The duel screens: the home duel button and the result's next duel open the theme
    // choice; a duel save opens the score reveal.
    HomeNav::OpenPKChoose.Install([] { PKChoose::Ins()->SetShow(); });
    Nav::PKChooseSetShow.Install([] { PKChoose::Ins()->SetShow(); });
    Nav::PKScoreSetShow.Install([](int mode) { PKScore::Ins()->SetShow(mode); });
    // The duel's result: the reveal opens it for the mode; the result is the scores'.
    Nav::PKEndSetShow.Install(
        [](int mode) { PKEnd::Ins()->SetShow(PKManager::Instance()->GetResult(), mode); });
    PKEndLinks::OpenPraise.Install([] { PraiseData::Instance()->openPraise(); });
    // The live show: the home live button opens the stored show behind the curtain.
    HomeNav::OpenLiveShow.Install([](int stage) { LiveMain::Ins()->LoadEffect(stage); });
    // The daily popups: the sign-in calendar while it runs, the tasks alone after it.
    HomeNav::OpenSignPanel.Install([] { SignPanel::Ins()->SetShow(); });
    HomeNav::OpenTaskPanel.Install([] { TaskPanel::Ins()->SetShow(); });
    // The ranking boards: a ranking duel's score, and the prize of ended boards, whose
    // boards go (and the next phase starts) once the popup's coins have landed.
    PKLinks::RankListChange.Install(
        [](int eventId, int points) { RankManager::Instance()->RankListChange(eventId, points); });
    RankLinks::ShowRankReward.Install([](int trophies, int diamonds, const std::vector<int>& ids,
                                         int phase, std::function<void()> landed) {
        try {
            RewardPanel::Ins()->SetShow(
                2, CommonData::PopupArgs{{trophies, diamonds, ids, std::string("ranking"), phase,
                                          std::move(landed)}});
            return true;
        } catch (const UiLoadError& e) {
            eng::Log::Error(std::string("FeatureLinks: no reward popup: ") + e.what());
            return false;
        }
    });
    // The outfit-of-the-day phase for the wardrobe, the studio and the dress-up screen; the
    // studio's entry without a picture; the curtain's drift of the board's rivals.
    DressLinks::ootdRankPhase.Install([] { return OOTDRankManager::Instance()->rankPhase; });
    PhotoLinks::MarkOOTDPhoto.Install([] { OOTDRankManager::Instance()->isOOTDPhotoFlag = true; });
    Nav::OOTDRankListChange.Install([] { OOTDRankManager::Instance()->RankListChange(); });
}
