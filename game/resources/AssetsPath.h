/*
 * Gives one name in code to the project path of each template and asset folder, so that callers
 * need not spell the strings. The constants are of two kinds: full paths ending in .prefab, which
 * name one template, and folder prefixes ending in a slash, which need a file name added. They are
 * compile-time values with no state and no order of use. Being plain character pointers, two of
 * them cannot be joined with + until one is a std::string, and == between them compares addresses,
 * not text.
 */
#pragma once
// Paths of every screen and item template and of the asset folders.
class AssetsPath {
public:
    // Start
    static constexpr const char* StartPanel = "Assets/Marquetta/Prefabs/Start/StartPanel.prefab";
    static constexpr const char* LoadingPanel =
        "Assets/Marquetta/Prefabs/Start/LoadingPanel.prefab";
    static constexpr const char* ChooseRole = "Assets/Marquetta/Prefabs/Start/ChooseRole.prefab";
    // Dress
    static constexpr const char* DressPanel = "Assets/Marquetta/Prefabs/Dress/DressPanel.prefab";
    // A separate template beside DressPanel, with its own file; changing one of the two strings
    // leaves the other as it was.
    static constexpr const char* DressPanel2 = "Assets/Marquetta/Prefabs/Dress/DressPanel2.prefab";
    static constexpr const char* PhotoPanel = "Assets/Marquetta/Prefabs/Dress/PhotoPanel.prefab";
    static constexpr const char* PhotoMain = "Assets/Marquetta/Prefabs/Dress/PhotoMain.prefab";
    static constexpr const char* ArchivePanel =
        "Assets/Marquetta/Prefabs/Dress/ArchivePanel.prefab";
    // Dress/Item
    static constexpr const char* PhotoItem = "Assets/Marquetta/Prefabs/Dress/Item/PhotoItem.prefab";
    static constexpr const char* DressItem = "Assets/Marquetta/Prefabs/Dress/Item/DressItem.prefab";
    // Main
    static constexpr const char* MainPanel = "Assets/Marquetta/Prefabs/Main/MainPanel.prefab";
    // As with DressPanel, the plain and the numbered name stand for two files.
    static constexpr const char* MainPanel2 = "Assets/Marquetta/Prefabs/Main/MainPanel2.prefab";
    static constexpr const char* PraisePanel = "Assets/Marquetta/Prefabs/Main/PraisePanel.prefab";
    static constexpr const char* SetPanel = "Assets/Marquetta/Prefabs/Main/SetPanel.prefab";
    static constexpr const char* CollectPanel = "Assets/Marquetta/Prefabs/Main/CollectPanel.prefab";
    static constexpr const char* SignPanel = "Assets/Marquetta/Prefabs/Main/SignPanel.prefab";
    static constexpr const char* TaskPanel = "Assets/Marquetta/Prefabs/Main/TaskPanel.prefab";
    static constexpr const char* RewardPanel = "Assets/Marquetta/Prefabs/Main/RewardPanel.prefab";
    static constexpr const char* ThemePopUp = "Assets/Marquetta/Prefabs/Main/ThemePopUp.prefab";
    static constexpr const char* SuitPopup = "Assets/Marquetta/Prefabs/Main/SuitPopup.prefab";
    static constexpr const char* GuideMaskPanel =
        "Assets/Marquetta/Prefabs/Main/GuideMaskPanel.prefab";
    static constexpr const char* GeneralTips = "Assets/Marquetta/Prefabs/Main/GeneralTips.prefab";
    // Main/Item
    static constexpr const char* CoinAni = "Assets/Marquetta/Prefabs/Main/Item/CoinAni.prefab";
    static constexpr const char* LanguageItem =
        "Assets/Marquetta/Prefabs/Main/Item/LanguageItem.prefab";
    // Moments
    static constexpr const char* MomentsPanel2 =
        "Assets/Marquetta/Prefabs/Moments/MomentsPanel2.prefab";
    static constexpr const char* MomentsAdd = "Assets/Marquetta/Prefabs/Moments/MomentsAdd.prefab";
    static constexpr const char* MomentsDialog =
        "Assets/Marquetta/Prefabs/Moments/MomentsDialog.prefab";
    static constexpr const char* MomentsGetDress =
        "Assets/Marquetta/Prefabs/Moments/MomentsGetDress.prefab";
    static constexpr const char* MomentsDetails =
        "Assets/Marquetta/Prefabs/Moments/MomentsDetails.prefab";
    // Moments/Item
    static constexpr const char* MomentsItem1 =
        "Assets/Marquetta/Prefabs/Moments/Item/MomentsItem1.prefab";
    // The three numbered items differ in the digit alone but have a constant each, so code that
    // picks one by number has to map the number to a constant.
    static constexpr const char* MomentsItem2 =
        "Assets/Marquetta/Prefabs/Moments/Item/MomentsItem2.prefab";
    static constexpr const char* MomentsItem3 =
        "Assets/Marquetta/Prefabs/Moments/Item/MomentsItem3.prefab";
    // The file is TagItem.prefab; the Moments prefix exists in the constant's name alone.
    static constexpr const char* MomentsTagItem =
        "Assets/Marquetta/Prefabs/Moments/Item/TagItem.prefab";
    // Code name and file name differ here too: the file is GetDressItem.prefab. It is not
    // MomentsGetDress, which lies one folder up.
    static constexpr const char* GetDressObj =
        "Assets/Marquetta/Prefabs/Moments/Item/GetDressItem.prefab";
    // PK
    static constexpr const char* PKChoose = "Assets/Marquetta/Prefabs/PK/PKChoose.prefab";
    static constexpr const char* PKLoading = "Assets/Marquetta/Prefabs/PK/PKLoading.prefab";
    static constexpr const char* PKEnd = "Assets/Marquetta/Prefabs/PK/PKEnd.prefab";
    static constexpr const char* PKScore = "Assets/Marquetta/Prefabs/PK/PKScore.prefab";
    static constexpr const char* PKEvents = "Assets/Marquetta/Prefabs/PK/PKEvents.prefab";
    // Points to RankUI.prefab, not to a file called RankPanel. The constant may be renamed freely,
    // while the string has to match the file.
    static constexpr const char* RankPanel = "Assets/Marquetta/Prefabs/PK/RankUI.prefab";
    static constexpr const char* RankEntrance = "Assets/Marquetta/Prefabs/PK/RankEntrance.prefab";
    // PK/Item
    static constexpr const char* PKEventItem =
        "Assets/Marquetta/Prefabs/PK/Item/PKEventItem.prefab";
    // Live
    static constexpr const char* LiveChoose = "Assets/Marquetta/Prefabs/Live/LiveChoose.prefab";
    static constexpr const char* LiveMain = "Assets/Marquetta/Prefabs/Live/LiveMain.prefab";
    static constexpr const char* LiveEnd = "Assets/Marquetta/Prefabs/Live/LiveEnd.prefab";
    static constexpr const char* LiveEffect = "Assets/Marquetta/Prefabs/Live/LiveEffect.prefab";
    static constexpr const char* SpeakToast = "Assets/Marquetta/Prefabs/Live/SpeakToast.prefab";
    // Live/Item
    static constexpr const char* LiveGiftItem =
        "Assets/Marquetta/Prefabs/Live/Item/LiveGiftItem.prefab";
    // The file has no Item suffix although it lies in the Item folder.
    static constexpr const char* LiveDialogItem =
        "Assets/Marquetta/Prefabs/Live/Item/LiveDialog.prefab";
    // OOTD
    static constexpr const char* OOTDEvents = "Assets/Marquetta/Prefabs/OOTD/OOTDEvents.prefab";
    static constexpr const char* OOTDEvents2 = "Assets/Marquetta/Prefabs/OOTD/OOTDEvents2.prefab";
    static constexpr const char* OOTDRank = "Assets/Marquetta/Prefabs/OOTD/OOTDRank.prefab";
    static constexpr const char* OOTDReward = "Assets/Marquetta/Prefabs/OOTD/OOTDReward.prefab";
    // The events and reward templates come in two forms each, the rank template in one.
    static constexpr const char* OOTDReward2 = "Assets/Marquetta/Prefabs/OOTD/OOTDReward2.prefab";
    // Tools
    static constexpr const char* NetWorkPanel =
        "Assets/Marquetta/Prefabs/Tools/NetWorkPanel.prefab";
    static constexpr const char* StarPar = "Assets/Marquetta/Prefabs/Tools/StarPar.prefab";
    static constexpr const char* GameTips = "Assets/Marquetta/Prefabs/Tools/GameTips.prefab";
    // Room/Item
    static constexpr const char* RoomItem = "Assets/Marquetta/Prefabs/Room/Item/RoomItem.prefab";
    // Lies under Assets/ZephFrameWork, while the other paths here start with Assets/Marquetta, so
    // a change of that common root must leave this one out. It does not belong to the Room folder
    // either.
    static constexpr const char* FeedBackPanel =
        "Assets/ZephFrameWork/FeedBack/Prefabs/FeedBackPanel.prefab";
    // Folders
    static constexpr const char* Path = "Assets/Marquetta/DynamicAssets/";
    // The closing slash lets a name follow directly: this prefix plus "a.png" gives
    // Assets/Marquetta/DynamicAssets/brevan/a.png. Without it the folder and file names would run
    // together.
    static constexpr const char* SkeletonPath = "Assets/Marquetta/DynamicAssets/brevan/";
    // A folder beside brevan, not inside it, so it cannot be reached by adding to SkeletonPath.
    static constexpr const char* SkeletonPath2 = "Assets/Marquetta/DynamicAssets/brevan_slt/";
    static constexpr const char* SoundPath = "Assets/Marquetta/DynamicAssets/Sound/";
    static constexpr const char* ShaderPath = "Assets/Marquetta/DynamicAssets/Shader/";
    // From here to SuitPath the folders share the Ui level. Each string is written out in full, so
    // moving Ui means editing all of them.
    static constexpr const char* DressPath = "Assets/Marquetta/DynamicAssets/Ui/Dress/";
    static constexpr const char* PhotoPath = "Assets/Marquetta/DynamicAssets/Ui/Photo/";
    // A folder prefix like its neighbours, though the name lacks the Path ending; PhotoItem, by
    // contrast, is a complete template path.
    static constexpr const char* PhotoSlt = "Assets/Marquetta/DynamicAssets/Ui/PhotoSlt/";
    static constexpr const char* PKChoosePath = "Assets/Marquetta/DynamicAssets/Ui/PKChoose/";
    static constexpr const char* PKThemePath = "Assets/Marquetta/DynamicAssets/Ui/PKTheme/";
    static constexpr const char* HeadIconPath = "Assets/Marquetta/DynamicAssets/Ui/HeadIcon/";
    static constexpr const char* RankPath = "Assets/Marquetta/DynamicAssets/Ui/Rank/";
    static constexpr const char* OOTDPath = "Assets/Marquetta/DynamicAssets/Ui/OOTD/";
    // Covers the Ui/PK folder alone. PKChoose and PKTheme are folders beside it and need their own
    // prefixes.
    static constexpr const char* PKPath = "Assets/Marquetta/DynamicAssets/Ui/PK/";
    static constexpr const char* LivePath = "Assets/Marquetta/DynamicAssets/Ui/Live/";
    static constexpr const char* EmojiPath = "Assets/Marquetta/DynamicAssets/Ui/Emoji/";
    static constexpr const char* SuitPath = "Assets/Marquetta/DynamicAssets/Ui/Suit/";
    // A folder in spite of its name, and under Prefabs where the rest of this group is under
    // DynamicAssets. The caller adds the file name with its extension: "PKEventItem.prefab" added
    // here gives the same path as the PKEventItem constant.
    static constexpr const char* PKThemeItem = "Assets/Marquetta/Prefabs/PK/Item/";
};
