/*
 * Registers a small family of shop types with the runtime type registry, then checks what the
 * registry and its JSON field codec make of them. The fixture runs the registration before each
 * test, and the tests fetch a TypeInfo by C++ type or by name and compare its answers with that
 * registration. Expected names, signatures and error paths therefore come from the strings passed
 * to Register, Field and Value, not from the C++ identifiers. The later tests push JSON through
 * the typed codec and through the TypeInfo-driven field functions.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"

using namespace Engine;

namespace Shop {

// Object is a virtual base, so C++ forbids a static_cast from it down to a derived type. The tests
// use dynamic_pointer_cast to get back from a created object to its shop type.
class IPriced : public virtual Object {
public:
    virtual int Price() const = 0;
};

class Item : public virtual IPriced {
public:
    Item() = default;
    int Price() const override { return 5; }
};

// Takes an IPriced and an Item so that constructor calls must convert arguments to two different
// parameter types. With the one-argument constructor, second stays null.
class Bundle : public Item {
public:
    explicit Bundle(std::shared_ptr<IPriced> first) : first(std::move(first)) {}
    Bundle(std::shared_ptr<IPriced> first, std::shared_ptr<Item> second)
        : first(std::move(first)), second(std::move(second)) {}
    std::shared_ptr<IPriced> first;
    std::shared_ptr<Item> second;
};

struct Outer {
    struct Inner {};
};

// The gap between 0 and 3 separates a member's value from its position: the number 3 must read as
// Chocolate although it is the second member.
enum class Flavour { Vanilla = 0, Chocolate = 3 };

// Mixes text, integer, enum, list and optional fields, so one record takes the codec through each
// of these conversions. The initialisers are the values left in place when a key is absent.
struct Topping {
    std::string name;
    int count = 1;
    Flavour flavour = Flavour::Vanilla;
    std::vector<float> sizes;
    std::optional<std::string> label;
};

struct Recipe {
    std::string title = "none";
    std::vector<Topping> toppings;
    bool chilled = false;
};

// The registration's Attribute<OrderAttribute>(4) supplies this constructor argument, so order
// reads back as 4.
struct OrderAttribute : Attribute {
    explicit OrderAttribute(int order) : order(order) {}
    int order;
};

// A field declared on a base that is not the first subobject of the derived type.
class Tinted : public virtual Object {
public:
    int tint = 0;
};
// Object is reached through both IPriced and Tinted but exists once, being virtual in both. The
// tint field lives in the Tinted part, so access to it needs a pointer to that base, not the
// address of the whole object.
class Decorated : public virtual IPriced, public Tinted {
public:
    int Price() const override { return 1; }
    int layers = 0;
};

// Neither type has members: the registration alone gives them the shape of a two-dimensional array
// and of an open generic with two parameters.
struct Tag2D {};
struct Pair {};

// Types are registered after the ones they refer to: IPriced, then Item, then Bundle, and likewise
// Flavour, Topping, Recipe. The optional third string is the assembly, which turns "Shop.Item"
// into the qualified name "Shop.Item, Shop.Core".
void RegisterShopTypes() {
    TypeRegistry::Register<IPriced>("Shop", "IPriced", "Shop.Core").AsInterface();
    TypeRegistry::Register<Item>("Shop", "Item", "Shop.Core")
        .Interface<IPriced>()
        .Constructor<>()
        .Attribute<OrderAttribute>(4);
    // IPriced is not listed here, so a Bundle counts as one through its base Item. The order of
    // the two constructors matters because a test picks the second by index, and neither is
    // parameterless.
    TypeRegistry::Register<Bundle>("Shop", "Bundle", "Shop.Core")
        .Base<Item>()
        .Constructor<IPriced>()
        .Constructor<IPriced, Item>();
    TypeRegistry::Register<Outer>("Shop", "Outer");
    TypeRegistry::RegisterNested<Outer::Inner, Outer>("Inner");
    TypeRegistry::Register<Flavour>("Shop", "Flavour")
        .Value("Vanilla", Flavour::Vanilla)
        .Value("Chocolate", Flavour::Chocolate);
    // These strings are the JSON keys and also the parts of the path in error messages, so
    // renaming one changes both.
    TypeRegistry::Register<Topping>("Shop", "Topping")
        .Field("name", &Topping::name)
        .Field("count", &Topping::count)
        .Field("flavour", &Topping::flavour)
        .Field("sizes", &Topping::sizes)
        .Field("label", &Topping::label);
    TypeRegistry::Register<Recipe>("Shop", "Recipe")
        .Field("title", &Recipe::title)
        .Field("toppings", &Recipe::toppings)
        .Field("chilled", &Recipe::chilled);
    TypeRegistry::Register<Tinted>("Shop", "Tinted").Field("tint", &Tinted::tint);
    // Lists just its own field; tint has to be found by following Base<Tinted>.
    TypeRegistry::Register<Decorated>("Shop", "Decorated")
        .Base<Tinted>()
        .Interface<IPriced>()
        .Field("layers", &Decorated::layers);
    // The element type and rank 2 decide the display name, which is "int[,]" and not "Shop.Grid".
    TypeRegistry::Register<Tag2D>("Shop", "Grid").ArrayOf(TypeRegistry::Require<int32_t>(), 2);
    TypeRegistry::Register<Pair>("System.Collections.Generic", "KeyValuePair`2")
        .GenericArguments({TypeRegistry::GenericParameter("TKey"), TypeRegistry::GenericParameter("TValue")});
}

}  // namespace Shop

class TypeInfoTest : public ::testing::Test {
protected:
    // Runs again for each test, while the registry is reached through static calls. Registering
    // the same types repeatedly must leave the same result; Bundle, for example, must still show
    // two constructors.
    void SetUp() override { Shop::RegisterShopTypes(); }
};

TEST_F(TypeInfoTest, FindsTypesByIdentityFullNameAndAssemblyQualifiedName) {
    const TypeInfo& item = TypeRegistry::Require<Shop::Item>();
    EXPECT_EQ(item.FullName(), "Shop.Item");
    EXPECT_EQ(item.AssemblyQualifiedName(), "Shop.Item, Shop.Core");
    EXPECT_EQ(TypeRegistry::FindByFullName("Shop.Item"), &item);
    // The version part does not affect the match, but the assembly name does: "Other" finds
    // nothing.
    EXPECT_EQ(TypeRegistry::FindByAssemblyQualifiedName("Shop.Item, Shop.Core, Version=1.0.0.0"), &item);
    EXPECT_EQ(TypeRegistry::FindByAssemblyQualifiedName("Shop.Item, Other"), nullptr);
    EXPECT_EQ(TypeRegistry::FindByFullName("Shop.Unknown"), nullptr);
    // For an unregistered type Get returns null while Require throws, so callers choose between
    // testing and failing.
    EXPECT_EQ(TypeRegistry::Get<std::vector<int>>(), nullptr);
    EXPECT_THROW(TypeRegistry::Require<std::vector<int>>(), InvalidOperationException);
}

TEST_F(TypeInfoTest, AssignabilityFollowsBasesAndInterfacesTransitively) {
    const TypeInfo& priced = TypeRegistry::Require<Shop::IPriced>();
    const TypeInfo& item = TypeRegistry::Require<Shop::Item>();
    const TypeInfo& bundle = TypeRegistry::Require<Shop::Bundle>();
    // Holds over two steps: Bundle has Item as its base, and Item implements IPriced.
    EXPECT_TRUE(priced.IsAssignableFrom(bundle));
    EXPECT_TRUE(item.IsAssignableFrom(bundle));
    EXPECT_FALSE(bundle.IsAssignableFrom(item));
    EXPECT_TRUE(TypeRegistry::Require<Object>().IsAssignableFrom(bundle));
    EXPECT_TRUE(priced.IsInterface());
    EXPECT_TRUE(bundle.IsSubclassOf(item));

    // The null argument selects the one-parameter constructor. That is enough here, as the checks
    // look at the object's type and not its contents.
    auto instance = std::make_shared<Shop::Bundle>(nullptr);
    EXPECT_EQ(TypeRegistry::Of(instance.get()), &bundle);
    EXPECT_TRUE(priced.IsInstanceOfType(instance.get()));
    EXPECT_FALSE(bundle.IsInstanceOfType(nullptr));
}

TEST_F(TypeInfoTest, ConstructorsAreCalledWithTypedArguments) {
    const TypeInfo& bundle = TypeRegistry::Require<Shop::Bundle>();
    ASSERT_EQ(bundle.Constructors().size(), 2u);
    const ConstructorInfo& two = bundle.Constructors()[1];
    EXPECT_EQ(two.ParameterType(0), TypeRegistry::Get<Shop::IPriced>());
    EXPECT_EQ(two.Signature(), "Void .ctor(Shop.IPriced, Shop.Item)");

    auto item = TypeRegistry::Require<Shop::Item>().CreateInstance();
    ASSERT_TRUE(item);
    // One Item fills both parameters, once as IPriced and once as Item. The checks below compare
    // pointers, so the constructor must receive that same object and not a copy.
    auto built = std::dynamic_pointer_cast<Shop::Bundle>(two.invoke({item, item}));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->first, std::dynamic_pointer_cast<Shop::IPriced>(item));
    EXPECT_EQ(built->second, item);
    // An argument that is not of the parameter's type arrives as none.
    auto wrong = std::dynamic_pointer_cast<Shop::Bundle>(two.invoke({item, std::make_shared<Object>()}));
    EXPECT_EQ(wrong->second, nullptr);
    // Without a parameterless constructor the result is null, not an exception. A wrong number of
    // arguments is stricter: one value for two parameters throws.
    EXPECT_EQ(bundle.CreateInstance(), nullptr);
    EXPECT_THROW(two.invoke({item}), ArgumentException);
}

TEST_F(TypeInfoTest, AttributesAreInheritedFromBases) {
    const auto* own = TypeRegistry::Require<Shop::Item>().GetAttribute<Shop::OrderAttribute>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->order, 4);
    // Compares addresses: Bundle returns the very attribute object held by Item. Passing false
    // limits the search to the type itself, which has none.
    EXPECT_EQ(TypeRegistry::Require<Shop::Bundle>().GetAttribute<Shop::OrderAttribute>(), own);
    EXPECT_EQ(TypeRegistry::Require<Shop::Bundle>().GetAttribute<Shop::OrderAttribute>(false), nullptr);
}

TEST_F(TypeInfoTest, ObjectTypesComeWithCollectionsAndArrays) {
    // No list or array of IPriced is registered explicitly; these types come with the registration
    // of IPriced itself.
    const TypeInfo* list = TypeRegistry::Get<IReadOnlyList<Shop::IPriced>>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Collection(), CollectionKind::ReadOnlyList);
    EXPECT_EQ(list->ElementType(), TypeRegistry::Get<Shop::IPriced>());
    EXPECT_EQ(TypeRegistry::Require<Shop::IPriced>().CollectionOf(CollectionKind::ReadOnlyList), list);
    const TypeInfo& array = TypeRegistry::Require<Array<Shop::IPriced>>();
    EXPECT_TRUE(TypeRegistry::Require<IEnumerable<Shop::IPriced>>().IsAssignableFrom(array));

    auto a = std::make_shared<Shop::Item>();
    // Both elements are the same Item, so the array has length 2 and element 1 reports the price
    // 5.
    auto made = TypeRegistry::Require<Shop::IPriced>().MakeArray({a, a});
    auto typed = std::dynamic_pointer_cast<IReadOnlyList<Shop::IPriced>>(made);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->Count(), 2);
    EXPECT_EQ((*typed)[1]->Price(), 5);
}

TEST_F(TypeInfoTest, DisplayNamesFollowTheCSharpForms) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    const TypeInfo* pair = TypeRegistry::Get<Shop::Pair>();
    ASSERT_NE(pair, nullptr);
    // The first flag set to false drops namespaces, inside generic arguments too, as in
    // "IEnumerable<IPriced>". The second flag prints the parameter names of an open generic: "<,>"
    // becomes "<TKey, TValue>". The arity suffix `2 is left out in both forms.
    const Case cases[] = {
        {"int", TypeNameHelper::GetTypeDisplayName<int32_t>()},
        {"string", TypeNameHelper::GetTypeDisplayName<std::string>()},
        {"object", TypeNameHelper::GetTypeDisplayName<Object>()},
        {"bool", TypeNameHelper::GetTypeDisplayName<bool>()},
        {"Shop.Item", TypeNameHelper::GetTypeDisplayName<Shop::Item>()},
        {"Item", TypeNameHelper::GetTypeDisplayName<Shop::Item>(false)},
        {"Shop.Outer+Inner", TypeNameHelper::GetTypeDisplayName<Shop::Outer::Inner>()},
        {"System.Collections.Generic.IReadOnlyList<Shop.IPriced>",
         TypeNameHelper::GetTypeDisplayName<IReadOnlyList<Shop::IPriced>>()},
        {"IEnumerable<IPriced>", TypeNameHelper::GetTypeDisplayName<IEnumerable<Shop::IPriced>>(false)},
        {"Shop.IPriced[]", TypeNameHelper::GetTypeDisplayName<Array<Shop::IPriced>>()},
        {"int[,]", TypeNameHelper::GetTypeDisplayName<Shop::Tag2D>()},
        {"System.Collections.Generic.KeyValuePair<,>", TypeNameHelper::GetTypeDisplayName(*pair)},
        {"System.Collections.Generic.KeyValuePair<TKey, TValue>",
         TypeNameHelper::GetTypeDisplayName(*pair, true, true)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(TypeInfoTest, RecordsReadFieldByFieldAndKeepDefaultsForMissingFields) {
    Shop::Recipe recipe;
    // The title and the second topping's count are missing, so they keep "none" and 1. Chocolate
    // is given once by name and once as 3, and sizes mixes an integer with a fraction.
    const auto json = Engine::Json::parse(R"({
        "toppings": [{"name": "choco", "count": 2, "flavour": "Chocolate", "sizes": [1, 2.5], "label": null},
                     {"name": "nut", "flavour": 3, "label": "crunchy"}],
        "chilled": true})");
    FieldCodec<Shop::Recipe>::Read(json, recipe);
    EXPECT_EQ(recipe.title, "none");
    EXPECT_TRUE(recipe.chilled);
    ASSERT_EQ(recipe.toppings.size(), 2u);
    EXPECT_EQ(recipe.toppings[0].count, 2);
    EXPECT_EQ(recipe.toppings[0].flavour, Shop::Flavour::Chocolate);
    EXPECT_EQ(recipe.toppings[0].sizes, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_FALSE(recipe.toppings[0].label.has_value());
    EXPECT_EQ(recipe.toppings[1].count, 1);
    EXPECT_EQ(recipe.toppings[1].flavour, Shop::Flavour::Chocolate);
    EXPECT_EQ(recipe.toppings[1].label, "crunchy");

    // Enums are written by name, so the text is "Chocolate" and not 3. Reading the output into a
    // fresh record checks that it is valid input again.
    const auto written = FieldCodec<Shop::Recipe>::Write(recipe);
    EXPECT_EQ(written["toppings"][0]["flavour"], "Chocolate");
    Shop::Recipe again;
    FieldCodec<Shop::Recipe>::Read(written, again);
    EXPECT_EQ(again.toppings[1].label, "crunchy");
}

TEST_F(TypeInfoTest, BadValuesNameTheFieldPathAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The path grows with each field and index: in the second case the empty first topping is
    // accepted, and the bad count in the next gives "toppings[1].count". An error at the root has
    // no path and no colon.
    const Case cases[] = {
        {R"({"title": 3})", "title: expected a text, found the integer 3"},
        {R"({"toppings": [{}, {"count": "two"}]})", "toppings[1].count: expected an integer, found a text"},
        {R"({"toppings": [{"count": 1.5}]})", "toppings[0].count: expected an integer, found the number 1.5"},
        {R"({"toppings": [{"sizes": [1, true]}]})",
         "toppings[0].sizes[1]: expected a number, found a boolean"},
        {R"({"toppings": [{"flavour": "Mint"}]})",
         "toppings[0].flavour: 'Mint' is not a member of Shop.Flavour"},
        {R"({"spoons": 2})", "spoons: unknown field of Shop.Recipe"},
        {R"({"chilled": 1})", "chilled: expected a boolean, found the integer 1"},
        {R"([1])", "expected an object, found a list"},
    };
    for (const auto& c : cases) {
        // A fresh record per case keeps values read before an error out of the next case.
        Shop::Recipe recipe;
        try {
            FieldCodec<Shop::Recipe>::Read(Engine::Json::parse(c.json), recipe);
            // Reached when Read accepts the bad input; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const SerializationError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(TypeInfoTest, ObjectFieldsReachTheirDeclaringBaseWhateverTheLayout) {
    auto decorated = std::make_shared<Shop::Decorated>();
    const TypeInfo& type = TypeRegistry::Require<Shop::Decorated>();
    // One flat object carries fields of the base and of the derived type. Writing must yield the
    // same flat form, compared as parsed JSON so that spacing plays no part.
    Detail::ReadFields(type, decorated.get(), Engine::Json::parse(R"({"tint": 7, "layers": 3})"));
    EXPECT_EQ(decorated->tint, 7);
    EXPECT_EQ(decorated->layers, 3);
    EXPECT_EQ(Detail::WriteFields(type, decorated.get()), Engine::Json::parse(R"({"tint": 7, "layers": 3})"));
}
