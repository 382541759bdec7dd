/*
 * Checks that skeleton JSON is read into bones, slots, attachments, events and animations, and
 * that bad input gives null plus a message saying where it went wrong. Good input comes from the
 * shared doll text, and broken input from small documents whose messages are mostly compared in
 * full. A fake resolver supplies pictures and records the requests, so paths and texture
 * coordinates can be checked without image files. The closing tests load the data as an asset, one
 * of them through the decoder registry, whose former entry is put back after use.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDecoders.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using namespace eng::skel;

namespace {

TEST(SkeletonData, ReadsBonesSlotsSkinEventsAndAnimations) {
    auto data = skeltest::LoadDoll();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->width(), 200);
    ASSERT_EQ(data->bones().size(), 4u);
    const BoneData* hand = data->FindBone("hand");
    ASSERT_TRUE(hand);
    // Parents are stored as indexes into the bone list, and -1 marks a bone without one.
    EXPECT_EQ(hand->parent, data->FindBoneIndex("arm"));
    EXPECT_EQ(hand->scaleX, 2);
    // The JSON gives this bone only a scaleX, so scaleY falls back to 1.
    EXPECT_EQ(hand->scaleY, 1);
    EXPECT_EQ(data->bones()[0].parent, -1);

    ASSERT_EQ(data->slots().size(), 4u);
    EXPECT_EQ(data->slots()[1].name, "sleeve");  // draw order kept
    // The text is "ff000080" in red, green, blue, alpha order, and hex 80 is 128 out of 255.
    EXPECT_EQ(data->slots()[1].color, (Color{1, 0, 0, 128 / 255.0f}));
    // The last slot names no attachment, which reads as an empty string and not as an error.
    EXPECT_EQ(data->slots()[3].attachmentName, "");

    auto open = data->GetAttachment("hand", "hand_open");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isSprite);
    // The path is the sprite's name. For the slot's other attachment, "hand", the two differ: its
    // sprite is "hand_closed".
    EXPECT_EQ(open->path, "hand_open");
    EXPECT_EQ(data->SlotAttachments(data->FindSlotIndex("hand")).size(), 2u);
    // The skin does hold a "body" attachment, but under the body slot, so asking for it by the
    // hand slot finds nothing.
    EXPECT_FALSE(data->GetAttachment("hand", "body"));  // attachments belong to their slot

    const EventData* footstep = data->FindEvent("footstep");
    ASSERT_TRUE(footstep);
    EXPECT_EQ(footstep->intValue, 7);
    EXPECT_EQ(footstep->stringValue, "left");

    const Animation* wave = data->FindAnimation("wave");
    ASSERT_TRUE(wave);
    // The duration is the time of the latest key: the arm's last one is at 3, although wave's last
    // event is at 1.5.
    EXPECT_FLOAT_EQ(wave->duration, 3);
    ASSERT_EQ(wave->events.size(), 2u);
    EXPECT_EQ(wave->events[0].intValue, 7);  // the declared default
    EXPECT_EQ(wave->events[1].intValue, 8);  // overridden by the key
    EXPECT_EQ(wave->events[1].stringValue, "right");
    EXPECT_FLOAT_EQ(data->FindAnimation("jump")->duration, 1);
    EXPECT_FALSE(data->FindAnimation("missing"));
}

TEST(SkeletonData, TexturePathsAreJoinedToTheFolderAndResolved) {
    skeltest::FakeTextures tex;
    // Stored under the folder and file name joined by a slash, because that is the path the reader
    // will ask for.
    auto body = tex.Add("Assets/Skins/24301001/body.png", 64, 128);
    tex.Add("hand_closed", 8, 8);
    tex.Add("hand_open", 8, 8);
    SkeletonData::ReadOptions options{"Assets/Skins/24301001", tex.Resolver()};
    std::string error;
    auto data = SkeletonData::FromJson(skeltest::kDollJson, "doll.json", options, error);
    ASSERT_TRUE(data) << error;
    // Body and sleeve both use body.png, and it is requested once for each of them. Textures get
    // the folder in front, while sprites are asked for by their bare names.
    EXPECT_EQ(tex.requests, (std::vector<std::string>{"texture:Assets/Skins/24301001/body.png",
                                                      "texture:Assets/Skins/24301001/body.png",
                                                      "sprite:hand_closed", "sprite:hand_open"}));
    // Compares pointers: the attachment refers to the very texture that the resolver returned.
    EXPECT_EQ(data->GetAttachment("body", "body")->texture(), body->texture.get());
}

TEST(SkeletonData, AttachmentUvsFollowTheSpriteRect) {
    // A 100 x 50 texture; the sprite is the 20 x 10 region 30 px from the left and 5 px from
    // the top. Mesh uvs count v from the bottom row.
    skeltest::FakeTextures tex;
    // With an empty folder the request is the plain file name, without a leading slash.
    tex.Add("body.png", 100, 50);
    // In u the sprite runs from 30/100 = 0.3 to 50/100 = 0.5. Its top edge is 5 px down, so v is
    // (50 - 5)/50 = 0.9 there and (50 - 15)/50 = 0.7 at the bottom.
    tex.Add("hand_closed", 100, 50, {30, 5, 20, 10});
    tex.Add("hand_open", 8, 8);
    std::string error;
    auto data =
        SkeletonData::FromJson(skeltest::kDollJson, "doll.json", {"", tex.Resolver()}, error);
    ASSERT_TRUE(data) << error;
    auto hand = data->GetAttachment("hand", "hand");
    EXPECT_NEAR(hand->uvs[0].x, 0.3f, 1e-6);  // bottom left
    EXPECT_NEAR(hand->uvs[0].y, 0.7f, 1e-6);
    EXPECT_NEAR(hand->uvs[2].x, 0.5f, 1e-6);  // top right
    EXPECT_NEAR(hand->uvs[2].y, 0.9f, 1e-6);
    // The sleeve quad sits 10 to the right of its bone and is 20 x 10.
    auto sleeve = data->GetAttachment("sleeve", "sleeve");
    // Corner 0 is bottom left and corner 2 top right, in the same order as the uvs. Half the 20 x
    // 10 size around the centre (10, 0) gives x from 0 to 20 and y from -5 to 5.
    EXPECT_EQ(sleeve->offsets[0], (Vec2{0, -5}));
    EXPECT_EQ(sleeve->offsets[2], (Vec2{20, 5}));
}

// The label also becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table.
struct BrokenCase {
    const char* label;
    const char* json;
    const char* error;  // exact message
};
// GoogleTest finds this through the namespace of BrokenCase, so it has to stay next to the type.
// It makes reports show the label in place of the struct's raw contents.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.label;
}

// Adds nothing of its own; it exists to give the parameterised test its suite name and parameter
// type.
class BrokenSkeleton : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSkeleton, FailsWithTheFileAndTheElement) {
    skeltest::FakeTextures tex;
    // Registered with the folder in front, so that cases using body.png do not fail for want of a
    // picture, and the missing-texture case fails because of its own name.
    tex.Add("Skins/doll/body.png", 4, 4);
    std::string error;
    auto data = SkeletonData::FromJson(GetParam().json, "Skins/doll/fashion_SkeletonData.asset",
                                       {"Skins/doll", tex.Resolver()}, error);
    EXPECT_FALSE(data);
    // An exact comparison: changing the wording, the quoting or the way an element is named in the
    // reader means changing the table too.
    EXPECT_EQ(error, GetParam().error);
}

// A macro, because adjacent string literals are joined at compile time and a variable could not
// be. It has no outer braces: each user writes the opening one before it and continues with a
// comma after it. Both bones are valid, so the fault has to lie in what follows.
#define SKEL_BONES R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])"

// The rows follow the document from the whole text through bones, slots and skin to animations.
// Messages name the exact element: with times 1 and 0.5 it is rotate[1] that is reported, the key
// that steps back. A texture that cannot be found is reported with its joined path,
// "Skins/doll/gone.png", but a refused path is quoted as written, "../other/body.png". The lambda
// at the end names each test after its label instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenSkeleton,
    testing::Values(
        BrokenCase{"not_an_object", "[1, 2]",
                   "Skins/doll/fashion_SkeletonData.asset: document: must be a JSON object"},
        BrokenCase{"no_bones", R"({"slots": []})",
                   "Skins/doll/fashion_SkeletonData.asset: document: needs a non-empty \"bones\" "
                   "array"},
        BrokenCase{"bone_without_name", R"({"bones": [{"x": 1}]})",
                   "Skins/doll/fashion_SkeletonData.asset: bones[0]: needs a \"name\" string"},
        BrokenCase{"missing_parent",
                   R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "shoulder"}]})",
                   "Skins/doll/fashion_SkeletonData.asset: bone \"arm\": parent \"shoulder\" not "
                   "found (parents must be listed before their children)"},
        BrokenCase{"parent_after_child",
                   R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
                   "Skins/doll/fashion_SkeletonData.asset: bone \"arm\": parent \"root\" not found "
                   "(parents must be listed before their children)"},
        BrokenCase{"duplicate_bone", R"({"bones": [{"name": "root"}, {"name": "root"}]})",
                   "Skins/doll/fashion_SkeletonData.asset: bone \"root\": is listed twice"},
        BrokenCase{"rotation_not_a_number", R"({"bones": [{"name": "root", "rotation": "90"}]})",
                   "Skins/doll/fashion_SkeletonData.asset: bone \"root\": \"rotation\" must be a "
                   "number"},
        BrokenCase{
            "slot_missing_bone",
            R"({)" SKEL_BONES R"(, "slots": [{"name": "body", "bone": "torso"}]})",
            "Skins/doll/fashion_SkeletonData.asset: slot \"body\": bone \"torso\" not found"},
        BrokenCase{"slot_without_bone", R"({)" SKEL_BONES R"(, "slots": [{"name": "body"}]})",
                   "Skins/doll/fashion_SkeletonData.asset: slot \"body\": needs a \"bone\""},
        BrokenCase{
            "slot_bad_colour",
            R"({)" SKEL_BONES R"(, "slots": [{"name": "body", "bone": "arm", "color": "red"}]})",
            "Skins/doll/fashion_SkeletonData.asset: slot \"body\": \"color\" must be a colour "
            "\"rrggbbaa\""},
        BrokenCase{
            "setup_attachment_missing",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm", "attachment": "body"}]})",
            "Skins/doll/fashion_SkeletonData.asset: slot \"body\": setup attachment \"body\" "
            "not found in the skin"},
        BrokenCase{"skin_missing_slot",
                   R"({)" SKEL_BONES R"(, "skin": {"cape": {"cape": {"texture": "body.png"}}}})",
                   "Skins/doll/fashion_SkeletonData.asset: skin \"cape\": slot not found"},
        BrokenCase{
            "texture_missing",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "skin": {"body": {"body": {"texture": "gone.png"}}}})",
            "Skins/doll/fashion_SkeletonData.asset: skin \"body\" attachment \"body\": "
            "texture \"Skins/doll/gone.png\" not found"},
        BrokenCase{
            "sprite_missing",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "skin": {"body": {"body": {"sprite": "gone"}}}})",
            "Skins/doll/fashion_SkeletonData.asset: skin \"body\" attachment \"body\": "
            "sprite \"gone\" not found"},
        BrokenCase{
            "texture_and_sprite",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "skin": {"body": {"body": {"sprite": "a", "texture": "body.png"}}}})",
            "Skins/doll/fashion_SkeletonData.asset: skin \"body\" attachment \"body\": needs "
            "exactly one of \"texture\" and \"sprite\""},
        BrokenCase{
            "texture_path_climbs_out",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "skin": {"body": {"body": {"texture": "../other/body.png"}}}})",
            "Skins/doll/fashion_SkeletonData.asset: skin \"body\" attachment \"body\": "
            "texture path \"../other/body.png\" must be relative and stay inside the "
            "skeleton's folder"},
        BrokenCase{
            "texture_path_absolute",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "skin": {"body": {"body": {"texture": "/etc/passwd"}}}})",
            "Skins/doll/fashion_SkeletonData.asset: skin \"body\" attachment \"body\": "
            "texture path \"/etc/passwd\" must be relative and stay inside the skeleton's "
            "folder"},
        BrokenCase{
            "negative_size",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "skin": {"body": {"body": {"texture": "body.png", "width": -1}}}})",
            "Skins/doll/fashion_SkeletonData.asset: skin \"body\" attachment \"body\": "
            "\"width\" and \"height\" must not be negative"},
        BrokenCase{
            "animation_missing_bone",
            R"({)" SKEL_BONES R"(, "animations": {"wave": {"bones": {"leg": {"rotate": []}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" bone \"leg\": bone not "
            "found"},
        BrokenCase{
            "animation_missing_slot",
            R"({)" SKEL_BONES R"(, "animations": {"wave": {"slots": {"cape": {"color": []}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" slot \"cape\": slot not "
            "found"},
        BrokenCase{
            "unknown_timeline",
            R"({)" SKEL_BONES R"(, "animations": {"wave": {"bones": {"arm": {"shear": []}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" bone \"arm\": unknown "
            "timeline \"shear\""},
        BrokenCase{
            "keys_out_of_order",
            R"({)" SKEL_BONES
            R"(, "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" bone \"arm\" "
            "rotate[1]: keys must be in time order"},
        BrokenCase{
            "negative_time",
            R"({)" SKEL_BONES
            R"(, "animations": {"wave": {"bones": {"arm": {"translate": [{"time": -1}]}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" bone \"arm\" "
            "translate[0]: \"time\" must not be negative"},
        BrokenCase{
            "bad_curve",
            R"({)" SKEL_BONES
            R"(, "animations": {"wave": {"bones": {"arm": {"scale": [{"time": 0, "curve": "bezier"}]}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" bone \"arm\" scale[0]: "
            "\"curve\" must be \"linear\" or \"stepped\""},
        BrokenCase{"undeclared_event",
                   R"({)" SKEL_BONES
                   R"(, "animations": {"wave": {"events": [{"time": 0, "name": "hit"}]}}})",
                   "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" events[0]: event "
                   "\"hit\" not declared"},
        BrokenCase{
            "attachment_key_missing",
            R"({)" SKEL_BONES
            R"(, "slots": [{"name": "body", "bone": "arm"}], "animations": {"wave": {"slots": {"body": {"attachment": [{"time": 0, "name": "cape"}]}}}}})",
            "Skins/doll/fashion_SkeletonData.asset: animation \"wave\" slot \"body\" "
            "attachment[0]: attachment \"cape\" not found in the skin"}),
    [](const testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.label); });

TEST(SkeletonData, MalformedJsonNamesTheFileAndThePlace) {
    // In turn: empty text, a document cut off inside an array, a trailing comma, and bytes that
    // are not valid UTF-8.
    for (const char* text :
         {"", "{\"bones\": [", "{\"bones\": [{\"name\": \"root\"}],}", "\xff\xfe"}) {
        std::string error;
        EXPECT_FALSE(SkeletonData::FromJson(text, "doll.json", {}, error));
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test. The rest of the message is left open apart from the word "line".
        EXPECT_EQ(error.rfind("doll.json: malformed JSON: ", 0), 0u) << error;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
}

TEST(SkeletonData, DeeplyNestedInputIsRefusedWithoutOverflowingTheStack) {
    // The brackets are balanced, so depth is the only thing to object to. A parser that recursed
    // once per level would need 200000 nested calls, and the limit stops it at 512.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string error;
    EXPECT_FALSE(SkeletonData::FromJson(deep, "deep.json", {}, error));
    EXPECT_EQ(error, "deep.json: malformed JSON: nested deeper than 512 levels");
    // The same nesting placed under a known key, to show that the limit also holds inside the
    // document's members.
    std::string deepBones = "{\"bones\": " + deep + "}";
    EXPECT_FALSE(SkeletonData::FromJson(deepBones, "deep.json", {}, error));
    EXPECT_EQ(error, "deep.json: malformed JSON: nested deeper than 512 levels");
}

TEST(SkeletonData, TruncatedFilesNeverCrash) {
    // Every prefix of a valid file either reads or fails with a message.
    std::string full = skeltest::kDollJson;
    // Starts with the empty prefix and stops short of the full text. A step of 7 cuts inside
    // names, numbers and brackets alike with far fewer parses than cutting at every byte.
    for (size_t n = 0; n < full.size(); n += 7) {
        std::string error;
        auto data = SkeletonData::FromJson(full.substr(0, n), "doll.json", {}, error);
        // The text ends with its outermost closing brace, so each shorter prefix is incomplete and
        // has to be refused.
        EXPECT_FALSE(data);
        EXPECT_FALSE(error.empty());
    }
}

TEST(SkeletonDataAsset, ReadsTexturesRelativeToItsFolderThroughTheInstalledResolver) {
    skeltest::FakeTextures tex;
    tex.Add("Assets/Dyn/brevan_slt/24301001/body.png", 4, 4);
    tex.Add("hand_closed", 4, 4);
    tex.Add("hand_open", 4, 4);
    // Decode is handed bytes, settings and a path but no resolver, so the pictures have to come
    // from the one installed here.
    SetTextureResolver(tex.Resolver());
    // Registering null serves to fetch the decoder currently in place, so that it can be restored
    // later. The next line then installs the one under test.
    auto previous = AssetDecoders::Register(AssetKind::SkeletonData, nullptr, false);
    RegisterSkeletonDataDecoder();

    std::string text = skeltest::kDollJson;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    nlohmann::json settings = nlohmann::json::object();
    std::string path = "Assets/Dyn/brevan_slt/24301001/fashion_SkeletonData.asset";
    std::string error;
    auto asset = AssetDecoders::Decode(AssetKind::SkeletonData, {bytes, settings, path}, error);
    // Done before the first assertion, because a failed ASSERT leaves the function at once and
    // would skip it.
    AssetDecoders::Restore(AssetKind::SkeletonData, previous);

    // Gives null both for a failed decode and for an asset of another type, so the one assertion
    // below covers both. The variable has the same name as the namespace, but lookup before "::"
    // ignores variables, so the cast still finds the type.
    auto* skel = dynamic_cast<skel::SkeletonDataAsset*>(asset.get());
    ASSERT_TRUE(skel) << error;
    // The asset's path is split at its last slash: what comes before is the folder, and the file
    // name without its extension is the name.
    EXPECT_EQ(skel->folder, "Assets/Dyn/brevan_slt/24301001");
    EXPECT_EQ(skel->name, "fashion_SkeletonData");
    ASSERT_TRUE(skel->GetSkeletonData());
    EXPECT_TRUE(skel->GetSkeletonData()->GetAttachment("body", "body")->texture());

    // Unloading empties the asset; what was taken from it stays usable.
    auto data = skel->GetSkeletonData();
    // The local pointer was taken before this call and shares ownership, so the bones can still be
    // read once the asset has let go.
    skel->Unload();
    EXPECT_FALSE(skel->GetSkeletonData());
    EXPECT_EQ(data->bones().size(), 4u);
}

TEST(SkeletonDataAsset, BrokenBytesGiveNothingAndTheError) {
    // The input stops inside a string and has no terminating zero, so the reader must go by the
    // vector's size.
    std::vector<uint8_t> bytes = {'{', '"', 'b'};
    std::string error;
    auto asset =
        skel::SkeletonDataAsset::FromBytes(bytes, "A/b/fashion_SkeletonData.asset", {}, error);
    EXPECT_FALSE(asset);
    // Only the beginning is fixed: the path as it was passed in, followed by the kind of failure.
    EXPECT_EQ(error.rfind("A/b/fashion_SkeletonData.asset: malformed JSON: ", 0), 0u) << error;
}

}  // namespace
