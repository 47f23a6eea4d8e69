/*
 * Checks the helpers that turn values, objects, single fields and dictionaries into JSON and back.
 * The fixture registers two small types, Hero built on Unit, and marks some of their fields with
 * attributes, which the field searches and comparisons then rely on. Most storage tests go through
 * FieldCodec, so they also cover what a helper does just before writing and just after reading.
 * Failures come in two kinds that callers must tell apart: the codecs throw on data they cannot
 * use, while ApplyValue leaves the object as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "framework/debug/CustomDebug.h"
#include "framework/extensions/ExtensionRegistration.h"
#include "framework/serialization/JSONSerializedValue.h"
#include "framework/serialization/SerializableDictionary.h"
#include "framework/serialization/SerializeUtility.h"
#include "framework/serialization/SerializedField.h"
#include "framework/serialization/SerializedValue.h"

using nlohmann::json;
using namespace Modules::General;

namespace {

// TrackedClosely derives from Tracked so that a search for the base attribute can be shown to find
// it too, while Other is unrelated and must stay out of such a search.
class Tracked : public Engine::Attribute {};
class TrackedClosely : public Tracked {};
class Other : public Engine::Attribute {};

// The tests compare against these starting values, such as health 10, so changing one means
// changing the expectations as well.
struct Unit : Engine::Object {
    int32_t health = 10;
    std::string title = "unit";
};

struct Hero : Unit {
    float speed = 1.5f;
    int32_t level = 1;
    Engine::Vector3 home;
};

// Angry has a value other than 0 so that a stored enumeration can be told from a field left at its
// default.
enum class Mood : int32_t { Calm = 0, Angry = 4 };

// SetUp runs before each test, so the type registrations are repeated each time. The attribute
// marks are set only once per process.
class SerializationHelpers : public testing::Test {
protected:
    void SetUp() override {
        Modules::RegisterExtensionTypes();
        using Engine::TypeRegistry;
        TypeRegistry::Register<Unit>("Tests", "Unit")
            .Constructor<>()
            .Field("health", &Unit::health)
            .Field("title", &Unit::title);
        TypeRegistry::Register<Hero>("Tests", "Hero")
            .Base<Unit>()
            .Constructor<>()
            .Field("speed", &Hero::speed)
            .Field("level", &Hero::level)
            .Field("home", &Hero::home);
        // A static initialised by a lambda runs its body on the first pass only. The marks come
        // after both registrations because Require needs the types to be known. The field level is
        // left without a mark on purpose, so that tests can show it being skipped.
        static const bool marked = [] {
            const auto& unit = TypeRegistry::Require<Unit>();
            const auto& hero = TypeRegistry::Require<Hero>();
            SerializeUtility::MarkField<Tracked>(unit, "health");
            SerializeUtility::MarkField<Other>(unit, "title");
            SerializeUtility::MarkField<TrackedClosely>(hero, "speed");
            SerializeUtility::MarkField<Tracked>(hero, "home");
            return true;
        }();
        (void)marked;
    }
};

// Reads into a value with default contents, so a key that is absent from the JSON shows up as the
// default. Errors from the codec pass through to the test.
template <class T>
T ReadField(const json& value) {
    T out{};
    Engine::FieldCodec<T>::Read(value, out);
    return out;
}

}  // namespace

// --- SerializedValue ---

TEST_F(SerializationHelpers, SerializedValueKeepsAValueInTheFieldOfItsKind) {
    SerializedValue value(3, "count");
    EXPECT_EQ(value.parameterType, SerializedType::Integer);
    EXPECT_EQ(value.parameterName, "count");
    EXPECT_EQ(value.intValue, 3);
    EXPECT_EQ(std::get<int32_t>(value.Value()), 3);

    // Each kind has its own field, and the current kind decides which one Value() reads. Writing
    // stringValue therefore has no effect on Value() until the kind is switched to String.
    value.stringValue = "three";
    value.SetParameterType(typeid(std::string));
    EXPECT_EQ(value.parameterType, SerializedType::String);
    EXPECT_EQ(std::get<std::string>(value.Value()), "three");
}

TEST_F(SerializationHelpers, SerializedValueKindsComeFromTheValueType) {
    EXPECT_EQ(SerializedValue(true, "b").parameterType, SerializedType::Boolean);
    EXPECT_EQ(SerializedValue(2.5f, "f").parameterType, SerializedType::Float);
    EXPECT_EQ(SerializedValue("text", "s").parameterType, SerializedType::String);
    EXPECT_EQ(SerializedValue(Engine::Vector2(1, 2), "v").parameterType, SerializedType::Vector2);
    EXPECT_EQ(SerializedValue(Engine::Vector3(1, 2, 3), "v").parameterType, SerializedType::Vector3);

    const auto object = std::make_shared<Unit>();
    const SerializedValue reference(object, "o");
    EXPECT_EQ(reference.parameterType, SerializedType::ObjectReference);
    EXPECT_EQ(std::get<Engine::Ref<Engine::Object>>(reference.Value()).Get(), object.get());

    // An enumeration is kept as its integer.
    const SerializedValue mood(Mood::Angry, "mood");
    EXPECT_EQ(mood.parameterType, SerializedType::Integer);
    EXPECT_EQ(mood.intValue, 4);

    // There is no widening or narrowing to a near kind: a double is refused although float is
    // supported, and so is Vector4 although the smaller vectors are. Building from a type alone
    // gives that kind with its default value.
    EXPECT_THROW(SerializedValue(2.5, "double"), Engine::KeyNotFoundException);
    EXPECT_THROW(SerializedValue(typeid(Engine::Vector4), "v4"), Engine::KeyNotFoundException);
    EXPECT_EQ(SerializedValue(typeid(float), "f").floatValue, 0.0f);
}

TEST_F(SerializationHelpers, SerializedValueIgnoresKindsWithoutAFieldAndRefusesAWrongType) {
    SerializedValue value;
    // The kind is set directly here because Quaternion has no field to hold a value. SetValue then
    // drops the 5 without an error, and Value() reports the empty alternative.
    value.parameterType = SerializedType::Quaternion;
    value.SetValue(5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value.Value()));
    EXPECT_EQ(value.intValue, 0);

    value.SetParameterType(typeid(bool));
    // Once the kind has a field, the type must match exactly: an int is not turned into a bool,
    // and the mismatch throws instead of being ignored as above.
    EXPECT_THROW(value.SetValue(5), Engine::InvalidCastException);
    value.SetValue(true);
    EXPECT_TRUE(std::get<bool>(value.Value()));
}

TEST_F(SerializationHelpers, SerializedValueIsStoredFieldByField) {
    SerializedValue value(Engine::Vector3(1, 2, 3), "home");
    const json stored = Engine::FieldCodec<SerializedValue>::Write(value);
    EXPECT_EQ(stored["parameterType"], "Vector3");
    EXPECT_EQ(stored["vector3Value"], json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(stored["parameterName"], "home");

    // The kind is written by name but can also be read from its number; here 2 selects the integer
    // kind, so Value() returns intValue. The fields not given keep their defaults.
    const auto read =
        ReadField<SerializedValue>(json{{"parameterType", 2}, {"intValue", 9}, {"parameterName", "n"}});
    EXPECT_EQ(std::get<int32_t>(read.Value()), 9);
}

// --- JSONSerializedValue ---

TEST_F(SerializationHelpers, JSONSerializedValueStoresTheTypeAndTheFields) {
    auto hero = std::make_shared<Hero>();
    hero->level = 7;
    hero->title = "knight";
    JSONSerializedValue value;
    value.SetValue(hero);
    EXPECT_EQ(value.type, "Tests.Hero");
    EXPECT_EQ(json::parse(value.json)["level"], 7);

    // Changes to the live value reach the text before saving.
    hero->level = 8;
    const json stored = Engine::FieldCodec<JSONSerializedValue>::Write(value);
    EXPECT_EQ(stored["type"], "Tests.Hero");

    const auto loaded = ReadField<JSONSerializedValue>(stored);
    const auto* rebuilt = dynamic_cast<const Hero*>(loaded.Value().get());
    ASSERT_NE(rebuilt, nullptr);
    // Loading builds a new object and does not link back to the one that was saved, so later
    // changes to either do not reach the other.
    EXPECT_NE(rebuilt, hero.get());
    EXPECT_EQ(rebuilt->level, 8);
    EXPECT_EQ(rebuilt->title, "knight");
}

// Text is what makes an object: with no json key the value reads back as null. Setting null after
// a real object clears both the text and the type name, so no stale type is left to be stored.
TEST_F(SerializationHelpers, JSONSerializedValueWithoutTextStaysUnsetAfterLoading) {
    EXPECT_EQ(ReadField<JSONSerializedValue>(json{{"json", ""}, {"type", "Tests.Hero"}}).Value(), nullptr);
    EXPECT_EQ(ReadField<JSONSerializedValue>(json::object()).Value(), nullptr);

    // Without a type the text makes a plain object.
    const auto plain = ReadField<JSONSerializedValue>(json{{"json", "{}"}});
    ASSERT_NE(plain.Value(), nullptr);
    EXPECT_EQ(typeid(*plain.Value()), typeid(Engine::Object));

    JSONSerializedValue cleared;
    cleared.SetValue(std::make_shared<Unit>());
    cleared.SetValue(nullptr);
    EXPECT_TRUE(cleared.json.empty());
    EXPECT_TRUE(cleared.type.empty());
}

// The path in the error names the key at fault, here the type rather than the text. A known type
// does not excuse unknown content: Hero has no field called mana, so that load fails too, unlike
// ApplyValue, which skips a field it cannot find.
TEST_F(SerializationHelpers, JSONSerializedValueOfAnUnknownTypeIsAnError) {
    try {
        ReadField<JSONSerializedValue>(json{{"json", "{}"}, {"type", "Tests.Missing"}});
        FAIL() << "expected a SerializationError";
    } catch (const Engine::SerializationError& error) {
        EXPECT_EQ(error.path, "type");
    }
    EXPECT_THROW(ReadField<JSONSerializedValue>(json{{"json", R"({"mana": 1})"}, {"type", "Tests.Hero"}}),
                 Engine::SerializationError);
}

// --- SerializedField and SerializeUtility ---

TEST_F(SerializationHelpers, ApplyValueWritesAFieldOfTheTypeOrABase) {
    Hero hero;
    // The second part is JSON text, not a plain value, which is why the string carries its own
    // quotes. The title is declared in Unit, so the lookup has to go on to the base type.
    SerializedField{"level", "12"}.ApplyValue(&hero);
    SerializedField{"title", "\"archer\""}.ApplyValue(&hero);
    SerializedField{"home", "[1, 2, 3]"}.ApplyValue(&hero);
    EXPECT_EQ(hero.level, 12);
    EXPECT_EQ(hero.title, "archer");
    EXPECT_EQ(hero.home, Engine::Vector3(1, 2, 3));
}

// One hero goes through all the cases, so a level changed by any of them would show. They cover a
// wrong type, null, broken JSON, an unknown field, and 2.5, which is refused rather than cut to 2.
TEST_F(SerializationHelpers, ApplyValueLeavesTheObjectWhenNothingFits) {
    Hero hero;
    const SerializedField cases[] = {
        {"level", "\"high\""}, {"level", "null"}, {"level", "{oops"}, {"mana", "3"}, {"level", "2.5"},
    };
    for (const auto& field : cases) {
        field.ApplyValue(&hero);
        EXPECT_EQ(hero.level, 1) << field.field << " = " << field.jsonValue;
    }
    SerializedField{"level", "3"}.ApplyValue(nullptr);
    // A destroyed object still exists in memory here, but it is treated like a null one: the valid
    // value 3 is not written.
    hero.MarkDestroyed();
    SerializedField{"level", "3"}.ApplyValue(&hero);
    EXPECT_EQ(hero.level, 1);
}

// The fields of the type itself come first, then those of its base, each group in the order of
// registration. A name that is found nowhere gives null rather than an exception, so callers have
// to check the result.
TEST_F(SerializationHelpers, DeepFieldsGoFromTheTypeUpItsBases) {
    const auto& hero = Engine::TypeRegistry::Require<Hero>();
    std::vector<std::string> names;
    for (const auto* field : SerializeUtility::GetDeepFields(hero)) {
        names.push_back(field->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "level", "home", "health", "title"}));
    EXPECT_EQ(SerializeUtility::GetDeepField(hero, "health")->name, "health");
    EXPECT_EQ(SerializeUtility::GetDeepField(hero, "mana"), nullptr);
}

// A search for Tracked takes speed through its derived attribute, then home and health; title
// carries only Other and level carries nothing. It does not work the other way: a search for
// TrackedClosely finds speed alone. A null object gives an empty result.
TEST_F(SerializationHelpers, FindFieldsTakesMarkedFieldsAndSubclassesOfTheAttribute) {
    Hero hero;
    const auto tracked = SerializeUtility::FindFields<Tracked>(&hero);
    std::vector<std::string> names;
    for (const auto& [name, value] : tracked) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "home", "health"}));
    EXPECT_EQ(tracked.at("health"), 10);

    EXPECT_EQ(SerializeUtility::FindFields<TrackedClosely>(&hero).Count(), 1);
    EXPECT_EQ(SerializeUtility::FindFields<Other>(&hero).Count(), 1);
    EXPECT_EQ(SerializeUtility::FindFields<Tracked>(nullptr).Count(), 0);
}

TEST_F(SerializationHelpers, DiffFieldsListsTheMarkedFieldsThatDiffer) {
    std::vector<std::string> logged;
    // The comparison reports through CustomDebug, so the sink is replaced to collect the text, and
    // the earlier one is kept so it can be put back.
    const auto previous =
        CustomDebug::SetSink([&logged](Engine::LogLevel, std::string_view text, const Engine::Object*) {
            logged.emplace_back(text);
        });
    Hero reference;
    Hero instance;
    instance.speed = 3.0f;
    instance.title = "changed but not tracked";
    instance.level = 9;
    const auto diff = SerializeUtility::DiffFields<Tracked>(&reference, &instance);
    // The sink is restored before the checks because it holds a reference to the local list, and a
    // failing ASSERT leaves the function at once.
    CustomDebug::SetSink(previous);

    // Three fields differ but just one is listed: title has a different attribute and level has
    // none. The result holds the value of the instance, 3.0, not the 1.5 of the reference.
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_EQ(diff[0].field, "speed");
    EXPECT_EQ(diff[0].jsonValue, "3.0");
    EXPECT_EQ(logged, std::vector<std::string>{"speed : 3.0"});

    // Only fields the reference also has are compared.
    Unit unit;
    // The speed still differs from the default, but Unit has no such field, and the health both
    // objects share is equal, so nothing is listed.
    EXPECT_TRUE(SerializeUtility::DiffFields<Tracked>(&unit, &instance).empty());
}

// --- SerializableDictionary ---

TEST_F(SerializationHelpers, SerializableDictionaryPairsTheListsAfterLoading) {
    using Dictionary = SerializableDictionary<std::string, int32_t>;
    // The pairs are applied in order and a repeated key overwrites: "a" becomes 1, then 3, leaving
    // two entries.
    const auto repeated =
        ReadField<Dictionary>(json{{"keysList", {"a", "b", "a"}}, {"valuesList", {1, 2, 3}}});
    EXPECT_EQ(repeated.Count(), 2);
    EXPECT_EQ(repeated.at("a"), 3);
    EXPECT_EQ(repeated.at("b"), 2);

    // A key without a partner in the other list is left out rather than given a default, so
    // looking up "b" throws.
    const auto surplus = ReadField<Dictionary>(json{{"keysList", {"a", "b"}}, {"valuesList", {1}}});
    EXPECT_EQ(surplus.Count(), 1);
    EXPECT_EQ(surplus.at("a"), 1);
    EXPECT_THROW(surplus.at("b"), Engine::KeyNotFoundException);

    EXPECT_EQ(ReadField<Dictionary>(json::object()).Count(), 0);
    // Missing lists just mean an empty dictionary, but a key the type does not know is an error,
    // so a misspelt list name cannot pass for an empty one.
    EXPECT_THROW(ReadField<Dictionary>(json{{"keys", json::array()}}), Engine::SerializationError);
}

TEST_F(SerializationHelpers, SerializableDictionaryChangesLiveOnlyInTheMap) {
    SerializableDictionary<std::string, int32_t> dictionary;
    // Asking with a fallback does not insert the key, as the next check shows.
    EXPECT_EQ(dictionary.Get("missing", 5), 5);
    EXPECT_FALSE(dictionary.ContainsKey("missing"));

    dictionary.Add("a", 1);
    // The index operator creates the entry when the key is new. Add is the strict way in and
    // throws for a key already present.
    dictionary["b"] = 2;
    EXPECT_THROW(dictionary.Add("a", 3), Engine::ArgumentException);
    EXPECT_TRUE(dictionary.ContainsValue(2));
    int32_t found = 0;
    EXPECT_TRUE(dictionary.TryGetValue("b", found));
    EXPECT_EQ(found, 2);
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_EQ(dictionary.Count(), 1);

    // The stored lists hold what was loaded, not what changed at run time.
    using Codec = Engine::FieldCodec<SerializableDictionary<std::string, int32_t>>;
    const json empty{{"keysList", json::array()}, {"valuesList", json::array()}};
    // The map still holds "b" here, yet both lists are written empty because this dictionary was
    // never loaded. Code that needs run-time changes to survive a save cannot count on this codec
    // for it.
    EXPECT_EQ(Codec::Write(dictionary), empty);
}
