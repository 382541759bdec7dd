/*
 * Turns the studio's composition into a photo. The studio first drops what may not be shown and
 * hides its bars, then the layout is recorded. From there an OOTD entry is submitted without a
 * picture, while the other path crops the screen in a routine and hands record and texture to the
 * finished-photo panel. The input blocker goes up before the record is built and has to come down
 * again on each way out.
 */
#include "game/photo/PhotoCapture.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CommonData.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/overlays/LoadingPanel.h"
#include "game/photo/PhotoLinks.h"
#include "game/photo/PhotoPanel.h"
#include "game/photo/PhotoStudio.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/TimeTool.h"
#include "game/toolbox/Tools.h"
#include "game/ui/UiManager.h"

namespace PhotoCapture {

namespace {

void SetBlocker(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(on, 0);
}

// Actions that may run after the studio is gone ask for it through its handle first.
std::function<void(void (*)(PhotoStudio&))> Later(PhotoStudio& studio) {
    // The cast yields null for a handle whose script is gone, and the action is then skipped.
    eng::Handle<eng::Script> script = studio.StudioScript();
    return [script](void (*f)(PhotoStudio&)) {
        if (auto* s = dynamic_cast<PhotoStudio*>(script.get())) f(*s);
    };
}

bool IsOOTDEntry() {
    return DressManager::Instance()->panelType == kOOTDMode;
}

}  // namespace

void CapturePhoto(PhotoStudio& studio) {
    // Runs before a path is chosen, so an OOTD submit and a failed crop count as well.
    for (const std::string& id : GameServicesManager::AchievementIds(kPhotoAchievementRole))
        GameServicesManager::UnlockAchievement(id);
    // May close stickers and swap the background or pose, so it has to run before the composition
    // is read, or the record would still list them.
    studio.PrepareCapture();
    SetBlocker(true);
    PhotoLayout::Composition composition = studio.CurrentComposition();
    // The count is taken before this post joins the others: with 3 posts so far the record gets id
    // 3.
    composition.postId = PhotoLinks::OwnPostCount();
    std::shared_ptr<PhotoLayout::Record> record = PhotoLayout::Build(composition);
    if (IsOOTDEntry()) AnalyticsController::AnalyticsOOTD_start("edit");
    if (IsOOTDEntry() && CommonData::Instance()->ootdShow == std::string("B")) {
        SubmitOOTD(studio, record);
        return;
    }
    auto later = Later(studio);
    eng::Script* host = studio.StudioScript();
    // Without a host nothing can run the routine, and without a frame there is nothing to crop.
    // The callback that lowers the blocker will not run, so it is lowered here.
    if (!host || !composition.frame) {
        SetBlocker(false);
        return;
    }
    host->StartRoutine(Tools::Instance()->CropTexture(
        composition.frame, {}, [record, later](std::shared_ptr<eng::Texture> texture) {
            // Lowered before the texture is tested, so a failed crop gives input back too.
            SetBlocker(false);
            if (!texture) {
                later([](PhotoStudio& s) { s.ShowEditUI(); });
                return;
            }
            PhotoPanel::Ins()->SetShow(
                record, texture, [later] { later([](PhotoStudio& s) { s.CloseForDone(); }); },
                [later] { later([](PhotoStudio& s) { s.ShowEditUI(); }); });
        }));
}

void SubmitOOTD(PhotoStudio& studio, const std::shared_ptr<PhotoLayout::Record>& record) {
    PhotoLinks::MarkOOTDPhoto();
    SetBlocker(false);
    PersistentDataJson& data = PersistentDataManager::Instance()->Data();
    data.ootdMomentsID = record->id;
    auto info = std::make_shared<MomentsRecords::MomentsInfo>();
    info->likeCount = 0;
    info->isPlayer = true;
    info->headIconId = data.headIconId;
    info->headName = data.playerName;
    const int phase = DressLinks::ootdRankPhase();
    const int tag = GlobalExcelData::ootdData ? GlobalExcelData::ootdData->GetTagID(phase) : 0;
    info->tagPath = std::to_string(tag);
    info->startTime = TimeTool::DateTimeToLocalTimeStamp(TimeTool::GetCurrentLocalDateTime());
    // Attached before the record is written as JSON, scored and added to the posts, so all three
    // see the author's data.
    record->momentsInfo = info;
    if (data.gameStatistical) data.gameStatistical->momentsCutCount += 1;
    AnalyticsController::Analyticselement_result(PhotoLayout::ToJson(*record), *info->tagPath,
                                                 PhotoLinks::LikeScore(*record));
    PhotoLinks::AddPlayerOOTDMomentsData(record);
    PhotoLinks::SavePlayerMomentsData();
    PersistentDataManager::Instance()->Save();
    auto later = Later(studio);
    LoadingPanel::Ins()->SetAniShow([later] { later([](PhotoStudio& s) { s.CloseForDone(); }); },
                                    [] { PhotoLinks::MomentsPanel2SetShow(0, false); });
}

}  // namespace PhotoCapture
