// dollgallery: the doll, its outfits, its skins, every piece of every slot and every
// animation, drawn headless from the packed content into PNG sheets (README.md).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Capture.h"
#include "game/data/OutfitText.h"
#include "game/doll/DollManager.h"
#include "tools/dollgallery/DollStage.h"

namespace {

// One canvas unit is one pixel, so a cell is 250 by 640 pixels and a full row 2000 wide.
constexpr int kCellW = 250, kCellH = 640, kColumns = 8;
constexpr float kScale = 0.38f;
const eng::Color kBackdrop{0.996f, 0.953f, 0.969f, 1};

using Outfit = OrderedMap<int, int>;

// Slots are numbered from 1: the first value of the text goes to slot 1, the second to slot 2.
Outfit FromText(const std::string& text) {
    Outfit outfit;
    std::vector<int> values = OutfitText::Split(text);
    for (size_t i = 0; i < values.size(); ++i) outfit[static_cast<int>(i) + 1] = values[i];
    return outfit;
}

Outfit DefaultOutfit() {
    return FromText(GlobalExcelData::globalExcelData->GetParam1("Default_dressup"));
}

// Puts `id` into its slot the way the wardrobe would: a dress pushes out the top and
// bottom, a top or bottom the dress, a coat the jacket and the other way round.
void Put(Outfit& outfit, int slot, int id) {
    // An emptied slot keeps its key, with -1 as the value. Putting on a dress (slot 5) leaves 3
    // and 4 at -1; a later top sets 5 to -1 but does not bring the bottom back.
    auto clear = [&](int s) { outfit[s] = -1; };
    if (slot == 5) clear(3), clear(4);
    if (slot == 3 || slot == 4) clear(5);
    if (slot == 6) clear(7);
    if (slot == 7) clear(6);
    outfit[slot] = id;
}

std::vector<int> PiecesOf(int slot) {
    std::vector<int> out;
    for (const auto& row : GlobalExcelData::dressupData->items)
        if (row.SlotID == slot) out.push_back(row.id);
    return out;
}

// The generator keeps its state from one outfit to the next, so a seed fixes the whole series.
// Adding, removing or reordering a draw changes what is picked after it.
Outfit RandomOutfit(std::mt19937& rng, int skin) {
    Outfit outfit = DefaultOutfit();
    outfit[1] = skin;
    auto pick = [&](int slot) {
        auto ids = PiecesOf(slot);
        return ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(rng)];
    };
    auto chance = [&](int percent) {
        // Draws 0 to 99, so chance(40) is true for 0 to 39, forty values of a hundred.
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    Put(outfit, 2, pick(2));
    if (chance(40)) {
        Put(outfit, 5, pick(5));
    } else {
        Put(outfit, 3, pick(3));
        Put(outfit, 4, pick(4));
    }
    if (chance(30)) Put(outfit, chance(50) ? 6 : 7, pick(chance(50) ? 6 : 7));
    for (int slot : {8, 9}) Put(outfit, slot, pick(slot));
    // When the chance fails, the slot keeps its value from the default outfit; it is not emptied.
    for (int slot = 10; slot <= 17; ++slot)
        if (chance(35)) Put(outfit, slot, pick(slot));
    for (int slot : {18, 19, 20})
        if (chance(30)) Put(outfit, slot, pick(slot));
    for (int slot = 21; slot <= 26; ++slot) Put(outfit, slot, pick(slot));
    return outfit;
}

void Dress(DollView& doll, const Outfit& outfit) {
    doll.ClearAllSlot();
    doll.BodyColorID(1);
    doll.WearOn("24301001", true);
    doll.WearOnForDress(outfit);
}

// Runs two frames (the clash routines hide what the outfits cover) and saves the third.
bool SaveFrame(dollstage::DollStage& stage, const std::string& path) {
    stage.Step();
    stage.Step();
    std::string error;
    if (!eng::render::SavePng(stage.Draw(), path, error)) {
        std::fprintf(stderr, "dollgallery: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("dollgallery: %s\n", path.c_str());
    return true;
}

struct Sheet {
    // The row count rounds up: 22 dolls give 8 columns and (22 + 7) / 8 = 3 rows, a stage of 2000
    // by 1920. The count must be at least 1, or the stage has no size.
    explicit Sheet(const std::string& data, int count)
        : columns(std::min(count, kColumns)),
          rows((count + kColumns - 1) / kColumns),
          stage(data, columns * kCellW, rows * kCellH) {
        stage.Backdrop(kBackdrop);
    }
    // The number of dolls so far picks the cell, row by row from the upper left, so there must be
    // no more calls than the count given to the constructor. A null outfit leaves the dressing to
    // the caller.
    DollView& Add(const Outfit* outfit) {
        int i = static_cast<int>(dolls.size());
        // Cell centres, measured from the canvas centre with y up. With 3 columns x is -250, 0 and
        // 250; with 3 rows y is 640, 0 and -640.
        float x = (static_cast<float>(i % columns) + 0.5f) * kCellW - columns * kCellW / 2.0f;
        float y = rows * kCellH / 2.0f - (static_cast<float>(i / columns) + 0.5f) * kCellH;
        auto* holder = stage.Holder("Cell" + std::to_string(i), {x, y});
        auto doll = DollManager::Instance()->CreateDollDress(holder, false);
        doll->SetScale(kScale);
        doll->SetPosition({0, -kCellH / 2.0f + 40, 0});
        if (outfit) Dress(*doll, *outfit);
        dolls.push_back(doll);
        return *doll;
    }
    bool Save(const std::string& path) { return SaveFrame(stage, path); }
    // Declared before the stage, because members are initialised in declaration order and the
    // stage's size is computed from these. The dolls come after it, so the sheet lets go of them
    // before the world is destroyed.
    int columns, rows;
    dollstage::DollStage stage;
    std::vector<std::shared_ptr<DollView>> dolls;
};

bool BaseSheet(const std::string& data, const std::string& out) {
    Sheet sheet(data, 3);
    sheet.Add(nullptr).BodyColorID(1);
    Outfit standard = DefaultOutfit();
    sheet.Add(&standard);
    Outfit layered = standard;
    // The ids are 100000 + slot * 100 + n: {2, 4} is 100204. Slot 5 empties 3 and 4 of the
    // standard outfit, and slot 6 empties 7.
    for (auto [slot, n] : {std::pair{2, 4},
                           {5, 2},
                           {6, 1},
                           {9, 3},
                           {10, 1},
                           {11, 2},
                           {14, 2},
                           {16, 1},
                           {17, 1},
                           {18, 1},
                           {19, 1}})
        Put(layered, slot, 100000 + slot * 100 + n);
    sheet.Add(&layered);
    return sheet.Save(out + "/base.png");
}

bool FaceSheet(const std::string& data, const std::string& out) {
    // The dress-up screen's hair and face zoom: the face must sit in the middle.
    dollstage::DollStage stage(data, 720, 720);
    stage.Backdrop(kBackdrop);
    auto doll = DollManager::Instance()->CreateDollDress(stage.Holder("Zoom", {0, 0}), false);
    Dress(*doll, DefaultOutfit());
    doll->SetScale(1.6f);
    doll->SetPosition({-6, -2146, 0});
    return SaveFrame(stage, out + "/face.png");
}

bool SkinSheet(const std::string& data, const std::string& out, unsigned seed) {
    std::mt19937 rng(seed);
    // Read before this function has a stage, so an earlier one must have loaded the tables. The
    // reference is not used after the Sheet below loads them again.
    const auto& skins = GlobalExcelData::skinData->items;
    std::vector<Outfit> outfits;
    for (const auto& skin : skins) outfits.push_back(RandomOutfit(rng, skin.id));
    Sheet sheet(data, static_cast<int>(outfits.size()));
    for (const Outfit& o : outfits) sheet.Add(&o);
    return sheet.Save(out + "/skins.png");
}

bool SlotSheets(const std::string& data, const std::string& out) {
    bool ok = true;
    // Every sheet's stage loads the tables again: keep copies of what the loop reads.
    std::vector<std::pair<int, std::string>> slots;
    for (const auto& row : GlobalExcelData::slotData->items)
        slots.emplace_back(row.id, row.SlotName);
    for (const auto& [slotId, slotName] : slots) {
        std::vector<Outfit> outfits;
        for (int id : PiecesOf(slotId)) {
            Outfit o = DefaultOutfit();
            if (slotId == 1)
                o[1] = id;
            else
                Put(o, slotId, id);
            outfits.push_back(o);
        }
        // A sheet for no dolls would have zero columns.
        if (outfits.empty()) continue;
        Sheet sheet(data, static_cast<int>(outfits.size()));
        for (const Outfit& o : outfits) sheet.Add(&o);
        char name[64];
        std::snprintf(name, sizeof name, "/slot_%02d_%s.png", slotId, slotName.c_str());
        // Save stands left of &&, so a failed sheet does not stop the later ones from being drawn.
        ok = sheet.Save(out + name) && ok;
    }
    return ok;
}

bool AnimationSheet(const std::string& data, const std::string& out) {
    std::vector<std::string> names{"idle1",  "idle0",  "fankui1",  "fankui2",  "tap1",
                                   "tap2",   "tap3",   "dazhaohu", "xingfeng", "shibai",
                                   "feiwen", "dance1", "dance2",   "dance3"};
    for (int p = 1; p <= 8; ++p) names.push_back("pose" + std::to_string(p));
    Sheet sheet(data, static_cast<int>(names.size()));
    Outfit layered = DefaultOutfit();
    Put(layered, 18, 101801);
    Put(layered, 16, 101601);
    for (const std::string& name : names) {
        DollView& doll = sheet.Add(&layered);
        DollManager::Instance()->PlayAnimationOnceLoop(&doll, name);
        for (auto* g : doll.Graphics()) {
            auto entry = g->animationState()->GetCurrent(0);
            // Jumps to 40 percent of the animation's end time: one that ends at 2.5 seconds is set
            // to 1 second.
            if (entry) entry->SetTrackTime(entry->AnimationEnd() * 0.4f);
        }
    }
    sheet.stage.Step();  // the clash routines run
    for (auto& doll : sheet.dolls)
        for (auto* g : doll->Graphics()) {
            // A zero update adds no time. The pose is frozen here because Save runs three more
            // frames, which would otherwise carry the animation on.
            g->Update(0);
            g->UpdateMesh();
            g->freeze = true;  // held at that moment
        }
    return sheet.Save(out + "/animations.png");
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = DOLLGALLERY_DATA_DIR, out = "out/doll-gallery";
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value fails these tests and ends in the usage message.
        if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::stoul(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: dollgallery [--data PACKAGED_DIR] [--out DIR] [--seed N]\n");
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "dollgallery: %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // The base sheet must stay first: its stage loads the tables that the skin and slot sheets
    // read before making their own. One failed sheet makes the exit code 1, but the others are
    // still drawn.
    bool ok = BaseSheet(data, out);
    ok = FaceSheet(data, out) && ok;
    ok = SkinSheet(data, out, seed) && ok;
    ok = AnimationSheet(data, out) && ok;
    ok = SlotSheets(data, out) && ok;
    return ok ? 0 : 1;
}
