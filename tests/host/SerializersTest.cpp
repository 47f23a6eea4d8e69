/*
 * Round-trips a Profile model through the BSON and JSON serializers, by stream and by string, and
 * pins down the stored form: compact JSON, Base64 text for BSON, colours as objects, and named
 * components for the vector sizes a converter is on for. The fixture registers the test models
 * before each test, because Deserialize needs the registry's description of Profile. Most expected
 * values come from one shared sample, whose name, level, items and wins differ from a new
 * Profile's, so a member lost on the way fails the comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Hash.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"
#include "host/HostRegistration.h"
#include "host/storage/BsonDataSerializer.h"
#include "host/storage/JsonDataSerializer.h"
#include "host/storage/VectorConverter.h"
#include "tests/host/StorageTestModels.h"

using namespace Modules::Tessel::Serialization;
using Engine::Json;
using HostTest::Profile;
using ::testing::ElementsAre;

namespace {

class Serializers : public ::testing::Test {
protected:
    // Runs once per test in the same process, so registering the same types again must be allowed.
    void SetUp() override { HostTest::RegisterTestModels(); }

    // Offset and position stay at their defaults here; the converter test sets them itself.
    static std::shared_ptr<Profile> SamplePtr() {
        auto made = std::make_shared<Profile>();
        Profile& profile = *made;
        profile.name = "ana";
        profile.level = 7;
        profile.items = {9};
        profile.tint = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
        // Bytes near both ends and at the middle of the range, because each is stored as a
        // fraction of 255 and has to come back exact.
        profile.badge = Engine::Color32(1, 128, 254, 255);
        profile.stats.wins = 3;
        profile.stats.best = Engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
        return made;
    }
    // Built on first use and shared by the tests, so it is handed out as const.
    static const Profile& Sample() {
        static const auto sample = SamplePtr();
        return *sample;
    }

    static const Engine::TypeInfo& ProfileType() { return Engine::TypeRegistry::Require<Profile>(); }

    static std::shared_ptr<Profile> As(const std::shared_ptr<Engine::Object>& object) {
        auto profile = std::dynamic_pointer_cast<Profile>(object);
        EXPECT_NE(profile, nullptr);
        return profile;
    }
};

}  // namespace

TEST_F(Serializers, BothFormsOfBothSerializersReadBackWhatTheyWrote) {
    const Profile& sample = Sample();
    BsonDataSerializer bson;
    JsonDataSerializer json;
    // The casts give the braced list a single element type, which lets one loop body drive both
    // serializers through the interface.
    for (IStreamSerializer* serializer : {static_cast<IStreamSerializer*>(&bson), static_cast<IStreamSerializer*>(&json)}) {
        std::stringstream stream;
        serializer->Serialize(stream, sample);
        // Profile's equality leaves out its two call counters, so load and save hooks cannot upset
        // this comparison.
        EXPECT_EQ(*As(serializer->Deserialize(stream, ProfileType())), sample);
    }
    for (IStringSerializer* serializer : {static_cast<IStringSerializer*>(&bson), static_cast<IStringSerializer*>(&json)}) {
        EXPECT_EQ(*As(serializer->Deserialize(serializer->Serialize(sample), ProfileType())), sample);
    }
}

TEST_F(Serializers, BsonHoldsOneDocumentAndItsTextFormIsTheBase64OfTheBytes) {
    BsonDataSerializer bson;
    std::stringstream stream;
    bson.Serialize(stream, Sample());
    const std::string bytes = stream.str();
    // Parsed by the JSON library and not by the serializer, so a mistake made alike in writing and
    // reading cannot hide.
    const Json document = Json::from_bson(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(document["name"], "ana");
    EXPECT_EQ(bson.Serialize(Sample()), Engine::Base64::Encode(bytes));
    // The asterisk is outside the Base64 alphabet, so the text is refused while it is being
    // decoded.
    EXPECT_THROW(bson.Deserialize(std::string("not*base64"), ProfileType()), Engine::FormatException);
}

TEST_F(Serializers, JsonIsCompactWithoutAByteOrderMarkAndReadsOneWhenPresent) {
    JsonDataSerializer json;
    std::stringstream stream;
    json.Serialize(stream, Sample());
    const std::string text = stream.str();
    ASSERT_FALSE(text.empty());
    // A leading brace rules out a byte order mark, and the absence of newlines rules out indented
    // output.
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text, json.Serialize(Sample()));

    std::stringstream withMark("\xEF\xBB\xBF" + text);
    EXPECT_EQ(*As(json.Deserialize(withMark, ProfileType())), Sample());
    EXPECT_ANY_THROW(json.Deserialize(std::string("{\"level\": "), ProfileType()));
}

TEST_F(Serializers, StoredMembersReplaceWhatTheConstructorFilledIn) {
    JsonDataSerializer json;
    // The constructor fills items with three defaults; stored data with one item gives exactly that one.
    const auto read = As(json.Deserialize(std::string(R"({"items":[5],"unknown":1})"), ProfileType()));
    // The unknown member matches no field of Profile and is passed over without an error.
    EXPECT_THAT(read->items, ElementsAre(5));
    EXPECT_EQ(read->name, "default");  // not stored: the constructor's value stays
    // A list stored as empty is not the same as one not stored: it clears the constructor's 1, 2,
    // 3.
    const auto empty = As(json.Deserialize(std::string(R"({"items":[]})"), ProfileType()));
    EXPECT_TRUE(empty->items.empty());
}

TEST_F(Serializers, ColoursAreStoredAsARGBObjectsAndEightBitColoursReadBackUnchanged) {
    JsonDataSerializer json;
    const Json stored = Json::parse(json.Serialize(Sample()));
    // The expected order is not alphabetical, so the check relies on Json keeping members in the
    // order they were written.
    std::vector<std::string> order;
    for (const auto& [key, value] : stored["tint"].items()) {
        order.push_back(key);
    }
    EXPECT_THAT(order, ElementsAre("a", "r", "g", "b"));
    EXPECT_EQ(stored["tint"]["g"], 0.5);
    EXPECT_NEAR(stored["badge"]["g"].get<double>(), 128.0 / 255.0, 1e-6);
    // Inside a nested record too.
    EXPECT_TRUE(stored["stats"]["best"].is_object());

    // Every byte value survives the float form.
    for (int value = 0; value < 256; ++value) {
        // Red counts up while alpha counts down, so both channels meet all 256 values.
        Profile profile;
        profile.badge = Engine::Color32(static_cast<uint8_t>(value), 0, 255, static_cast<uint8_t>(255 - value));
        EXPECT_EQ(As(json.Deserialize(json.Serialize(profile), ProfileType()))->badge, profile.badge) << value;
    }
    // Members in any order; a null colour is four zeros.
    const auto read = As(json.Deserialize(
        std::string(R"({"tint":{"b":0.25,"r":1,"a":0.5,"g":0},"badge":{"r":0.5,"g":0,"b":1,"a":1},"stats":{"best":null}})"),
        ProfileType()));
    EXPECT_EQ(read->tint, Engine::Color(1.0f, 0.0f, 0.25f, 0.5f));
    // 0.5 * 255 is 127.5 and 128 is expected, so the conversion rounds and does not truncate.
    EXPECT_EQ(read->badge, Engine::Color32(128, 0, 255, 255));
    EXPECT_EQ(read->stats.best, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Serializers, TheVectorConverterWritesNamedComponentsForTheSizesItIsOnFor) {
    auto settings = JsonDataSerializerBase::CreateDefaultSettings();
    // Added before the serializer is built from these settings. The first flag covers
    // two-component vectors and the second, off here, three-component ones, so offset becomes an
    // object and position stays an array.
    settings->Converters.push_back(std::make_shared<VectorConverter>(true, false, true));
    JsonDataSerializer json(settings);
    Profile profile;
    profile.offset = {1.0f, 2.0f};
    profile.position = {1.0f, 2.0f, 3.0f};
    const Json stored = Json::parse(json.Serialize(profile));
    EXPECT_EQ(stored["offset"], Json::parse(R"({"x":1.0,"y":2.0})"));
    EXPECT_TRUE(stored["position"].is_array());
    EXPECT_EQ(*As(json.Deserialize(stored.dump(), ProfileType())), profile);
}
